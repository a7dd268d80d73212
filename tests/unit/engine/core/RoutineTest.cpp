/*
 * Tests coroutines that a component starts and the engine resumes from frame to frame. A routine
 * runs at once up to its first wait, then goes on when its frame, time or condition arrives, and
 * it ends early if its owner is switched off or destroyed or if it is stopped. The small routines
 * between the tests report through counters, logs or frame numbers passed by reference, so the
 * test's locals must outlive them. Tests start them on the fixture's script, run frames and check
 * what was reported and whether the handle is done.
 */
#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

class Script : public Component {
public:
    // Lets a test run code at a known place in the frame; left empty, the hook does nothing.
    std::function<void()> onUpdate, onLateUpdate;
    void update() override {
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// Sets its flag when the routine frame holding it is destroyed.
struct SetOnExit {
    // Refers to a flag outside the routine, so it can still be read once the routine's frame is
    // gone.
    bool& flag;
    ~SetOnExit() { flag = true; }
};

// The first tick comes when the routine starts and one more with each frame, so after n frames the
// count is n + 1.
Routine tickForever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await next_frame();
    }
}

Routine guardedTicks(int& ticks, bool& released) {
    // Lives in the outer routine, which never gets past its wait. The flag can therefore turn true
    // just when a stop frees that waiting frame.
    SetOnExit guard{released};
    co_await tickForever(ticks);
}

Routine note(Lines& log, std::string text) {
    log.push_back(std::move(text));
    co_return;
}

// Takes the name by value, so the routine's frame owns a copy; a reference to the caller's
// temporary would dangle after the first wait. With 0 frames it begins and ends without waiting.
Routine waitFrames(Lines& log, std::string name, int frames) {
    log.push_back(name + " begins");
    for (int i = 0; i < frames; ++i) co_await next_frame();
    log.push_back(name + " ends");
}

class RoutineTest : public ::testing::Test {
protected:
    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }

    Engine engine;
    World& world = engine.world();
    // Parent of the diver, so that the script's object sits one level down. Each member here uses
    // the ones above it, which fixes their order.
    Object* holder = world.create("Boat");
    Object* diver = world.create("Diver", holder);
    Script* owner = diver->addComponent<Script>();
    Lines log;
};

Routine frameStops(Lines& log) {
    log.push_back("begin");
    co_await next_frame();
    log.push_back("next");
    co_await end_of_frame();
    log.push_back("end");
    // Asked for after the end of a frame, so it resumes in the following one, after update.
    co_await next_frame();
    log.push_back("after");
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirPlaceInTheFrame) {
    owner->onUpdate = [&] { log.push_back("update"); };
    owner->onLateUpdate = [&] { log.push_back("late"); };
    const Subscription tweens = engine.phase(FramePhase::Tweens).subscribe([&] { log.push_back("tweens"); });

    const RoutineHandle handle = owner->startRoutine(frameStops(log));
    EXPECT_THAT(log, ElementsAre("begin")); // runs at once up to its first wait
    frames(1);
    // A next-frame wait resumes between update and late update, and an end-of-frame wait after the
    // tweens phase.
    EXPECT_THAT(log, ElementsAre("begin", "update", "next", "late", "tweens", "end"));
    log.clear();
    frames(1);
    EXPECT_THAT(log, ElementsAre("update", "after", "late", "tweens"));
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineStartedDuringUpdateWaitsForTheNextFrame) {
    bool started = false;
    owner->onUpdate = [&] {
        // The flag lets this happen once. The routine starts before the place where waits resume
        // in the same frame, yet must not be resumed there.
        if (!std::exchange(started, true)) owner->startRoutine(waitFrames(log, "r", 1));
    };
    frames(1);
    EXPECT_THAT(log, ElementsAre("r begins"));
    frames(1);
    EXPECT_THAT(log, ElementsAre("r begins", "r ends"));
}

Routine timedWaits(Engine& engine, std::vector<std::uint64_t>& resumedAt) {
    co_await seconds(0.1);
    resumedAt.push_back(engine.clock().frameCount());
    co_await seconds(0.02);
    resumedAt.push_back(engine.clock().frameCount());
    co_await seconds(1.0);
    resumedAt.push_back(engine.clock().frameCount());
    co_await real_seconds(0.3);
    resumedAt.push_back(engine.clock().frameCount());
}

TEST_F(RoutineTest, SecondsResumeOnTheExactFrameAtAFixedFrameTime) {
    std::vector<std::uint64_t> resumedAt;
    owner->startRoutine(timedWaits(engine, resumedAt));
    frames(100);
    // At 0.02 a frame, 0.1 takes 5 frames, 0.02 one more, 1.0 another 50 and 0.3 another 15: 5, 6,
    // 56, 71. Sums of 0.02 are not exact in binary, so a wait compared without care could slip by
    // a frame.
    EXPECT_THAT(resumedAt, ElementsAre(5u, 6u, 56u, 71u));
}

Routine stampAfter(Engine& engine, double s, bool real, std::uint64_t& frame) {
    co_await (real ? real_seconds(s) : seconds(s));
    frame = engine.clock().frameCount();
}

TEST_F(RoutineTest, GameWaitsFollowTheTimeScaleAndPauseWhileRealWaitsDoNot) {
    engine.clock().setTimeScale(0.5);
    std::uint64_t game = 0, real = 0;
    owner->startRoutine(stampAfter(engine, 0.1, false, game));
    owner->startRoutine(stampAfter(engine, 0.1, true, real));
    frames(20);
    // At half speed a frame adds 0.01 of game time, so 0.1 takes 10 frames, against 5 in real
    // time.
    EXPECT_EQ(game, 10u);
    EXPECT_EQ(real, 5u);

    engine.clock().setTimeScale(1.0);
    engine.setApplicationPaused(true);
    // Zero now means not resumed yet. Both waits start after frame 20, so the real one ends in
    // frame 21 and the game one stays put until the pause ends; frame 31 then supplies its 0.02.
    game = real = 0;
    owner->startRoutine(stampAfter(engine, 0.02, false, game));
    owner->startRoutine(stampAfter(engine, 0.02, true, real));
    frames(10);
    EXPECT_EQ(game, 0u);
    EXPECT_EQ(real, 21u);
    engine.setApplicationPaused(false);
    frames(1);
    EXPECT_EQ(game, 31u);
}

Routine gate(bool& open, Lines& log) {
    // Captures a reference to the caller's flag, so a change made between frames is seen at the
    // next test.
    co_await until([&open] { return open; });
    log.push_back("opened");
    co_await while_([&open] { return open; });
    log.push_back("closed");
}

TEST_F(RoutineTest, UntilAndWhileTestTheirConditionAtOnceThenOnceAFrame) {
    bool open = true;
    owner->startRoutine(gate(open, log));
    EXPECT_THAT(log, ElementsAre("opened")); // held at once: no frame is lost
    frames(3);
    EXPECT_THAT(log, ElementsAre("opened"));
    open = false;
    frames(1);
    EXPECT_THAT(log, ElementsAre("opened", "closed"));

    log.clear();
    owner->startRoutine(gate(open, log));
    frames(3);
    EXPECT_THAT(log, IsEmpty());
    open = true;
    frames(1);
    // The flag still holds when the second wait tests it, so the routine stops there and does not
    // log "closed".
    EXPECT_THAT(log, ElementsAre("opened"));
}

Routine middle(Lines& log) {
    co_await waitFrames(log, "inner", 1);
    log.push_back("middle after inner");
}

Routine outer(Lines& log) {
    log.push_back("outer begins");
    co_await waitFrames(log, "slow", 2);
    log.push_back("outer after slow");
    co_await waitFrames(log, "instant", 0);
    log.push_back("outer after instant");
    co_await middle(log);
    log.push_back("outer ends");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEndBeforeGoingOn) {
    const RoutineHandle handle = owner->startRoutine(outer(log));
    EXPECT_THAT(log, ElementsAre("outer begins", "slow begins"));
    frames(1);
    // The slow routine needs two frames, and the outer one must not move before it ends.
    EXPECT_EQ(log.size(), 2u);
    frames(1);
    // One resume carries the routine from the end of slow through the instant routine and into
    // inner, as finishing an awaited routine costs no extra frame.
    EXPECT_THAT(log, ElementsAre("outer begins", "slow begins", "slow ends", "outer after slow", "instant begins",
                                 "instant ends", "outer after instant", "inner begins"));
    EXPECT_TRUE(handle.running());
    frames(1);
    // Inner ends and both routines waiting on it finish in the same frame.
    EXPECT_THAT(std::vector(log.end() - 3, log.end()), ElementsAre("inner ends", "middle after inner", "outer ends"));
    EXPECT_TRUE(handle.done());
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDisabledOrDestroyed) {
    struct Case {
        const char* what;
        bool destroys;
        std::function<void(World&, Object& boat, Object& swimmer, Script& script)> act;
    };
    // The first three cases switch something off and can be undone; the other three destroy, so
    // their pointers must not be used after the frame.
    const Case cases[] = {
        {"component disabled", false, [](World&, Object&, Object&, Script& s) { s.setEnabled(false); }},
        {"object deactivated", false, [](World&, Object&, Object& o, Script&) { o.setActive(false); }},
        {"parent deactivated", false, [](World&, Object& p, Object&, Script&) { p.setActive(false); }},
        {"component destroyed", true, [](World& w, Object&, Object&, Script& s) { w.destroy(&s); }},
        {"object destroyed", true, [](World& w, Object&, Object& o, Script&) { w.destroy(&o); }},
        {"parent destroyed", true, [](World& w, Object& p, Object&, Script&) { w.destroy(&p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* boat = world.create("Boat");
        Object* swimmer = world.create("Swimmer", boat);
        auto* script = swimmer->addComponent<Script>();
        int ticks = 0;
        bool released = false;
        const RoutineHandle handle = script->startRoutine(guardedTicks(ticks, released));
        frames(2);
        // One tick at the start and one for each of the two frames.
        EXPECT_EQ(ticks, 3);

        c.act(world, *boat, *swimmer, *script);
        frames(1); // destroys take effect at the end of this frame
        // Read after the frame instead of assumed to be 3, because an owner waiting to be
        // destroyed may still tick during that frame.
        const int ticksWhenStopped = ticks;
        EXPECT_TRUE(handle.done());
        EXPECT_TRUE(released) << "the routine's frame, and those of the routines it awaits, are freed";
        if (!c.destroys) {
            // Coming back does not revive the routine.
            boat->setActive(true);
            // With the boat and script switched on as well, the owner is fully active again
            // whichever case ran.
            swimmer->setActive(true);
            script->setEnabled(true);
        }
        frames(3);
        EXPECT_EQ(ticks, ticksWhenStopped);
    }
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerDoesNothing) {
    owner->setEnabled(false);
    int ticks = 0;
    const RoutineHandle handle = owner->startRoutine(tickForever(ticks));
    // The handle is already done and the body never ran, not even up to its first wait. Enabling
    // the owner later does not start it.
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(ticks, 0);
    owner->setEnabled(true);
    frames(2);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopsOneRoutineOrAllOfThem) {
    int a = 0, b = 0, c = 0;
    const RoutineHandle ha = owner->startRoutine(tickForever(a));
    const RoutineHandle hb = owner->startRoutine(tickForever(b));
    auto* other = world.create("Other")->addComponent<Script>();
    const RoutineHandle hc = other->startRoutine(tickForever(c));
    frames(1);

    owner->stopRoutine(ha);
    // Stopping a routine that has ended, or passing an empty handle, must do nothing and leave the
    // others running.
    owner->stopRoutine(ha);
    owner->stopRoutine(RoutineHandle());
    frames(2);
    EXPECT_EQ(a, 2);
    // b has one tick from the start and three from frames, while a stopped at 2. c runs through
    // the last frame as well and reaches 5.
    EXPECT_EQ(b, 4);
    EXPECT_TRUE(ha.done());
    EXPECT_TRUE(hb.running());

    owner->stopAllRoutines();
    frames(1);
    EXPECT_EQ(b, 4);
    EXPECT_TRUE(hb.done());
    EXPECT_EQ(c, 5) << "another owner's routines go on";
    EXPECT_TRUE(hc.running());
}

Routine stopsItself(std::function<void()> stop, Lines& log, bool& released) {
    SetOnExit guard{released};
    // Lets startRoutine return first, so the test has stored the handle before stop makes use of
    // it.
    co_await next_frame();
    // Stops the routine while its own code is running, so its frame can be freed no earlier than
    // the next wait; until then log and the guard are still in use.
    stop();
    log.push_back("after stop"); // a routine runs on to its next wait
    co_await next_frame();
    log.push_back("never");
}

TEST_F(RoutineTest, RoutineCanStopItself) {
    // Captured by reference, so the first way reads the handle assigned in the current pass of the
    // loop.
    RoutineHandle self;
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"stopRoutine", [&] { owner->stopRoutine(self); }},
        {"stopAllRoutines", [&] { owner->stopAllRoutines(); }},
        {"owner disabled", [&] { owner->setEnabled(false); }},
    };
    for (const auto& [what, stop] : ways) {
        SCOPED_TRACE(what);
        // The owner has to be enabled, or the routine would not start at all.
        owner->setEnabled(true);
        log.clear();
        bool released = false;
        self = owner->startRoutine(stopsItself(stop, log, released));
        frames(1);
        EXPECT_THAT(log, ElementsAre("after stop"));
        EXPECT_TRUE(released);
        EXPECT_TRUE(self.done());
        frames(2);
        EXPECT_THAT(log, ElementsAre("after stop"));
    }
}

Routine spawner(Component& owner, Lines& log, int count) {
    co_await next_frame();
    // Each child runs to its first wait inside this call, so the children's first lines come
    // before "spawned".
    for (int i = 0; i < count; ++i) owner.startRoutine(waitFrames(log, "child", 1));
    log.push_back("spawned");
}

TEST_F(RoutineTest, RoutinesStartedByARoutineRunAtOnceAndResumeFromTheNextFrame) {
    constexpr int kChildren = 100; // enough to grow the scheduler's list mid-pass
    owner->startRoutine(spawner(*owner, log, kChildren));
    frames(1);
    // One line for each of the 100 children and one from the spawner. The spawner has finished, so
    // just the children still count as running.
    ASSERT_EQ(log.size(), kChildren + 1u);
    EXPECT_EQ(log.front(), "child begins");
    EXPECT_EQ(log.back(), "spawned");
    EXPECT_EQ(engine.routines().runningCount(), static_cast<std::size_t>(kChildren));
    log.clear();
    frames(1);
    // The children waited for the next frame even though they were started while routines were
    // being resumed.
    EXPECT_EQ(std::count(log.begin(), log.end(), "child ends"), kChildren);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatNeverWaitsIsDoneAtOnce) {
    const RoutineHandle handle = owner->startRoutine(note(log, "ran"));
    EXPECT_THAT(log, ElementsAre("ran"));
    // The routine had ended before the handle was returned, so it was not left in the running
    // count.
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

} // namespace
