/*
 * Pins down when components hear their hooks, and how objects, handles, timers, input and the
 * application's pause state behave from frame to frame. Recorder components write each hook to the
 * fixture's log, tests drive the engine with frames, and take hands over the log and empties it,
 * so an expectation covers just what happened since the last take. Actions hung on a recorder let
 * a test destroy, move or inspect things from inside a hook. Where an exact list is expected, a
 * missing, repeated or misplaced hook fails the test.
 */
#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using Lines = std::vector<std::string>;

// Writes every hook it hears to a shared log as "<name>.<hook>"; tests hang actions on some.
class Recorder : public Component {
public:
    Recorder(Lines& log, std::string name) : log_(log), name_(std::move(name)) {}

    // Left empty, these add nothing to the logging. A lambda that captures a test's locals by
    // reference must not be called after that test's body ends.
    std::function<void()> onAwake, onStart, onUpdate, onLateUpdate, onDestroyed;

    void awake() override { note("awake", onAwake); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override { note("start", onStart); }
    void update() override { note("update", onUpdate); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate", onLateUpdate); }
    void onDestroy() override { note("onDestroy", onDestroyed); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { note(focused ? "focus" : "blur"); }

private:
    void note(const char* hook, const std::function<void()>& action = {}) {
        // Logged before the action runs, so hooks set off by the action appear after this one.
        log_.push_back(name_ + "." + hook);
        if (action) action();
    }
    Lines& log_;
    std::string name_;
};

// Counts fixed steps without logging them, so a test can compare the count before and after a
// frame.
class FixedCounter : public Component {
public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    Recorder* record(Object* object, std::string name) { return object->addComponent<Recorder>(log, std::move(name)); }
    // Leaves an empty log behind. Called without using the result, it throws away setup hooks a
    // test does not care about.
    Lines take() { return std::exchange(log, {}); }

    Engine engine;
    // Initialised from engine, so it has to come after it.
    World& world = engine.world();
    Lines log;
};

TEST_F(LifecycleTest, HooksRunInOrderOverAComponentsLife) {
    Object* diver = world.create("Diver");
    record(diver, "d");
    EXPECT_THAT(take(), ElementsAre("d.awake", "d.onEnable"));

    // Fixed steps come before start in the frame, so the first one falls in the second frame.
    frames(1);
    EXPECT_THAT(take(), ElementsAre("d.start", "d.update", "d.lateUpdate"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("d.fixedUpdate", "d.update", "d.lateUpdate"));

    diver->setActive(false);
    frames(1);
    diver->setActive(true);
    // The frame run while inactive logged nothing. Coming back brings onEnable alone: awake and
    // start are not repeated, as the next frame shows.
    EXPECT_THAT(take(), ElementsAre("d.onDisable", "d.onEnable"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("d.fixedUpdate", "d.update", "d.lateUpdate"));

    world.destroy(diver);
    EXPECT_THAT(take(), IsEmpty());
    frames(1);
    // A destroyed object still gets its full last frame; onDisable and onDestroy come after
    // lateUpdate.
    EXPECT_THAT(take(), ElementsAre("d.fixedUpdate", "d.update", "d.lateUpdate", "d.onDisable", "d.onDestroy"));
}

TEST_F(LifecycleTest, ComponentsOfAnObjectHearEachHookInTheOrderTheyWereAdded) {
    Object* boat = world.create("Boat");
    record(boat, "hull");
    record(boat, "motor");
    frames(1);
    // Adding a component runs its awake and onEnable together, before the next one is added. From
    // start on, a hook goes to both components before the following hook begins.
    EXPECT_THAT(take(), ElementsAre("hull.awake", "hull.onEnable", "motor.awake", "motor.onEnable", "hull.start",
                                    "motor.start", "hull.update", "motor.update", "hull.lateUpdate",
                                    "motor.lateUpdate"));
}

TEST_F(LifecycleTest, ComponentOnAnInactiveObjectWakesWhenActivatedAndStartsWhenFirstEnabled) {
    Object* diver = world.create("Diver");
    diver->setActive(false);
    Recorder* r = record(diver, "d");
    frames(2);
    EXPECT_THAT(take(), IsEmpty());

    r->setEnabled(false);
    diver->setActive(true);
    // Awake needs an active object but not an enabled component; onEnable and start also wait for
    // the component to be enabled.
    EXPECT_THAT(take(), ElementsAre("d.awake"));
    frames(2);
    EXPECT_THAT(take(), IsEmpty());

    r->setEnabled(true);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("d.onEnable", "d.start", "d.update", "d.lateUpdate"));

    r->setEnabled(false);
    r->setEnabled(true);
    frames(1);
    // Switching off and on between frames logs both hooks but no second start. The fixed step
    // appears now because the component started in an earlier frame.
    EXPECT_THAT(take(), ElementsAre("d.onDisable", "d.onEnable", "d.fixedUpdate", "d.update", "d.lateUpdate"));
}

TEST_F(LifecycleTest, ComponentsUnderAnInactiveParentWakeWithIt) {
    Object* boat = world.create("Boat");
    boat->setActive(false);
    Object* deck = world.create("Deck", boat);
    Object* hatch = world.create("Hatch", deck);
    hatch->setActive(false);
    record(deck, "deck");
    record(hatch, "hatch");
    // activeSelf is the object's own switch, while activeInHierarchy also needs its parents to be
    // active. Deck is switched on but sits under an inactive boat.
    EXPECT_FALSE(deck->activeInHierarchy());
    EXPECT_TRUE(deck->activeSelf());

    boat->setActive(true);
    EXPECT_THAT(take(), ElementsAre("deck.awake", "deck.onEnable"));
    // Hatch has its own switch off, so waking the boat passes it by.
    EXPECT_FALSE(hatch->activeInHierarchy());

    hatch->setActive(true);
    boat->setActive(false);
    // Hatch wakes at once because its parents are active by then. Switching the boat off then
    // disables deck before hatch, parent first.
    EXPECT_THAT(take(), ElementsAre("hatch.awake", "hatch.onEnable", "deck.onDisable", "hatch.onDisable"));
}

TEST_F(LifecycleTest, BuildScopeHoldsAwakeBackUntilTheOutermostScopeCloses) {
    bool coralThereInAwake = false;
    {
        World::BuildScope outer(world, nullptr);
        Object* reef = world.create("Reef");
        // Captures reef by value because the action runs when the outer scope closes, after this
        // block's local is gone.
        record(reef, "reef")->onAwake = [&coralThereInAwake, reef] { coralThereInAwake = reef->findChild("Coral") != nullptr; };
        {
            World::BuildScope inner(world, nullptr);
            record(world.create("Coral", reef), "coral");
        }
        // The inner scope has closed by now, yet nothing woke: the outer one still holds both
        // objects back.
        EXPECT_THAT(log, IsEmpty());
    }
    // Reef wakes first, with Coral already attached below it, so an awake can look up children
    // built in the same scope.
    EXPECT_THAT(take(), ElementsAre("reef.awake", "reef.onEnable", "coral.awake", "coral.onEnable"));
    EXPECT_TRUE(coralThereInAwake);
}

TEST_F(LifecycleTest, ObjectActivatedInsideABuildScopeWakesWhenTheScopeCloses) {
    Object* pooled = world.create("Pooled");
    pooled->setActive(false);
    record(pooled, "pooled");
    {
        World::BuildScope scope(world, nullptr);
        pooled->setActive(true);
        // The object is already switched on, but its awake is held back just as for one created
        // inside the scope.
        EXPECT_THAT(log, IsEmpty());
    }
    EXPECT_THAT(take(), ElementsAre("pooled.awake", "pooled.onEnable"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("pooled.start", "pooled.update", "pooled.lateUpdate"));
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerStepAndCatchesUpAtMostFive) {
    auto* counter = world.create("Body")->addComponent<FixedCounter>();
    // Gets start out of the way, since a component receives no fixed steps before it. Later counts
    // are taken as differences from the value before each frame.
    frames(1); // start

    struct Frame {
        double dt;
        int steps;
    };
    // With a step of 0.02, a frame of 0.05 gives 2 steps and leaves 0.01, so the next 0.05 makes
    // 0.06 and gives 3. A frame of 0.2 is worth 10 steps but gets 5, and the other 5 are dropped:
    // the following 0.02 gives just 1.
    const Frame sequence[] = {
        {0.02, 1}, {0.01, 0}, {0.01, 1}, {0.05, 2}, {0.05, 3}, // remainders carry over
        {0.2, 5},  {0.02, 1},                                   // a stall is dropped, not replayed
        {0.5, 5},  {0.03, 1}, {0.01, 1},
    };
    const double fixedTimeBefore = engine.fixedTime();
    int total = 0;
    for (const Frame& frame : sequence) {
        SCOPED_TRACE(testing::Message() << "after " << total << " steps, dt " << frame.dt);
        const int before = counter->steps;
        engine.runFrame(frame.dt);
        EXPECT_EQ(counter->steps - before, frame.steps);
        total += frame.steps;
    }
    // The sequence adds up to 20 steps, so fixed time moves by 0.4. Time dropped in a stall does
    // not count towards it.
    EXPECT_NEAR(engine.fixedTime() - fixedTimeBefore, total * 0.02, 1e-9);

    // Steps follow game time.
    engine.clock().setTimeScale(0.5);
    const int before = counter->steps;
    frames(10);
    // Ten frames of 0.02 at half speed make 0.1 of game time, which is 5 steps.
    EXPECT_EQ(counter->steps - before, 5);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    Object* fish = world.create("Fish");
    Recorder* fishRecorder = record(fish, "fish");
    Recorder* hunter = record(world.create("Hunter"), "hunter");
    // Handles are taken while both are alive. After the frame the raw pointers dangle, so the
    // checks go through these.
    const Handle<Object> fishHandle = fish;
    const Handle<Recorder> recorderHandle = fishRecorder;

    bool aliveInLateUpdate = false;
    bool pendingInLateUpdate = false;
    // The request comes in the middle of the frame. Late update must still find the fish alive but
    // marked, and its own lateUpdate still runs.
    hunter->onUpdate = [&] { world.destroy(fish); };
    hunter->onLateUpdate = [&] {
        aliveInLateUpdate = static_cast<bool>(fishHandle);
        pendingInLateUpdate = fishHandle->destroyPending();
    };
    frames(1);
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_TRUE(pendingInLateUpdate);
    EXPECT_THAT(take(), ElementsAre("fish.awake", "fish.onEnable", "hunter.awake", "hunter.onEnable", "fish.start",
                                    "hunter.start", "fish.update", "hunter.update", "fish.lateUpdate",
                                    "hunter.lateUpdate", "fish.onDisable", "fish.onDestroy"));

    EXPECT_FALSE(fishHandle);
    EXPECT_EQ(fishHandle.get(), nullptr);
    EXPECT_FALSE(recorderHandle);
    // The hunter's object is the one left.
    EXPECT_EQ(world.objects().size(), 1u);

    // Memory of the dead object may be handed to new ones; the old handle must not see them.
    hunter->onUpdate = nullptr;
    // A batch of new objects makes reuse of the freed memory likely, so a handle that compared
    // addresses alone could come back to life here.
    for (int i = 0; i < 64; ++i) world.create("Fish");
    EXPECT_FALSE(fishHandle);
}

TEST_F(LifecycleTest, HandlesCompareByTargetAndResetToEmpty) {
    Object* boat = world.create("Boat");
    Handle<Object> a = boat;
    Handle<Object> b = boat;
    const Handle<Object> none;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == boat);
    EXPECT_FALSE(a == none);
    EXPECT_EQ(&a->transform(), &boat->transform());

    // Empties this handle and nothing else: a still refers to the living boat.
    b.reset();
    EXPECT_FALSE(b);
    EXPECT_TRUE(b == none);
    EXPECT_TRUE(a);
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
    Object* harbour = world.create("Harbour");
    Object* boat = world.create("Boat", harbour);
    Object* deck = world.create("Deck", boat);
    Object* rail = world.create("Rail", deck);
    Object* mast = world.create("Mast", boat);
    // Uses the object's name as the log name, which gives lines such as "Boat.onDestroy" below.
    for (Object* o : {boat, deck, rail, mast}) record(o, o->name());
    const std::vector<Handle<Object>> dying = {boat, deck, rail, mast};
    frames(1);
    take();

    // Deck is asked for twice, once by itself and once as part of the boat's tree, and the frame
    // must cope with both requests.
    world.destroy(deck); // a child and its parent in the same frame
    world.destroy(boat);
    frames(1);
    for (const auto& handle : dying) EXPECT_FALSE(handle);
    EXPECT_TRUE(harbour->children().empty());
    // Checks that the four hooks ran without fixing the order in which a tree is taken down, and
    // lets the other hooks of the frame pass.
    EXPECT_THAT(take(), IsSupersetOf({"Boat.onDestroy", "Deck.onDestroy", "Rail.onDestroy", "Mast.onDestroy"}));
    EXPECT_EQ(world.objects().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Object* diver = world.create("Diver");
    Recorder* fins = record(diver, "fins");
    Recorder* mask = record(diver, "mask");
    const Handle<Recorder> finsHandle = fins;
    frames(1);
    take();

    world.destroy(fins);
    // A second request for the same component must change nothing: the exact list below holds one
    // onDisable and one onDestroy for fins.
    world.destroy(fins);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("fins.fixedUpdate", "mask.fixedUpdate", "fins.update", "mask.update",
                                    "fins.lateUpdate", "mask.lateUpdate", "fins.onDisable", "fins.onDestroy"));
    EXPECT_FALSE(finsHandle);
    EXPECT_EQ(diver->getComponent<Recorder>(), mask);
    EXPECT_EQ(diver->components().size(), 1u);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("mask.fixedUpdate", "mask.update", "mask.lateUpdate"));
}

TEST_F(LifecycleTest, DestroyAfterOutlivesTheComponentThatAskedForIt) {
    Object* bubble = world.create("Bubble");
    const Handle<Object> bubbleHandle = bubble;
    Object* diver = world.create("Diver");
    const Handle<Object> diverHandle = diver;
    record(diver, "diver")->onStart = [&] {
        // Start runs in the first frame, when the clock stands at 0.02. After four more frames it
        // reads 0.10 and the bubble lives; the sixth brings 0.12 and ends it. The diver is
        // destroyed in the first frame, so the timer cannot depend on the component that set it.
        world.destroyAfter(bubble, 0.1); // asked at 0.02, due at 0.12
        world.destroy(diver);
    };
    frames(1);
    EXPECT_FALSE(diverHandle);
    frames(4);
    EXPECT_TRUE(bubbleHandle);
    frames(1);
    EXPECT_FALSE(bubbleHandle);
}

TEST_F(LifecycleTest, DestroyHooksMayDestroyAndMoveOtherObjects) {
    Object* fish = world.create("Fish");
    Object* trail = world.create("Trail", fish);
    Object* healthBar = world.create("HealthBar");
    Object* keeper = world.create("Keeper");
    record(trail, "trail");
    record(healthBar, "bar");
    // Runs while the engine is already destroying objects at the end of the frame, so both calls
    // change the world in the middle of that work.
    record(fish, "fish")->onDestroyed = [&] {
        world.destroy(healthBar);
        trail->setParent(keeper); // too late to save it: the whole tree is going
    };
    const Handle<Object> trailHandle = trail;
    const Handle<Object> barHandle = healthBar;
    frames(1);
    take();

    world.destroy(fish);
    frames(1);
    // The bar was asked for inside a destroy hook and still goes in the same frame, not the next.
    EXPECT_THAT(take(), IsSupersetOf({"fish.onDestroy", "trail.onDestroy", "bar.onDisable", "bar.onDestroy"}));
    EXPECT_FALSE(trailHandle);
    EXPECT_FALSE(barHandle);
    EXPECT_TRUE(keeper->children().empty());
    // Neither the fish, the bar nor the moved trail is left behind as a root.
    EXPECT_THAT(world.activeScene()->roots(), ElementsAre(keeper));

    frames(2);
    // The keeper has no recorder, so a line here could come just from a destroyed component
    // hearing a hook again.
    EXPECT_THAT(take(), IsEmpty());
}

// A listener registered in awake hears only while enabled, whichever way it is switched off,
// and leaves nothing behind on the event once destroyed; an event that ends first is no fault.
class BellListener : public Component {
public:
    // Must be set before awake, which dereferences it. Tests therefore add the component to an
    // inactive object, fill this in and then activate.
    Event<int>* bell = nullptr;
    std::vector<int> heard;
    void awake() override {
        // Called once in awake, this covers later enables and disables too, so the component needs
        // no hooks of its own for them.
        listenWhileEnabled(*bell, [this](int rung) { heard.push_back(rung); });
    }
};

TEST_F(LifecycleTest, AListenerHearsAnEventOnlyWhileEnabled) {
    Event<int> bell;
    Object* diver = world.create("Diver");
    diver->setActive(false);
    auto* listener = diver->addComponent<BellListener>();
    listener->bell = &bell;
    // The component has not woken yet, so nobody is listening.
    bell.raise(1);
    diver->setActive(true);
    bell.raise(2);
    listener->setEnabled(false);
    bell.raise(3);
    listener->setEnabled(true);
    bell.raise(4);
    diver->setActive(false);
    bell.raise(5);
    diver->setActive(true);
    bell.raise(6);
    // Values 3 and 5 fell while the component or its object was off. A subscription left over from
    // an earlier enable would show up as a repeated value.
    EXPECT_THAT(listener->heard, ElementsAre(2, 4, 6)) << "one subscription per enable, never two";
    EXPECT_EQ(bell.handlerCount(), 1u);

    world.destroy(diver);
    frames(1);
    EXPECT_EQ(bell.handlerCount(), 0u);

    auto shortLived = std::make_unique<Event<int>>();
    Object* other = world.create("Other");
    other->setActive(false);
    other->addComponent<BellListener>()->bell = shortLived.get();
    other->setActive(true);
    // The event ends while the listener is subscribed. Switching off, switching on and destroying
    // must each get by without it; there is no expectation, so reaching the end is the test.
    shortLived.reset();
    other->setActive(false);
    other->setActive(true);
    world.destroy(other);
    frames(1);
}

TEST_F(LifecycleTest, ApplicationPauseStopsTheGameClockAndTellsEnabledComponents) {
    record(world.create("Diver"), "on");
    record(world.create("Off"), "off")->setEnabled(false);
    frames(1);
    take();
    const double time = engine.clock().time();
    const double unscaled = engine.clock().unscaledTime();

    engine.setApplicationPaused(true);
    engine.setApplicationPaused(true);
    // The second call changes nothing, so one pause is heard, and the disabled component hears
    // none.
    EXPECT_THAT(take(), ElementsAre("on.pause"));
    frames(10);
    EXPECT_EQ(engine.clock().time(), time);
    EXPECT_EQ(engine.clock().deltaTime(), 0.0f);
    // Ten frames of 0.02 add 0.2 to unscaled time, while game time stays exactly where it was.
    EXPECT_NEAR(engine.clock().unscaledTime(), unscaled + 0.2, 1e-9);
    // Rules out fixed steps alone, because updates may still run while the game clock stands
    // still. Taking the log here also clears it for the next check.
    EXPECT_THAT(take(), testing::Not(testing::Contains("on.fixedUpdate")));

    engine.setApplicationFocused(false);
    engine.setApplicationPaused(false);
    EXPECT_THAT(take(), ElementsAre("on.blur", "on.resume"));
    frames(1);
    // Game time moves by one frame, so the paused stretch is not made up afterwards.
    EXPECT_NEAR(engine.clock().time(), time + 0.02, 1e-9);
}

TEST_F(LifecycleTest, InputPressesLastOneFrameWhileHoldsAndTouchesCarryOver) {
    struct Seen {
        bool pressed, held, released, anyBegan;
        std::vector<Touch> touches;
    };
    std::vector<Seen> seen;
    Input& input = engine.input();
    // Takes its snapshot during update, so the test compares what game code sees in each frame
    // rather than the state left between frames.
    record(world.create("Reader"), "reader")->onUpdate = [&] {
        seen.push_back({input.pressed(Key::Fire), input.held(Key::Fire), input.released(Key::Fire),
                        input.anyBegan(), input.touches()});
    };

    input.setKey(Key::Fire, true);
    input.touchDown(3, {10, 20});
    frames(1);
    input.touchMove(3, {15, 20});
    frames(1);
    frames(1);
    input.setKey(Key::Fire, false);
    input.touchUp(3, {16, 21});
    frames(1);
    frames(1);

    ASSERT_EQ(seen.size(), 5u);
    // Covers the first four frames. The lift is seen once as Ended, and in the fifth frame the
    // touch is gone from the list.
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended};
    const bool pressed[] = {true, false, false, false, false};
    const bool held[] = {true, true, true, false, false};
    const bool released[] = {false, false, false, true, false};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].pressed, pressed[i]);
        // Key and touch begin before the same frame, so one table serves for both checks.
        EXPECT_EQ(seen[i].anyBegan, pressed[i]);
        EXPECT_EQ(seen[i].held, held[i]);
        EXPECT_EQ(seen[i].released, released[i]);
        if (i < 4) {
            ASSERT_EQ(seen[i].touches.size(), 1u);
            EXPECT_EQ(seen[i].touches[0].phase, phases[i]);
        } else {
            EXPECT_TRUE(seen[i].touches.empty());
        }
    }
    // The lift carries its own position, which replaces the one from the last move.
    EXPECT_EQ(seen[3].touches[0].position, glm::vec2(16, 21));
}

TEST_F(LifecycleTest, WhileTheApplicationIsPausedWhatBeginsReachesOnlyTheInterface) {
    struct Seen {
        bool pressed, held, anyBegan;
        TouchPhase phase;
        glm::vec2 pointerDelta;
    };
    Input& input = engine.input();
    // Reads the same input for both audiences, so a difference between their snapshots comes from
    // when in the frame it is called. With no touch in the list the phase reads as Ended.
    const auto look = [&input] {
        return Seen{input.pressed(Key::Fire), input.held(Key::Fire), input.anyBegan(),
                    input.touches().empty() ? TouchPhase::Ended : input.touches().front().phase, input.pointerDelta()};
    };
    std::vector<Seen> interface, game;
    // Kept in a variable because dropping the subscription would stop the interface snapshots.
    Subscription phase = engine.phase(FramePhase::Interface).subscribe([&] { interface.push_back(look()); });
    record(world.create("Reader"), "reader")->onUpdate = [&] { game.push_back(look()); };

    // Plays the same input twice, paused first, so the second pass also shows that presses reach
    // the game again after resuming.
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused);
        interface.clear();
        game.clear();
        engine.setApplicationPaused(paused);
        input.setKey(Key::Fire, true);
        input.touchDown(4, {30, 40});
        input.addPointerDelta({5, 0});
        frames(1);
        input.setKey(Key::Fire, false);
        input.touchUp(4, {30, 40});
        frames(1);
        ASSERT_EQ(interface.size(), 2u);
        ASSERT_EQ(game.size(), 2u);
        EXPECT_TRUE(interface[0].pressed && interface[0].anyBegan && interface[0].phase == TouchPhase::Began);
        EXPECT_EQ(game[0].pressed, !paused);
        EXPECT_EQ(game[0].anyBegan, !paused);
        // A touch that began while paused is not hidden from the game; it appears as Stationary,
        // so game code does not take it for a new tap.
        EXPECT_EQ(game[0].phase, paused ? TouchPhase::Stationary : TouchPhase::Began);
        EXPECT_EQ(game[0].pointerDelta, paused ? glm::vec2(0.0f) : glm::vec2(5, 0));
        EXPECT_TRUE(game[0].held); // a held key stays held
        EXPECT_EQ(game[1].phase, TouchPhase::Ended); // and a lift is seen
    }
}

} // namespace
