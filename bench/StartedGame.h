/*
 * Boots a whole game in its constructor and runs frames until the first level start-up has
 * completed, so a benchmark starts from a playable state. The members are built in declaration
 * order, each from those above it. The global preferences point at this object's store for its
 * lifetime, so keep one instance alive at a time.
 */
#pragma once

// A started game for the benchmarks, headless, over the shipped content, with a store of its
// own in a scratch folder (removed again) and a virtual wall clock.
#include "engine/core/Engine.h"
#include "engine/automation/Automation.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreWriter.h"
#include "game/Game.h"
#include "game/equipment/PassportFiles.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/world/FishSpawner.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

class StartedGame {
public:
    // The process id in the folder name keeps benchmarks running side by side apart.
    explicit StartedGame(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / ("deepline-" + name + "-bench-" + std::to_string(::getpid()))),
          store_((std::filesystem::create_directories(folder_), folder_ / "prefs.json")) {
        engine::setPrefs(&store_);
        game::SetContentRoot(std::filesystem::path(DEEPLINE_CONTENT_DIR));
        game::LocalizationManager::tablesFolder = std::filesystem::path(DEEPLINE_CONTENT_DIR) / "localization";
        game_.Boot();
        while (!manager() || manager()->completedLevelStartups() < 1) engine_.runFrame(0.02);
    }
    ~StartedGame() {
        engine::setPrefs(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would share the folder, and whichever was destroyed first would delete it under the
    // other.
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    game::GameManager* manager() const { return game::GameManager::Instance(); }
    // The first lake's own fish, topped up to `count` of its kinds.
    void FillLake(std::size_t count) {
        game::FishSpawner& spawner = *manager()->fishSpawner;
        // Kinds are taken in turn: with three, i = 3 starts again at the first. The empty test
        // also keeps the modulo from dividing by zero.
        for (std::size_t i = 0; spawner.fishes.size() < count && !spawner.fishesRange.empty(); ++i) {
            spawner.CreateNewFish(spawner.fishesRange[i % spawner.fishesRange.size()], 1, 20, 300);
        }
    }
    engine::Engine& engine() { return engine_; }
    engine::StoreWriter& writer() { return writer_; }

private:
    // Must stay above store_, whose initialiser creates this folder and then builds a path in it.
    std::filesystem::path folder_;
    engine::PreferenceStore store_;
    // A fixed seed and a clock starting at zero keep runs comparable.
    engine::Engine engine_{{1, std::make_unique<engine::VirtualWallClock>(0)}};
    engine::StoreWriter writer_{engine_, store_};
    engine::Automation automation_;
    game::Game game_{engine_, automation_, {"en", "ready", {}}};
};
