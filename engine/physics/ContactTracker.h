#pragma once

#include <set>
#include <utility>
#include <vector>

namespace engine {

class Collider;

// Remembers which collider pairs touch, so that trigger enter and exit, and collision enter,
// reach the objects' components exactly once per contact.
class ContactTracker {
public:
    using Pair = std::pair<Collider*, Collider*>;
    // Pairs and their messages go in the order the colliders joined the world, so that a
    // seeded run plays out the same every time.
    struct JoinOrder {
        bool operator()(const Pair& a, const Pair& b) const;
    };
    using PairSet = std::set<Pair, JoinOrder>;

    static Pair makePair(Collider* a, Collider* b);

    // The pairs touching after a step: new trigger pairs enter, vanished ones exit, new
    // collision pairs enter.
    void update(PairSet triggers, PairSet collisions);
    // A collider leaving the world: its trigger pairs exit now. Its own object hears of it
    // only while it stays active (its collider switched off, say), not while it is being
    // deactivated or destroyed, when some of its components have already gone quiet.
    // Unreported, the pairs are dropped without a word (engine teardown).
    void forget(Collider& collider, bool report = true);

    bool touching(Collider* a, Collider* b) const { return triggers_.contains(makePair(a, b)); }

private:
    enum class Message { TriggerEnter, TriggerExit, CollisionEnter };
    void deliver(const std::vector<Pair>& pairs, Message message, const Collider* leaving = nullptr);

    PairSet triggers_;
    PairSet collisions_;
};

} // namespace engine
