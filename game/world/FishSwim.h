#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

class FishNPC;

// The swimming wave: the tail swings and the body sways against it, faster while the fish
// swims fast ("FastSwim"); each "Eat" makes the head snap down and up once.
class FishSwim final : public engine::Component {
public:
    engine::Handle<engine::Object> body;
    engine::Handle<engine::Object> tail;
    float tailSwing = 28.0f; // degrees
    float beatsPerSecond = 1.6f;

    void start() override;
    void update() override;

    static constexpr float kFastBeat = 2.4f;
    static constexpr float kEatSeconds = 0.35f;

private:
    engine::Handle<FishNPC> fish_;
    float phase_ = 0;
    float eatLeft_ = 0;
    int eatsSeen_ = 0;
};

} // namespace game
