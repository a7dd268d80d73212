/*
 * Builds the underwater scene that the fish and spawner tests share, and steps its time by hand.
 * The constructor puts the layers, the player's record, the manager and the diver in place before
 * it lays the floor. A test then gets a fish from MakeFish, which starts it at once, and moves
 * time on with Frames. Floor, diver and manager stay within reach, so a test can alter them
 * between two frames.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/world/FishNPC.h"
#include "game/world/FishSpawner.h"
#include "game/flow/GameManager.h"
#include "game/services/PlatformSDKs.h"
#include "game/world/GameLayers.h"

#include <gtest/gtest.h>

#include <memory>

namespace game::testing {

// A flat lake floor on the "plane" layer, a diver with the main camera on him, the game
// manager that tells whether he is under water, the player's record, and a fish kind.
class FishFixture : public ::testing::Test {
protected:
    FishFixture() {
        GameLayers::Name(physics.layers());
        platform = world().create("Platform")->addComponent<PlatformSDKs>();
        platform->PlayerInfo = std::make_unique<PlayerInfo>();
        manager = world().create("GameManager")->addComponent<GameManager>();
        manager->isUpperWater = false;
        diver = world().create("Diver");
        diver->setTag("Player");
        manager->player = diver;
        manager->MainCamera = diver;
        SetFloor(0);
    }

    engine::World& world() { return engine.world(); }

    // The floor's top at `height`, 4000 units square around the origin.
    void SetFloor(float height) {
        // The box is 2 units high and centred one unit below `height`, so its top lies at
        // `height`: 45 puts the centre at 44. The old floor is flushed out before the sync, so
        // that probes meet only the new one.
        if (floor) world().destroy(floor);
        floor = world().create("Floor");
        floor->setLayer(GameLayers::kPlane);
        floor->transform().setPosition({0, height - 1, 0});
        floor->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(4000, 2, 4000));
        world().flushDestroys();
        physics.syncTransforms();
    }
    void RemoveFloor() {
        world().destroy(floor);
        // Cleared so that a later SetFloor does not destroy the same object again.
        floor = nullptr;
        world().flushDestroys();
    }

    static std::shared_ptr<EquipmentPassport1> Kind(EquipmentType type, float nearAlertDist = 40, float speed = 1.0f) {
        auto kind = std::make_shared<EquipmentPassport1>();
        kind->equipmentCategory = EquipmentCategory::Fishes;
        kind->equipmentType = type;
        kind->nearAlertDist = nearAlertDist;
        kind->fishSpeed = speed;
        kind->eqSer.healthAmount = kind->eqSer.maxHealth = 30;
        kind->isEnemy = type == EquipmentType::Shark;
        return kind;
    }

    // A started fish of `kind` at `position`, facing +z.
    FishNPC* MakeFish(const glm::vec3& position, std::shared_ptr<EquipmentPassport1> kind = Kind(EquipmentType::Carp),
                      bool predator = false) {
        engine::Object* object = world().create("Fish");
        auto* fish = object->addComponent<FishNPC>();
        fish->isPredator = predator;
        fish->kind = kind;
        object->transform().setPosition(position);
        // Kind, predator flag and position are set before this call because onStart already looks
        // for a destination. The fish then gets a clone as its passport, so a test can wound it
        // through passport1 and leave `kind` alone.
        fish->onStart(GameManager::kSpawnerWaterLevel, nullptr);
        fish->SetPassport(kind->Clone());
        return fish;
    }

    void Frames(int n) {
        // Fifty frames make one second.
        for (int i = 0; i < n; ++i) engine.runFrame(0.02);
    }

    engine::Engine engine{engine::EngineConfig{}};
    // Must stay below `engine`, from which it is initialised.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine);
    PlatformSDKs* platform = nullptr;
    GameManager* manager = nullptr;
    engine::Object* diver = nullptr;
    engine::Object* floor = nullptr;
};

} // namespace game::testing
