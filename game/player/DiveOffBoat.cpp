/*
 * The first input starts both the animator's dive and the Dive routine, and update then waits for
 * whichever ends first. The routine only sets flags: diveProcess makes update lower the body,
 * finishedDiving makes it hand over. Finish enables the collider and the swimming components and
 * disables this one, which ends the updates.
 */
#include "game/player/DiveOffBoat.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace game {

void DiveOffBoat::awake() {
    m_Animator = object().getComponentInChildren<engine::Animator>(true);
    m_Rigidbody = object().getComponent<engine::RigidBody>();
    m_Capsule = object().getComponent<engine::Collider>();
}

void DiveOffBoat::update() {
    const engine::Input& input = engine::Engine::current().input();
    // V swaps the cameras; it is no signal to dive.
    if (!hasDived && input.anyBegan() && !input.pressed(engine::Key::SwapCamera)) {
        hasDived = true;
        if (engine::Animator* animator = m_Animator.get()) {
            animator->setBool(kShouldDive, true);
            // With root motion off, the clip does not move the object, and its height is left to
            // the sinking in update.
            animator->applyRootMotion = false;
        }
        startRoutine(Dive());
    }
    // The clip reaching its end hands over; so does the dive's own timing, so a diver whose
    // clip is missing or runs long is not left sinking for ever.
    const engine::Animator* animator = m_Animator.get();
    if (hasDived && (finishedDiving || (animator && animator->isInState(kFinishedState)))) {
        finishedDiving = true;
        Finish();
        return;
    }
    if (diveProcess) {
        engine::Transform& body = object().transform();
        // The multiplier is a drop per hundredth of a second: 0.2 with a frame of 0.02 s gives
        // 0.4, which is 20 units a second at any frame rate.
        const float drop = downMultiplyer * engine::Engine::current().clock().deltaTime() / 0.01f;
        body.setPosition(body.position() - glm::vec3(0, drop, 0));
    }
    ReportSurface();
}

// The body stays put for two seconds, sinks during the third, and then the dive counts as
// finished.
engine::Routine DiveOffBoat::Dive() {
    co_await engine::seconds(2);
    diveProcess = true;
    co_await engine::seconds(1);
    finishedDiving = true;
    diveProcess = false;
}

void DiveOffBoat::Finish() {
    if (engine::Collider* capsule = m_Capsule.get()) capsule->setEnabled(true);
    if (engine::Animator* animator = m_Animator.get(); animator && movemenetController) {
        animator->setController(movemenetController);
    }
    if (engine::Component* swimmer = ThirdPersonSwimmer.get()) swimmer->setEnabled(true);
    if (engine::Component* controller = ThirdPersonSwimmerController.get(); controller && object().tag() == "Player") {
        controller->setEnabled(true);
    }
    setEnabled(false);
}

// The flag starts false, so a diver above the level reports true on the first call. A height
// exactly at the level reports nothing.
void DiveOffBoat::ReportSurface() {
    const float height = object().transform().position().y;
    if (height < waterLevel && isUpperWaterVal) {
        isUpperWaterVal = false;
        isUpperWater.raise(false);
    } else if (height > waterLevel && !isUpperWaterVal) {
        isUpperWaterVal = true;
        isUpperWater.raise(true);
    }
}

} // namespace game
