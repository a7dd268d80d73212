/*
 * Drives Animator and ClipPlayer through a real Engine in fixed frames of 0.02 s, so each expected
 * state, event count and blended value follows from a number of frames. The Animator tests share a
 * fixture that starts with the controller from diverController(); those needing special clips
 * build a small controller and swap it in. Clips carry only a name, a length and a loop flag until
 * a test adds events, bones, fields or root motion.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using ::testing::ElementsAre;

// Loops unless told otherwise, so a test can run past the clip's length; clips meant to end pass
// false.
std::shared_ptr<AnimationClip> clip(std::string name, float length, bool loop = true) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = loop;
    return c;
}

// A diver's controller: Idle <-> Swim on the bool "Swimming"; any state -> Shoot on the
// trigger "Fire"; Shoot back to Idle when its clip has played once.
std::shared_ptr<AnimatorController> diverController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Diver";
    c->addParameter("Swimming", ParameterType::Bool);
    c->addParameter("Fire", ParameterType::Trigger);
    c->addState("Idle", clip("idle", 1.0f));
    c->addState("Swim", clip("swim", 1.0f));
    c->addState("Shoot", clip("shoot", 0.5f, false));
    // Keeps the default fade time, which the tests below count on, while the two ways back to Idle
    // set theirs to 0 and switch at once.
    c->addTransition("Idle", "Swim").conditions = {{"Swimming", AnimatorController::Test::If}};
    auto& back = c->addTransition("Swim", "Idle");
    back.conditions = {{"Swimming", AnimatorController::Test::IfNot}};
    back.duration = 0.0f;
    // The empty source name stands for any state.
    c->addTransition("", "Shoot").conditions = {{"Fire", AnimatorController::Test::If}};
    auto& done = c->addTransition("Shoot", "Idle");
    done.hasExitTime = true;
    // Counted in clip lengths, not seconds: 1.0 is one full play of the 0.5 s clip.
    done.exitTime = 1.0f;
    done.duration = 0.0f;
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        character = engine.world().create("Diver");
        animator = character->addComponent<Animator>();
        animator->setController(diverController());
    }
    void frames(int n) {
        // The step is passed in, so results do not depend on how fast the test runs.
        for (int i = 0; i < n; ++i) engine.runFrame(0.02);
    }
    Engine engine;
    // Both pointers belong to the engine's world; the fixture never deletes them.
    Object* character = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ABoolMovesBetweenStatesThroughACrossFade) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    frames(5);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->setBool("Swimming", true);
    frames(1);
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->nextStateName(), "Swim");
    frames(13); // the 0.25 s fade is done after 13 frames of 0.02
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(animator->currentStateName(), "Swim");
    EXPECT_TRUE(animator->getBool("Swimming")); // a bool stays set
    animator->setBool("Swimming", false);
    frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle"); // no fade on this one
}

TEST_F(AnimatorTest, ATriggerFiresOnceAndIsSpent) {
    animator->setTrigger("Fire");
    EXPECT_TRUE(animator->getBool("Fire"));
    frames(1);
    // Taking the transition spends the trigger at its start, while the fade into Shoot is still
    // running.
    EXPECT_FALSE(animator->getBool("Fire"));
    frames(13);
    EXPECT_EQ(animator->currentStateName(), "Shoot");
    // Shoot lasts 0.5 s; it leaves at its exit time and does not come back by itself.
    frames(25);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // One more second in Idle: a trigger left set would start Shoot again through the any-state
    // transition.
    frames(50);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownParametersAndStatesChangeNothing) {
    // Setting an unknown name must not create the parameter, which the read below would show.
    animator->setBool("Nope", true);
    animator->setTrigger("Nope");
    EXPECT_FALSE(animator->getBool("Nope"));
    animator->play("Nowhere");
    frames(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, PlayingANamedStateAndSwappingTheController) {
    auto popup = std::make_shared<AnimatorController>();
    popup->addState("onHide", clip("hidden", 0.3f, false));
    popup->addState("onShow", clip("shown", 0.3f, false));
    popup->addState("Show", clip("show", 0.3f, false));
    popup->addState("Close", clip("close", 0.3f, false));
    animator->setController(popup);
    // The first state added is the starting one, and it is current before any frame has run.
    EXPECT_EQ(animator->currentStateName(), "onHide");
    // The controller has no transitions, so only play() can change the state here.
    for (const char* name : {"Show", "Close", "onShow", "onHide"}) {
        animator->play(name);
        frames(2);
        EXPECT_EQ(animator->currentStateName(), name);
    }
    animator->play("Close", 0.5f);
    // The second argument of play() is a share of the clip, 0.15 s of 0.3 here, and it counts
    // before the next frame.
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5f);

    animator->setController(diverController());
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->getBool("Swimming"));
}

TEST_F(AnimatorTest, EventsFireOncePerLoopWithTheClipWeight) {
    auto c = std::make_shared<AnimatorController>();
    auto stroke = clip("stroke", 1.0f);
    // Listed out of time order on purpose of the case: the later event comes first, and one sits
    // exactly on the loop's start.
    stroke->events = {{0.5f, "Kick"}, {0.0f, "Start"}};
    auto glide = clip("glide", 1.0f);
    glide->events = {{0.1f, "Kick"}};
    c->addState("Stroke", stroke);
    c->addState("Glide", glide);
    animator->setController(c);
    std::vector<float> kicks;
    int starts = 0;
    const Subscription kick = animator->event("Kick").subscribe([&](float w) { kicks.push_back(w); });
    const Subscription start = animator->event("Start").subscribe([&](float) { ++starts; });

    frames(150); // three loops
    EXPECT_THAT(kicks, ElementsAre(1.0f, 1.0f, 1.0f));
    // A run from 0 s to 3 s touches four loop starts, counting both ends, yet each of the three
    // loops may report only one.
    EXPECT_EQ(starts, 3);

    // Cross-fading over 1 s: Glide's kick at 0.1 s comes with a weight of about 0.1.
    kicks.clear();
    animator->crossFade("Glide", 1.0f);
    // Ten frames are 0.2 s, so Stroke, just starting a new loop, does not reach its own kick at
    // 0.5 s and the single entry is Glide's. The tolerance is a little over one frame's change in
    // weight, 0.02.
    frames(10);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_NEAR(kicks[0], 0.1f, 0.021f);
}

TEST_F(AnimatorTest, ABigFrameStillFiresEveryLoopItCrosses) {
    auto c = std::make_shared<AnimatorController>();
    auto fast = clip("fast", 0.1f);
    fast->events = {{0.05f, "Tick"}};
    c->addState("Fast", fast);
    animator->setController(c);
    int ticks = 0;
    const Subscription s = animator->event("Tick").subscribe([&](float) { ++ticks; });
    // Calls tick() directly to get one long step. The next event would be at 0.35 s, beyond the
    // 0.32 s covered.
    animator->tick(0.32f);
    EXPECT_EQ(ticks, 3); // at 0.05, 0.15 and 0.25
}

TEST_F(AnimatorTest, AnEventHandlerMaySwapTheControllerAndSubscribeMore) {
    auto c = std::make_shared<AnimatorController>();
    auto hit = clip("hit", 0.5f);
    hit->events = {{0.1f, "Hit"}, {0.3f, "Miss"}};
    c->addState("Hit", hit);
    animator->setController(c);
    c.reset(); // the animator holds the only references
    hit.reset();
    std::vector<Subscription> extra;
    int hits = 0;
    const Subscription s = animator->event("Hit").subscribe([&](float) {
        ++hits;
        // Twenty new event names enlarge the animator's set of events while one of them is being
        // delivered.
        for (int i = 0; i < 20; ++i) extra.push_back(animator->event("Later" + std::to_string(i)).subscribe([](float) {}));
        // Replaces the controller whose clip is firing this very event, so tick() must keep what
        // it is still using alive until the handler returns.
        animator->setController(diverController());
    });
    frames(10);
    // The event at 0.1 s falls about halfway through the ten frames; the rest play Idle, whose
    // clip has no events.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOrGoesToTheCallback) {
    auto c = std::make_shared<AnimatorController>();
    auto swim = clip("swim", 1.0f);
    // Two units along Z in one second make 0.04 a frame, and the 90 degree turn below points them
    // along +X.
    swim->rootMotion = {{0.0f, glm::vec3(0)}, {1.0f, glm::vec3(0, 0, 2)}};
    c->addState("Swim", swim);
    animator->setController(c);
    character->transform().setEulerAngles({0, 90, 0}); // facing +X

    frames(50);
    EXPECT_NEAR(glm::length(character->transform().position()), 0.0f, 1e-5f); // root motion off
    // The step is still worked out when it is not applied, so other code can read it.
    EXPECT_NEAR(animator->deltaPosition().x, 0.04f, 1e-4f);

    animator->applyRootMotion = true;
    frames(50);
    // Fifty frames last a whole loop; the wrap from the last key to the first must not pull the
    // object back.
    EXPECT_NEAR(character->transform().position().x, 2.0f, 1e-3f);

    glm::vec3 handed(0.0f);
    int calls = 0;
    animator->onRootMotion = [&](const RootMotion& m) {
        handed += m.deltaPosition;
        ++calls;
        EXPECT_FLOAT_EQ(m.deltaTime, 0.02f);
    };
    frames(25);
    EXPECT_EQ(calls, 25);
    // 25 frames of 0.04 add up to 1, all handed to the callback.
    EXPECT_NEAR(handed.x, 1.0f, 1e-3f);
    EXPECT_NEAR(character->transform().position().x, 2.0f, 1e-3f); // the callback decides
}

TEST_F(AnimatorTest, BonesAndFieldsFollowTheClipsAndBlend) {
    auto skeleton = std::make_shared<Skeleton>();
    skeleton->addBone("Root", "", {});
    skeleton->addBone("Tail", "Root", BonePose{{0, 0, -1}});
    auto* armature = character->addComponent<Armature>();
    armature->build(skeleton);

    auto c = std::make_shared<AnimatorController>();
    auto left = clip("left", 1.0f);
    left->bones = {{"Tail", {}, {{0.0f, glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0))}}, {}}};
    left->fields = {{"glow", {{0.0f, 0.0f}, {1.0f, 1.0f}}}};
    auto right = clip("right", 1.0f);
    // The single key holds its value for the whole clip. "Missing" names a bone the skeleton
    // lacks, and such a track must be passed over.
    right->bones = {{"Tail", {}, {{0.0f, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))}}, {}},
                    {"Missing", {{0.0f, glm::vec3(1)}}, {}, {}}};
    right->fields = {{"glow", {{0.0f, 10.0f}}}};
    c->addState("Left", left);
    c->addState("Right", right);
    animator->setController(c);
    float glow = -1.0f;
    animator->fields.bind("glow", *animator, [&](float v) { glow = v; });

    frames(25);
    Object* tail = armature->bone("Tail");
    // -30 degrees read back in the range 0 to 360.
    EXPECT_NEAR(tail->transform().localEulerAngles().y, 330.0f, 1e-2f);
    EXPECT_NEAR(tail->transform().localPosition().z, -1.0f, 1e-5f); // untouched by a rotation-only clip
    EXPECT_NEAR(glow, 0.5f, 1e-4f);

    animator->crossFade("Right", 0.5f);
    frames(13); // 0.26 s of 0.5: Right weighs 0.52
    // Gives 1.2 degrees: the turn is blended by weight between -30 and 30.
    EXPECT_NEAR(tail->transform().localEulerAngles().y, -30.0f + 60.0f * 0.52f, 0.1f);
    // Left keeps playing during the fade, from 0.5 s to 0.76 s, so the blend starts from 0.76 and
    // gives about 5.56.
    EXPECT_NEAR(glow, 0.76f + (10.0f - 0.76f) * 0.52f, 1e-3f); // Left's ramp at 0.76 s under Right's 10
    frames(20);
    EXPECT_NEAR(tail->transform().localEulerAngles().y, 30.0f, 1e-2f);
    EXPECT_FLOAT_EQ(glow, 10.0f);
}

TEST(ClipPlayerTest, AnimatesAFieldToTheEndAndStops) {
    Engine engine;
    Object* bar = engine.world().create("Bar");
    auto* player = bar->addComponent<ClipPlayer>();
    auto fill = clip("fill", 1.0f, false);
    fill->fields = {{"amount", {{0.0f, 0.0f}, {1.0f, 10.0f}}}};
    float amount = -1.0f;
    int finished = 0;
    player->fields.bind("amount", *player, [&](float v) { amount = v; });
    player->onFinished = [&] { ++finished; };
    player->clip = fill;
    player->play();
    // play() writes the first value at once, before any frame; the starting -1 shows that it did.
    EXPECT_FLOAT_EQ(amount, 0.0f);
    for (int i = 0; i < 25; ++i) engine.runFrame(0.02);
    EXPECT_NEAR(amount, 5.0f, 1e-3f);
    EXPECT_TRUE(player->isPlaying());
    // 65 frames in all make 1.3 s, past the end of the clip: the last value holds and onFinished
    // comes once.
    for (int i = 0; i < 40; ++i) engine.runFrame(0.02);
    EXPECT_FLOAT_EQ(amount, 10.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(finished, 1);

    // A destroyed owner's binding is skipped.
    Object* other = engine.world().create("Other");
    auto* owner = other->addComponent<ClipPlayer>();
    player->fields.bind("amount", *owner, [&](float v) { amount = v; });
    engine.world().destroy(other);
    // Lets a frame pass after the destroy before the binding is tried.
    engine.runFrame(0.02);
    player->play(0.5f);
    // Half of the clip would write 5 if either binding still ran. The 10 shows that the second
    // bind took the place of the first and was then skipped.
    EXPECT_FLOAT_EQ(amount, 10.0f);
}

} // namespace
