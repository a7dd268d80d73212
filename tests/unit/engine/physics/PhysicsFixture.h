/*
 * Gives each physics test a fresh engine, with helpers that put objects in its world and advance
 * it by fixed frames of 0.02 seconds.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>

// An engine with its physics world and helpers that place colliders.
class PhysicsFixture : public ::testing::Test {
protected:
    // Position and layer are set before box and sphere add their collider to the object returned.
    engine::Object* place(const std::string& name, const glm::vec3& position, int layer = 0) {
        engine::Object* o = engine.world().create(name);
        o->transform().setPosition(position);
        o->setLayer(layer);
        return o;
    }
    engine::BoxCollider* box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0) {
        return place(name, position, layer)->addComponent<engine::BoxCollider>(glm::vec3(0.0f), size);
    }
    engine::SphereCollider* sphere(const std::string& name, const glm::vec3& position, float radius, int layer = 0) {
        return place(name, position, layer)->addComponent<engine::SphereCollider>(radius);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.02);
    }

    // Must stay declared before physics, whose initialiser uses it: members are built in
    // declaration order.
    engine::Engine engine;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine);
};
