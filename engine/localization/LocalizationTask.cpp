#include "engine/localization/LocalizationTask.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::uint64_t FrameNow() { return Engine::exists() ? Engine::current().clock().frameCount() : 0; }
} // namespace

LocalizationTask::LocalizationTask(Work work) : requestFrame_(FrameNow()), work_(std::move(work)) {}

bool LocalizationTask::poll() {
    // Without an engine (tools, tests of the service alone) there are no frames to wait for.
    if (!done_ && (!Engine::exists() || FrameNow() > requestFrame_)) {
        done_ = true;
        if (work_) std::exchange(work_, {})(*this);
    }
    return done_;
}

} // namespace engine
