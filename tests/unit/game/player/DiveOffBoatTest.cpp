/*
 * Plays the dive from key press to hand-over: a wait of about two seconds, a sink at 20 units a
 * second, then the dive switches itself off and the capsule and swimmer on. The end comes from the
 * figure's clip or, without an animator, from the dive's own three-second timing. The fixture
 * keeps the receiving components disabled until then and records the water crossings that the dive
 * reports through a static event.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/physics/CharacterMover.h"
#include "game/player/DiveOffBoat.h"
#include "game/player/DiverAnimations.h"
#include "game/player/DiverModel.h"
#include "game/player/KestrowInputs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::DiveOffBoat;
constexpr float kStep = 0.02f;
// Ten units above the level of 41 at which the dive reports a crossing, so the diver starts out
// above the water.
constexpr float kDeck = 51.0f;

// A diver on the boat with the simpler dive: its figure's animator, a capsule switched off
// until the water, and two stand-in swimmers to hand over to.
class DiveOffBoatTest : public ::testing::Test {
protected:
    // Subscribing happens before the dive component exists, so the report it makes in its first
    // frame is recorded too.
    DiveOffBoatTest() : surfaced_(DiveOffBoat::isUpperWater.subscribe([this](bool up) { crossings.push_back(up); })) {
        diver->transform().setPosition({0, kDeck, 0});
        capsule = diver->addComponent<engine::CharacterMover>();
        capsule->setEnabled(false);
        figure = game::BuildSeatedDiver(engine.world(), diver);
        swimmer = diver->addComponent<game::Kestrow::KestrowInputs>();
        swimmerController = engine.world().create("Controller")->addComponent<game::Kestrow::KestrowInputs>();
        swimmer->setEnabled(false);
        swimmerController->setEnabled(false);
        dive = diver->addComponent<DiveOffBoat>();
        dive->ThirdPersonSwimmer = swimmer;
        dive->ThirdPersonSwimmerController = swimmerController;
        dive->movemenetController = game::DiverAnimations::Swim();
        // One frame runs before the test body, which is why the first crossing is already in the
        // list when a test begins.
        engine.runFrame(kStep);
    }
    // The key is down for exactly one frame. Its release is set in a fresh input frame and is
    // first seen by the next runFrame. A press also costs 0.02 s, which adds to the times below.
    void Press(engine::Key key) {
        engine.input().beginFrame();
        engine.input().setKey(key, true);
        engine.runFrame(kStep);
        engine.input().beginFrame();
        engine.input().setKey(key, false);
    }
    void Seconds(float s) {
        // Adding a half rounds to the nearest frame; a plain cast could lose one when the float
        // division falls just under a whole number.
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) engine.runFrame(kStep);
    }
    float Height() const { return diver->transform().position().y; }

    engine::Engine engine;
    engine::Object* diver = engine.world().create("Diver");
    engine::Object* figure = nullptr;
    engine::CharacterMover* capsule = nullptr;
    engine::Component* swimmer = nullptr;
    engine::Component* swimmerController = nullptr;
    DiveOffBoat* dive = nullptr;
    std::vector<bool> crossings;

private:
    // Declared last, so it is destroyed first and the callback cannot reach a list that is already
    // gone.
    engine::Subscription surfaced_;
};

TEST_F(DiveOffBoatTest, TheCameraKeyDoesNotDiveAnyOtherKeyDoes) {
    auto* animator = figure->getComponent<engine::Animator>();
    // Set to true beforehand so that the later false is the dive's doing and not a default.
    animator->applyRootMotion = true;
    Press(engine::Key::SwapCamera);
    EXPECT_FALSE(dive->hasDived);
    Press(engine::Key::Fire);
    EXPECT_TRUE(dive->hasDived);
    EXPECT_TRUE(animator->getBool(DiveOffBoat::kShouldDive));
    EXPECT_FALSE(animator->applyRootMotion);
}

// The figure's clip reaches "FinishedDiving" before the three seconds are up: the hand-over
// comes then, after some sinking at 20 a second, and the controller is a player's only.
TEST_F(DiveOffBoatTest, TheClipsEndHandsOverToTheSwimmers) {
    diver->setTag("Player");
    Press(engine::Key::Fire);
    // With the frame of the press this is 2.12 s in. Sinking began at about 2 s, so some 0.1 s at
    // 20 a second gives 2 units; the tolerance of 0.5 is a little over one frame's 0.4.
    Seconds(2.1f);
    EXPECT_TRUE(dive->diveProcess);
    EXPECT_NEAR(kDeck - Height(), 0.1f * 20, 0.5f);
    Seconds(0.5f);
    EXPECT_TRUE(dive->finishedDiving);
    EXPECT_FALSE(dive->enabled());
    EXPECT_TRUE(capsule->enabled());
    EXPECT_TRUE(swimmer->enabled());
    EXPECT_TRUE(swimmerController->enabled());
    EXPECT_EQ(figure->getComponent<engine::Animator>()->controller(), game::DiverAnimations::Swim());
    const float handedOver = Height();
    Seconds(1);
    EXPECT_FLOAT_EQ(Height(), handedOver) << "no more sinking";
}

// Without a clip to end, the dive's own timing hands over: a second's sinking, then swimming.
TEST_F(DiveOffBoatTest, WithoutAnAnimatorTheDiveStillEndsAfterThreeSeconds) {
    figure->getComponent<engine::Animator>()->setEnabled(false);
    // The fixture has already run a frame with the animator present, so the pointer is cleared by
    // hand, and the animator is disabled so that no clip can end the dive.
    dive->m_Animator = nullptr;
    Press(engine::Key::Fire);
    Seconds(3.1f);
    // The sink lasts from about 2 s to 3 s, one second at 20 a second.
    EXPECT_NEAR(kDeck - Height(), 20, 0.5f);
    EXPECT_TRUE(swimmer->enabled());
    EXPECT_FALSE(swimmerController->enabled()) << "not tagged Player";
    EXPECT_FALSE(dive->enabled());
}

TEST_F(DiveOffBoatTest, ItReportsEachCrossingOfItsWaterLevel) {
    EXPECT_EQ(crossings, std::vector<bool>{true}) << "above at the start";
    // From 51, the step to 45 changes nothing, 40 reports false, 40.5 and 41 report nothing, 42
    // reports true, 43 nothing, and 39 false. Landing exactly on the level leaves the last side in
    // force.
    for (const float y : {45.0f, 40.0f, 40.5f, 41.0f, 42.0f, 43.0f, 39.0f}) {
        diver->transform().setPosition({0, y, 0});
        engine.runFrame(kStep);
    }
    EXPECT_EQ(crossings, (std::vector<bool>{true, false, true, false})) << "exactly at 41 nothing";
}

} // namespace
