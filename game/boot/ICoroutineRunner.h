#pragma once

#include "engine/core/Routine.h"

namespace game::CodeBase::Infrastructure {

// Something that can run a frame-stepped routine on the caller's behalf.
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;
    virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
};

} // namespace game::CodeBase::Infrastructure
