#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// Makes the crosshair it sits on pulse: from startScale to endScale and back, for ever.
class CrosshairAnimation final : public engine::Component {
public:
    float startScale = 1.0f;
    float endScale = 0.5f;
    float duration = 0.5f; // one whole pulse, there and back

    void start() override;

private:
    engine::tween::TweenPtr pulse_;
};

} // namespace game
