#pragma once

#include "engine/core/Component.h"

namespace game {

// Puffs a number of bubbles out of the particle system beside it once, when it starts, so
// a burst comes out where its object has been placed rather than where it was built.
class BubbleBurst final : public engine::Component {
public:
    int count = 20;

    void start() override;
};

} // namespace game
