/*
 * Decides when a changed preference store is written and keeps track of failures. The
 * end-of-frame, pause and focus events all lead to flush, which filters out needless or too early
 * tries, while writeLast and the destructor go to write directly and so ignore the back-off. Once
 * writeLast has run, stopped_ blocks every later write.
 */
#include "engine/store/StoreWriter.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

#include <string>

namespace engine {

namespace {
StoreWriter* currentWriter = nullptr;
const std::int64_t kRetryNanos = Clock::toNanos(StoreWriter::kRetrySeconds);
} // namespace

StoreWriter::StoreWriter(Engine& engine, PreferenceStore& store) : engine_(engine), store_(store) {
    if (currentWriter) Log::error("a second store writer was created while one runs");
    currentWriter = this;
    endOfFrame_ = engine_.phase(FramePhase::Store).subscribe([this] { flush(); });
    // A phone may end a paused or unfocused game without another frame.
    paused_ = engine_.applicationPauseChanged().subscribe([this](bool paused) {
        if (paused) flush();
    });
    focus_ = engine_.applicationFocusChanged().subscribe([this](bool focused) {
        if (!focused) flush();
    });
}

StoreWriter::~StoreWriter() {
    // After writeLast this is skipped, so changes made during shutdown stay out of the file.
    if (!stopped_ && store_.changed()) write();
    if (failing() && !stopped_) Log::error("preferences: the run ends with changes that could not be saved");
    // A later writer may have taken the slot; only the one registered clears it.
    if (currentWriter == this) currentWriter = nullptr;
}

StoreWriter* StoreWriter::current() { return currentWriter; }

void StoreWriter::flush() {
    if (stopped_ || !store_.changed() || (failing() && now() < retryAt_)) return;
    write();
}

bool StoreWriter::writeLast() {
    if (stopped_) return false;
    // Written without asking changed(). The writer stops even if this fails, so there is no second
    // try.
    write();
    stopped_ = true;
    return !failing();
}

double StoreWriter::failingSeconds() const { return failingSince_ ? Clock::toSeconds(now() - *failingSince_) : 0.0; }

void StoreWriter::write() {
    ++attempts_;
    const SaveResult result = store_.save();
    if (result.ok()) {
        ++writes_;
        if (failingSince_) {
            Log::warning("preferences saved again after " + std::to_string(failedInRun_) + " failed tries");
        }
        failingSince_.reset();
        failedInRun_ = 0;
        return;
    }
    if (!failingSince_) {
        // Set by the first failure of a run only, while retryAt_ moves with each one. Failures at
        // 10 s and 11 s leave this at 10 s and the next try at 12 s.
        failingSince_ = now();
        Log::error("preferences not saved: " + result.message + "; trying again every second");
    }
    ++failedInRun_;
    retryAt_ = now() + kRetryNanos;
}

std::int64_t StoreWriter::now() const { return engine_.clock().unscaledNanos(); }

} // namespace engine
