#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// Marks a pointer arrow as spent when it touches something and tells whoever wants to know.
// Class-wide: the hint arrows are the player's alone.
class ArrowCollision final : public engine::Component {
public:
    static inline engine::Event<engine::Object&> onArrowCollision;

    void onCollisionEnter(engine::Object& other) override;
};

} // namespace game
