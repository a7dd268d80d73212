/*
 * Boots the game with its interface and tweens in an engine without a window, then offers short
 * ways to step frames, reach the managers and search the sent events and the log. The constructor
 * first resets the static and shared state that earlier tests may have changed, and only then
 * loads the Boot scene, which reads it.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiModule.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/AndroidSDK.h"
#include "game/ui/PopupManager.h"
#include "game/views/UIView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace game::testing {

// The whole game booted headless with its interface and tweens, up to the end of the first
// level start-up.
class InterfaceFixture : public ::testing::Test {
protected:
    InterfaceFixture() : engine(VirtualClockConfig()), ui(engine, DEEPLINE_CONTENT_DIR), tweens(engine) {
        LocalizationManager::tablesFolder = std::filesystem::path(DEEPLINE_CONTENT_DIR) / "localization";
        LocalizationManager::activeLanguage = Languages::English;
        AndroidSDK::systemLanguage = "en";
        AnalyticsSdk::shared().reset();
        engine::Log::clear();
        RegisterFlowScenes(engine);
        engine.scenes().loadNow("Boot", engine::LoadMode::Single);
        Frames(10);
    }

    // The wall clock moves with the frames, as in headless runs.
    static engine::EngineConfig VirtualClockConfig() {
        engine::EngineConfig config;
        // A fixed starting time makes anything that depends on the wall clock come out the same on
        // each run.
        config.wallClock = std::make_unique<engine::VirtualWallClock>(1'700'000'000'000'000'000);
        return config;
    }
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Rounds to the nearest frame of 0.02 s, so 1.2 s is 60 frames.
    void Seconds(double s) { Frames(static_cast<int>(s / 0.02 + 0.5)); }

    // These three rely on the instance created during the boot, so they can be used from the end
    // of the constructor on.
    GameManager& Manager() { return *GameManager::Instance(); }
    UIView& Views() { return *Manager().UiView; }
    PopupManager& Popups() { return *Manager().popupManager; }

    static int EventsNamed(const std::string& name) {
        const auto& sent = AnalyticsSdk::shared().recent();
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const auto& e) { return e.name == name; }));
    }
    static bool Logged(const std::string& part) {
        const auto lines = engine::Log::recent();
        return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text.find(part) != std::string::npos; });
    }

    // The engine is declared first because the two modules below are built on it. Members are
    // destroyed in reverse order, so it also outlives them.
    engine::Engine engine;
    engine::ui::UiModule ui;
    engine::tween::TweenManager tweens;
};

} // namespace game::testing
