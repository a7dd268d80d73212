/*
 * Checks what helps the player aim: the speargun's animator and recoil, the crosshair's pulse, the
 * hopping hint arrow, the arrow's collision and the guiding hand. The tests raise the game's
 * static events or call a component directly, run frames of known length and compare poses, scales
 * and positions at chosen moments. Several also interrupt an animation midway, because a component
 * has to put back the scale and position it found.
 */
#include "ShootingFixture.h"

#include "engine/anim/Animator.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerHealth.h"
#include "game/spearfishing/ArrowBounce.h"
#include "game/spearfishing/ArrowCollision.h"
#include "game/spearfishing/CrosshairAnimation.h"
#include "game/spearfishing/HelpView.h"
#include "game/spearfishing/SpeargunAnimator.h"
#include "game/spearfishing/SpeargunPose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

using States = SpeargunAnimator::SpeargunStates;
using engine::ui::RectTransform;

// The player's speargun in the hand, with tweens running.
class AimAidsTest : public testing::ShootingFixture {
protected:
    // This frame lets the components start before a test uses them. It runs after the tween
    // manager is built, since members are constructed before the constructor's body.
    AimAidsTest() { Frames(1); }

    engine::Object& Model() { return *shooting->harpoon.get(); }
    SpeargunAnimator& Animation() { return *Model().getComponent<SpeargunAnimator>(); }
    engine::Animator& Animator() { return *Model().getComponent<engine::Animator>(); }
    RectTransform* Rect(engine::Object* parent, const char* name, glm::vec2 position) {
        auto* rect = engine.world().create(name, parent)->addComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = {100, 100};
        return rect;
    }

    // Declared in the derived class, so it is destroyed before the fixture base that holds the
    // engine.
    engine::tween::TweenManager tweens{engine};
};

TEST_F(AimAidsTest, TheSpeargunsAnimatorFollowsItsSpeargunAndTheDiver) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        bool swim, death;
        std::string trigger;
    };
    const Case cases[] = {
        {"a shot", [] { Shooting::StartShooting.raise(); }, false, false, "Shoot"},
        {"a reload", [] { Shooting::StartReloading.raise(); }, false, false, "Reload"},
        {"the diver drowns", [] { PlayerHealth::PlayerDeath.raise(); }, false, true, "onDeath"},
        {"the diver is revived", [] { PlayerHealth::PlayerRevive.raise(); }, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from Swim, so the expected false has to come from the event itself.
        Animation().SetAnimatorState(States::Swim);
        // Clears the previous case's trigger, or the revival, which raises none, would still show
        // "onDeath".
        Animation().lastTrigger.clear();
        c.raise();
        EXPECT_EQ(Animator().getBool("Swim"), c.swim);
        EXPECT_EQ(Animator().getBool("Death"), c.death);
        EXPECT_EQ(Animation().lastTrigger, c.trigger);
        // Read with no frame since the event, and for all three names, so a wrong extra trigger is
        // caught too.
        for (const char* trigger : {"Shoot", "Reload", "onDeath"}) {
            EXPECT_EQ(Animator().getBool(trigger), c.trigger == trigger) << trigger;
        }
        Frames(100);
    }
}

TEST_F(AimAidsTest, TheRecoilKicksTheGunBackAndTheReloadDrawsItsBands) {
    const auto* pose = Model().getComponent<SpeargunPose>();
    // The body is found by its position among the model's children, so reordering the model breaks
    // this lookup.
    engine::Object* body = Model().children()[1];
    const float rest = body->transform().localPosition().z;
    Shooting::StartShooting.raise();
    Frames(3);
    EXPECT_EQ(Animator().currentStateName(), "Shoot");
    EXPECT_GT(pose->kick, 0.1f);
    EXPECT_GT(pose->pitch, 5.0f);
    EXPECT_LT(body->transform().localPosition().z, rest - 0.05f) << "the recoil shows";
    // After a second the recoil must be over and the body back near the depth measured before the
    // shot. The reload then starts from Idle.
    Seconds(1);
    EXPECT_EQ(Animator().currentStateName(), "Idle");
    EXPECT_NEAR(body->transform().localPosition().z, rest, 0.02f);
    Shooting::StartReloading.raise();
    Seconds(0.9);
    EXPECT_EQ(Animator().currentStateName(), "Reload");
    EXPECT_GT(pose->pull, 0.5f);
}

TEST_F(AimAidsTest, OnlyTheHeldModelAnswersAndNothingBeforeStartOrAfterItsAnimator) {
    // A model on the lake bed, not in the player's hand, ignores the player's events.
    engine::Object* lying = engine.templates().instantiate("Models/Spearguns/Speargun2");
    ASSERT_NE(lying, nullptr);
    auto* other = lying->getComponent<SpeargunAnimator>();
    // Before its start it has no animator and does nothing, even when asked directly.
    other->SetAnimatorState(States::Death);
    EXPECT_EQ(other->lastTrigger, "");
    Frames(1);
    // The event is static and reaches more than the held gun, so a model has to find out for
    // itself whether it is in the player's hand.
    Shooting::StartShooting.raise();
    EXPECT_EQ(other->lastTrigger, "");
    EXPECT_FALSE(lying->getComponent<engine::Animator>()->getBool("Shoot"));

    // Only the animator goes; the component that listens to the events stays and must cope without
    // it.
    engine.world().destroy(Model().getComponent<engine::Animator>());
    Frames(1);
    Animation().lastTrigger.clear();
    Shooting::StartShooting.raise();
    PlayerHealth::PlayerDeath.raise();
    PlayerHealth::PlayerRevive.raise();
    EXPECT_EQ(Animation().lastTrigger, "") << "the animator is gone";
}

TEST_F(AimAidsTest, TheCrosshairPulses) {
    engine::Object* crosshair = engine.world().create("Crosshair");
    crosshair->addComponent<CrosshairAnimation>();
    // A frame of no length lets the component start without moving the clock, so the first case is
    // really at time 0.
    engine.runFrame(0.0);
    // One pulse takes 0.5 s: full size, half size at 0.25 s, full size again. Five frames of 0.05
    // s lead from one case to the next.
    for (const auto& [at, scale] : {std::pair{0.0, 1.0f}, {0.25, 0.5f}, {0.5, 1.0f}, {0.75, 0.5f}, {1.0, 1.0f}}) {
        SCOPED_TRACE(at);
        EXPECT_NEAR(crosshair->transform().localScale().x, scale, 1e-3f);
        for (int i = 0; i < 5; ++i) engine.runFrame(0.05);
    }
}

TEST_F(AimAidsTest, TheHintArrowHopsAndAlwaysComesBackToRest) {
    engine::Object* holder = engine.world().create("Hint");
    RectTransform* rect = Rect(holder, "Arrow", {40, 100});
    rect->object().transform().setLocalScale(glm::vec3(0.8f));
    auto* bounce = holder->addComponent<ArrowBounce>();
    // The arrow is assigned while the holder is inactive, so the component already has it when it
    // is enabled again.
    holder->setActive(false);
    bounce->arrow = rect;
    holder->setActive(true);
    engine.runFrame(0.0);
    // The ends of the rise and of the half fall, where the arrow stands still.
    for (const auto& [at, height] : {std::pair{0.5, 150.0f}, {0.75, 125.0f}}) {
        SCOPED_TRACE(at);
        while (engine.clock().time() < at - 1e-6) engine.runFrame(0.01);
        // The hop is 50 above the rest at 100: 150 at the top, then 125 halfway down.
        EXPECT_NEAR(rect->anchoredPosition.y, height, 0.5f);
    }
    // The landing, fast, and straight into the next hop: its lowest point is the rest.
    float lowest = rect->anchoredPosition.y;
    // Steps of a millisecond, because the arrow is at its lowest only for an instant and longer
    // frames could jump over it.
    while (engine.clock().time() < 1.1) {
        engine.runFrame(0.001);
        lowest = std::min(lowest, rect->anchoredPosition.y);
    }
    EXPECT_NEAR(lowest, 100.0f, 0.5f);
    // Cut off anywhere in the hop, ten times over: the rest never moves.
    for (int cycle = 0; cycle < 10; ++cycle) {
        // The cut moves from 7 frames (0.07 s) to 34 (0.34 s) across the cycles. If a cut-off
        // height were taken for the new rest, the error would grow with each one.
        for (int i = 0; i < 7 + cycle * 3; ++i) engine.runFrame(0.01);
        holder->setActive(false);
        // Checked with no frame after the deactivation, so the arrow has to be put back by the
        // disabling itself.
        EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 100.0f);
        EXPECT_EQ(rect->object().transform().localScale(), glm::vec3(0.8f));
        holder->setActive(true);
    }
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 40.0f);
}

TEST_F(AimAidsTest, AnArrowThatTouchesSomethingIsSpentAndTold) {
    engine::Object* arrow = engine.world().create("Arrow");
    arrow->setTag("Respawn");
    arrow->addComponent<ArrowCollision>();
    engine::Object* rock = engine.world().create("Rock");
    std::vector<engine::Object*> told;
    // The subscription is declared after the list its callback writes to, so it is destroyed
    // first.
    const engine::Subscription heard = ArrowCollision::onArrowCollision.subscribe([&told](engine::Object& other) { told.push_back(&other); });
    arrow->getComponent<ArrowCollision>()->onCollisionEnter(*rock);
    EXPECT_EQ(arrow->tag(), "Untagged");
    EXPECT_EQ(told, std::vector<engine::Object*>{rock});
}

// The hand, its start point and the fire button on one canvas.
class HandTest : public AimAidsTest {
protected:
    HandTest() {
        engine::Object* root = engine.world().create("Canvas");
        canvas = root->addComponent<engine::ui::Canvas>();
        root->addComponent<RectTransform>();
        engine::Object* space = engine.world().create("Help", root);
        space->addComponent<RectTransform>()->stretchToParent();
        view = space->addComponent<HelpView>();
        start = Rect(space, "Start", {-400, 200});
        fire = Rect(space, "Fire", {600, -300});
        view->helpHand = Rect(space, "Hand", {0, 0});
        // Hidden at first, so that the hand can only be showing because the animation was started.
        view->helpHand->object().setActive(false);
        canvas->rebuild();
    }
    glm::vec2 Hand() const { return view->helpHand->anchoredPosition; }

    engine::ui::Canvas* canvas = nullptr;
    HelpView* view = nullptr;
    RectTransform* start = nullptr;
    RectTransform* fire = nullptr;
};

TEST_F(HandTest, TheHandLoopsFromTheStartPointToJustLeftOfAndBelowTheButton) {
    // Both ends lie kHandOffset below their targets. Only the far end is also moved left, by
    // kHandEndOffset.
    const glm::vec2 from = glm::vec2(-400, 200) - glm::vec2(0, HelpView::kHandOffset);
    const glm::vec2 to = glm::vec2(600, -300) - glm::vec2(HelpView::kHandEndOffset, HelpView::kHandOffset);
    view->StartHandAnimation(*start, *fire);
    EXPECT_TRUE(view->HandShowing());
    const double begun = engine.clock().time();
    // The hand arrives after 1 s, is back at the start by 1.1 s and is still there at 2.1 s, when
    // the next trip begins. The loop is thus 2.1 s long, and 1.0 + 2.1 = 3.1 finds it at the
    // button again.
    for (const auto& [at, where] : {std::pair{0.0, from}, {1.0, to}, {1.1, from}, {2.1, from}, {3.1, to}, {3.2, from}}) {
        SCOPED_TRACE(at);
        while (engine.clock().time() - begun < at - 1e-6) engine.runFrame(0.01);
        EXPECT_NEAR(Hand().x, where.x, 1.0f);
        EXPECT_NEAR(Hand().y, where.y, 1.0f);
    }
}

TEST_F(HandTest, StoppingAtAnyMomentHidesTheHandAndRestoresTheStartPoint) {
    // A scale other than 1 tells restoring the original apart from resetting to 1.
    start->object().transform().setLocalScale(glm::vec3(1.5f));
    // 0.0 stops before any frame has run, 0.3 during the trip, 1.2 and 1.6 while the hand is back
    // at the start. The same view is started again each time, so a stop must also leave it ready
    // for another start.
    for (const double stopAt : {0.0, 0.3, 1.2, 1.6}) {
        SCOPED_TRACE(stopAt);
        view->StartHandAnimation(*start, *fire);
        const double begun = engine.clock().time();
        while (engine.clock().time() - begun < stopAt - 1e-6) engine.runFrame(0.01);
        view->StopHandAnimation();
        EXPECT_FALSE(view->HandShowing());
        EXPECT_EQ(start->object().transform().localScale(), glm::vec3(1.5f));
        Frames(10);
        EXPECT_EQ(start->object().transform().localScale(), glm::vec3(1.5f)) << "no tween is left running";
    }
}

} // namespace
} // namespace game
