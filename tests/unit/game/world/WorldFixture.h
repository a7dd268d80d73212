/*
 * Gives each test its own engine, game manager, diver and preference store, built in the
 * constructor and torn down with the fixture. Tests change objects through world() and advance
 * time with Frames, whose default step of 0.02 is 50 frames a second.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/world/GameLayers.h"
#include "game/world/SceneryTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace game::testing {

// An engine with the lake's templates and layers, the game manager, a diver and a preference
// store of its own in a scratch folder.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() {
        GameLayers::Name(physics.layers());
        RegisterSceneryTemplates(engine.templates());
        manager = world().create("GameManager")->addComponent<GameManager>();
        diver = world().create("Diver");
        manager->player = diver;
        // The fixture's address keeps the folders of fixtures alive together apart.
        folder = std::filesystem::temp_directory_path() /
                 ("deepline-world-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::PreferenceStore>(folder / "prefs.json");
        engine::setPrefs(store.get());
    }
    ~WorldFixture() override {
        // The global pointer must be cleared first, because store is freed right after this body.
        // The engine is declared before the store and so outlives it.
        engine::setPrefs(nullptr);
        std::filesystem::remove_all(folder);
    }

    engine::World& world() { return engine.world(); }
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }

    engine::Engine engine{engine::EngineConfig{}};
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine);
    GameManager* manager = nullptr;
    engine::Object* diver = nullptr;
    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> store;
};

} // namespace game::testing
