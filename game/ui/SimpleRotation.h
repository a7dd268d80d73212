#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

// A stepped spinner for loading icons: one fixed turn per time step, at most one a frame.
class SimpleRotation final : public engine::Component {
public:
    engine::Handle<engine::Object> _mainIcon;
    float _timeStep = 0.05f;
    float _oneStepAngle = 36.0f;
    double _startTime = 0.0;

    void start() override;
    void update() override;
};

} // namespace game
