#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <glm/vec3.hpp>

namespace engine::ui {
class RectTransform;
}

namespace game {

// A hint arrow that hops while it is enabled: up with a squash, half down with a stretch,
// down with a squash, over and over. Its rest (height and scale) is taken the first time,
// and it goes back there when disabled, so enabling it again never shifts or squeezes it.
class ArrowBounce final : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> arrow;
    float jumpHeight = 50.0f;
    float jumpDuration = 0.5f;
    float squeezeAmount = 0.1f;
    float squeezeDuration = 0.2f;
    float startScale = 0.5f;
    engine::tween::SequencePtr sequence;

    void onEnable() override;
    void onDisable() override;

private:
    void BuildSequence(engine::ui::RectTransform& rect);

    bool restTaken_ = false;
    float restY_ = 0.0f;
    glm::vec3 restScale_{1.0f};
};

} // namespace game
