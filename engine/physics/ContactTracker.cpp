/*
 * Compares the touching pairs of each step with those of the step before and turns the differences
 * into calls on both objects' components. The new sets are stored before anything is delivered, so
 * a hook that leads back into forget() changes the same sets that deliver() checks before each
 * pair. Lookups rely on pairs being built by makePair.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

void notify(Object& target, Object& other, void (Component::*hook)(Object&)) {
    // A hook may add components; the count taken first keeps the walk safe.
    const auto& components = target.components();
    const std::size_t count = components.size();
    // Components added by a hook miss this message; the second test ends the walk if a hook
    // shortened the list.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->isActiveAndEnabled()) (c->*hook)(other);
    }
}

// Both sets must be sorted by JoinOrder, and the result keeps that order: {(1,2), (1,3)} minus
// {(1,3)} leaves (1,2).
std::vector<ContactTracker::Pair> difference(const ContactTracker::PairSet& a, const ContactTracker::PairSet& b) {
    std::vector<ContactTracker::Pair> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out), ContactTracker::JoinOrder{});
    return out;
}

bool hearsExit(const Collider& party, const Collider* leaving) {
    if (&party != leaving) return true;
    const Object& o = party.object();
    return o.activeInHierarchy() && !o.destroyPending();
}

} // namespace

// Serials are read through the pointers, so a collider must leave the sets before it is freed or
// given a new serial.
bool ContactTracker::JoinOrder::operator()(const Pair& a, const Pair& b) const {
    if (a.first->joinSerial() != b.first->joinSerial()) return a.first->joinSerial() < b.first->joinSerial();
    return a.second->joinSerial() < b.second->joinSerial();
}

// Serials 7 and 3 give (3, 7) whichever comes first, so a contact has one key.
ContactTracker::Pair ContactTracker::makePair(Collider* a, Collider* b) {
    return a->joinSerial() < b->joinSerial() ? Pair{a, b} : Pair{b, a};
}

void ContactTracker::update(PairSet triggers, PairSet collisions) {
    const auto entered = difference(triggers, triggers_);
    const auto exited = difference(triggers_, triggers);
    // A lasting collision is in both sets and stays silent; one that ended is dropped without a
    // message, so touching again counts as new.
    const auto hit = difference(collisions, collisions_);
    triggers_ = std::move(triggers);
    collisions_ = std::move(collisions);
    deliver(exited, Message::TriggerExit);
    deliver(entered, Message::TriggerEnter);
    deliver(hit, Message::CollisionEnter);
}

void ContactTracker::forget(Collider& collider, bool report) {
    std::vector<Pair> leaving;
    for (const Pair& p : triggers_) {
        if (p.first == &collider || p.second == &collider) leaving.push_back(p);
    }
    // Erased before delivery, because deliver() skips an exit whose pair is still stored.
    for (const Pair& p : leaving) triggers_.erase(p);
    std::erase_if(collisions_, [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
    if (report) deliver(leaving, Message::TriggerExit, &collider);
}

void ContactTracker::deliver(const std::vector<Pair>& pairs, Message message, const Collider* leaving) {
    // Hooks may destroy or deactivate colliders, which changes the sets under us; weak
    // handles tell which parties are still there, and the sets which contacts still stand.
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> handles;
    handles.reserve(pairs.size());
    for (const Pair& p : pairs) handles.emplace_back(p.first, p.second);
    for (const auto& [first, second] : handles) {
        Collider* a = first.get();
        Collider* b = second.get();
        if (!a || !b) continue;
        // Built again because a hook may have made a collider rejoin with a higher serial: (3, 5)
        // becomes (5, 9) once 3 rejoins as 9.
        const Pair key = makePair(a, b);
        switch (message) {
        case Message::TriggerEnter:
            if (!triggers_.contains(key)) continue;
            notify(a->object(), b->object(), &Component::onTriggerEnter);
            notify(b->object(), a->object(), &Component::onTriggerEnter);
            break;
        case Message::TriggerExit:
            if (triggers_.contains(key)) continue;
            if (hearsExit(*a, leaving)) notify(a->object(), b->object(), &Component::onTriggerExit);
            if (hearsExit(*b, leaving)) notify(b->object(), a->object(), &Component::onTriggerExit);
            break;
        case Message::CollisionEnter:
            if (!collisions_.contains(key)) continue;
            notify(a->object(), b->object(), &Component::onCollisionEnter);
            notify(b->object(), a->object(), &Component::onCollisionEnter);
            break;
        }
    }
}

} // namespace engine
