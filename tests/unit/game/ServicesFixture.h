#pragma once

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreWriter.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/AndroidSDK.h"
#include "game/services/ServiceObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace game::testing {

// An engine whose wall clock is virtual, starting at `unixSeconds` and moving with the frames.
inline engine::EngineConfig VirtualWallClockAt(std::int64_t unixSeconds) {
    engine::EngineConfig config;
    config.wallClock = std::make_unique<engine::VirtualWallClock>(unixSeconds * engine::Clock::kNanosPerSecond);
    return config;
}

inline std::filesystem::path ShippedTables() { return std::filesystem::path(DEEPLINE_CONTENT_DIR) / "localization"; }

// A fresh data folder with its own preference store and its writer, an engine, and the
// game-wide service objects of "Initial" once Build() is called. Class-wide settings go back
// to their start.
class ServicesFixture : public ::testing::Test {
protected:
    explicit ServicesFixture(engine::EngineConfig config = {})
        : folder_(std::filesystem::temp_directory_path() /
                  ("deepline-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          store(folder_ / "prefs.json"),
          engine(std::move(config)) {
        std::filesystem::create_directories(folder_);
        engine::setPrefs(&store);
        AnalyticsSdk::shared().reset();
        AndroidSDK::systemLanguage = "en";
        LocalizationManager::tablesFolder = ShippedTables();
        LocalizationManager::activeLanguage = Languages::English;
    }
    ~ServicesFixture() override {
        engine::setPrefs(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    void Build() {
        engine.scenes().registerScene("Services", [](engine::Engine& e) { BuildServiceObjects(e.world()); });
        engine.scenes().loadNow("Services", engine::LoadMode::Single);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.02);
    }
    // What a later run would find on disk once this frame's changes are written.
    engine::PreferenceStore Reloaded() {
        writer.flush();
        engine::PreferenceStore disk(store.file());
        disk.load();
        return disk;
    }
    const std::filesystem::path& folder() const { return folder_; }

    std::filesystem::path folder_;
    engine::PreferenceStore store;
    engine::Engine engine;
    engine::StoreWriter writer{engine, store};
};

} // namespace game::testing
