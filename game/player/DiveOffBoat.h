#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class Animator;
class AnimatorController;
class Collider;
class RigidBody;
} // namespace engine

namespace game {

// A simpler dive off the boat for a diver that swims with its own pair of swimming
// components: on the first key or touch it plays the dive and sinks, and when the dive clip
// reaches "FinishedDiving" (or the dive's three seconds are up) it hands over to the swimmers and switches itself off. It reports
// its own crossings of its water level.
class DiveOffBoat final : public engine::Component {
public:
    static constexpr const char* kShouldDive = "ShouldDive?";
    static constexpr const char* kFinishedState = "FinishedDiving";

    // The swimming animation taken up once under water.
    std::shared_ptr<const engine::AnimatorController> movemenetController;
    engine::Handle<engine::RigidBody> m_Rigidbody;
    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::Collider> m_Capsule;
    // The swimming components switched on at the end; the controller only on the player.
    engine::Handle<engine::Component> ThirdPersonSwimmer;
    engine::Handle<engine::Component> ThirdPersonSwimmerController;
    bool hasDived = false;
    bool finishedDiving = false;
    bool diveProcess = false;
    float downMultiplyer = 0.2f;
    bool isUpperWaterVal = false;
    float waterLevel = 41.0f;

    // The diver crossed its water level (true: above). Class-wide: the alternative dive is the
    // player's only; rivals dive by their own routine.
    static inline engine::Event<bool> isUpperWater;

    void awake() override;
    void update() override;

private:
    engine::Routine Dive();
    void Finish();
    void ReportSurface();
};

} // namespace game
