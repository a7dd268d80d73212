/*
 * Exercises an event and the subscription objects that keep its handlers registered. Subscribing
 * returns a subscription, raising runs the handlers still registered, and dropping, resetting or
 * overwriting the subscription takes its handler off. Most of the cases change the set of handlers
 * while a raise is under way, or let the event and its subscriptions end in an unusual order, and
 * read the outcome from counters or a log.
 */
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::Subscription;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

TEST(EventTest, RaiseCallsEveryHandlerInSubscriptionOrder) {
    Event<const std::string&, int> caught;
    Lines log;
    // Builds a handler with its own copy of the name but a shared reference to log, so calls from
    // different handlers land in one sequence.
    auto handler = [&](std::string name) {
        return [&log, name](const std::string& fish, int gold) { log.push_back(name + " " + fish + std::to_string(gold)); };
    };
    const Subscription a = caught.subscribe(handler("a"));
    const Subscription b = caught.subscribe(handler("b"));
    caught.raise("grouper", 40);
    EXPECT_THAT(log, ElementsAre("a grouper40", "b grouper40"));
    EXPECT_EQ(caught.handlerCount(), 2u);
}

TEST(EventTest, DroppingOrReplacingASubscriptionUnsubscribes) {
    Event<> tick;
    int a = 0, b = 0;
    Subscription kept;
    {
        const Subscription scoped = tick.subscribe([&] { ++a; });
        kept = tick.subscribe([&] { ++b; });
        // Both handlers run here, giving a = 1 and b = 1. The raise after the block finds just the
        // kept one, so b becomes 2.
        tick.raise();
    }
    tick.raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    Subscription moved = std::move(kept);
    EXPECT_FALSE(kept.active()); // NOLINT: reading a moved-from subscription is the point
    kept.reset();
    tick.raise();
    EXPECT_EQ(b, 3);

    moved = tick.subscribe([&] { a += 10; }); // assigning drops the handler it held
    tick.raise();
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(tick.handlerCount(), 1u);
}

TEST(EventTest, HandlerMayUnsubscribeItselfOrOthersDuringARaise) {
    Event<> splash;
    Lines log;
    // Declared before the handlers, which capture them by reference to drop each other.
    Subscription first, second, third;
    first = splash.subscribe([&] {
        log.push_back("first");
        third.reset(); // a later handler removed mid-raise is not called
    });
    second = splash.subscribe([&] {
        log.push_back("second");
        // The handler goes on using its captures after dropping itself, so the event must keep the
        // running callable alive until it returns.
        second.reset();
        first.reset(); // an earlier one has already run
    });
    third = splash.subscribe([&] { log.push_back("third"); });
    const Subscription fourth = splash.subscribe([&] { log.push_back("fourth"); });

    splash.raise();
    EXPECT_THAT(log, ElementsAre("first", "second", "fourth"));
    log.clear();
    splash.raise();
    EXPECT_THAT(log, ElementsAre("fourth"));
}

TEST(EventTest, HandlerSubscribedDuringARaiseWaitsForTheNextRaise) {
    Event<int> wave;
    std::vector<int> late;
    std::vector<Subscription> added;
    const Subscription spawner = wave.subscribe([&](int n) {
        added.push_back(wave.subscribe([&late](int m) { late.push_back(m); }));
        if (n == 1) added.clear(); // dropped before it ever heard a raise
    });
    wave.raise(1);
    EXPECT_THAT(late, IsEmpty());
    wave.raise(2);
    EXPECT_THAT(late, IsEmpty());
    // The handler added during raise 2 hears its first value here; the one added during this raise
    // hears nothing.
    wave.raise(3);
    EXPECT_THAT(late, ElementsAre(3));
}

TEST(EventTest, SubscriptionMayOutliveItsEvent) {
    int calls = 0;
    Subscription survivor;
    {
        auto event = std::make_unique<Event<>>();
        survivor = event->subscribe([&] { ++calls; });
        event->raise();
    }
    // The event is already gone, so the reset must not reach into it.
    survivor.reset();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, ClearedEventCallsNothingAndItsSubscriptionsDropSafely) {
    Event<> bell;
    int calls = 0;
    Subscription s = bell.subscribe([&] { ++calls; });
    Subscription t;
    t = bell.subscribe([&] {
        bell.clear();
        ++calls;
    });
    const Subscription u = bell.subscribe([&] { ++calls; });
    bell.raise(); // clearing mid-raise stops the rest of this raise too
    EXPECT_EQ(calls, 2);
    bell.raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bell.handlerCount(), 0u);
    // Its registration went with the clear. Dropping it now must not disturb the event, and the
    // handler added next still runs: 2 + 10 = 12.
    s.reset();
    const Subscription fresh = bell.subscribe([&] { calls += 10; });
    bell.raise();
    EXPECT_EQ(calls, 12);
}

} // namespace
