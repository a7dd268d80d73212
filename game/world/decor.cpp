/*
 * Removes a decoration that overlaps another, with Meet() as the one rule for both the trigger
 * event and the search in RemoveIfOverlapping(). isdestroying is set before the object is
 * destroyed, so the other of the pair sees that this one is going and stays.
 */
#include "game/world/decor.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

namespace {
constexpr const char* kDecorTag = "decor";
}

bool decor::Meet(engine::Object& other) {
    if (object().name() == "Boat" || isdestroying) return false;
    // Two objects of the same name leave each other alone.
    if (&other == &object() || other.destroyPending() || other.name() == object().name() || other.tag() != kDecorTag) return false;
    const decor* theirs = other.getComponent<decor>();
    if (theirs && theirs->isdestroying) return false;
    isdestroying = true;
    engine().world().destroy(&object());
    return true;
}

void decor::onTriggerEnter(engine::Object& other) { Meet(other); }

bool decor::RemoveIfOverlapping() {
    const auto* box = object().getComponent<engine::BoxCollider>();
    if (!box) return false;
    auto& physics = engine::PhysicsWorld::of(engine());
    // Brings transforms set earlier in this frame into the query.
    physics.syncTransforms();
    const engine::Transform& t = transform();
    const glm::vec3 centre = t.position() + t.rotation() * (box->center * t.lossyScale());
    // The query takes half extents: size 2 at scale 3 gives 3.
    const auto found = physics.overlapBox(centre, box->size * t.lossyScale() * 0.5f, t.rotation(),
                                          engine::PhysicsLayers::bit(object().layer()), engine::TriggerQuery::Collide);
    for (engine::Collider* collider : found) {
        if (Meet(collider->object())) return true;
    }
    return false;
}

} // namespace game
