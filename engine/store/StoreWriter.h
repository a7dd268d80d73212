#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <optional>

namespace engine {

class Engine;
class PreferenceStore;

// Brings the preference store to its file: once at the end of a frame in which it changed,
// at once when the application goes to the background or loses focus or the game asks
// (its pause, its quit), and a last time when the run ends. However many changes a frame
// makes, they cost one write, and a frame without change writes nothing.
//
// A failed write leaves the old file; the write is tried again at most once a second of
// unscaled time, with one log line for a run of failures and one when saving works again.
// The failure is kept here for whoever tells the player. There is one writer at a time.
class StoreWriter {
public:
    static constexpr double kRetrySeconds = 1.0;

    StoreWriter(Engine& engine, PreferenceStore& store);
    // The last write, back-off or not: the run is ending.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Null when no writer runs (tests without a store on disk).
    static StoreWriter* current();

    // Writes now if the store changed, unless a failed write is waiting for its retry.
    void flush();
    // Writes the whole store now and then never again this run: the game is about to end,
    // and what its objects change on the way out must not reach the file. False when the
    // write failed (the old file stays) or the writer had stopped already.
    bool writeLast();
    bool stopped() const { return stopped_; }

    bool failing() const { return failingSince_.has_value(); }
    // How long the writes have been failing; 0 while they work.
    double failingSeconds() const;
    // Files written since the start, for tests and benchmarks.
    std::uint64_t writes() const { return writes_; }
    // Writes tried, failed ones too.
    std::uint64_t attempts() const { return attempts_; }

private:
    void write();
    std::int64_t now() const;

    Engine& engine_;
    PreferenceStore& store_;
    std::optional<std::int64_t> failingSince_;
    std::int64_t retryAt_ = 0;
    std::uint64_t failedInRun_ = 0;
    std::uint64_t writes_ = 0;
    std::uint64_t attempts_ = 0;
    bool stopped_ = false;
    Subscription endOfFrame_;
    Subscription paused_;
    Subscription focus_;
};

} // namespace engine
