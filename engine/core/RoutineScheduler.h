#pragma once

#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Clock;

// Runs the started routines: resumes each when what it waits for has come, and drops it
// when it finishes, is stopped, or its owner goes.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle start(Component* owner, Routine routine);
    void stop(const RoutineHandle& handle);
    void stopAllOwnedBy(const Component* owner);

    // Frame phases: after the updates, and at the end of the frame.
    void resumeFrameWaits();
    void resumeEndOfFrame();

    std::size_t runningCount() const;

private:
    bool isDue(const RoutineState& state) const;
    void resume(RoutineState& state);
    void finishIfDone(RoutineState& state);
    void removeFinished();

    const Clock& clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

} // namespace engine
