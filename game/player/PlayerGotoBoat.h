#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

namespace Kestrow {
class KestrowInputs;
class ThirdPersonController;
} // namespace Kestrow

// Swims the diver back to the boat on its own, with a tip saying so, until the player
// steers or looks, or the diver is within reach of the boat.
class PlayerGotoBoat final : public engine::Component {
public:
    static constexpr float kArrivedDistance = 8.0f;
    static constexpr const char* kTipKey = "10042";

    engine::Handle<Kestrow::KestrowInputs> _input;
    bool isMoving = false;
    engine::Handle<Kestrow::ThirdPersonController> thirdPerson;
    engine::Handle<engine::Object> target;

    void GotoBoat(engine::Object& boat);
    void update() override;
};

} // namespace game
