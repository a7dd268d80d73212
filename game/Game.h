#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/progress/DebugActions.h"
#include "game/services/LaunchOptions.h"

#include <filesystem>
#include <string>

namespace engine {
class Automation;
class Engine;
} // namespace engine

namespace game {

// The game as the application sees it: registers scenes and automation state, then boots.
class Game {
public:
    Game(engine::Engine& engine, engine::Automation& automation, LaunchOptions options);

    // Opens the boot scene, whose bootstrapper starts everything else.
    void Boot();
    const LaunchOptions& options() const { return options_; }
    // The first level start-up has finished: the game shows what a player would see.
    bool LevelStartupCompleted() const;

private:
    void AddState(engine::Automation& automation);
    void AddDebugActions();
    void AddSoundDebugActions();

    engine::Engine& engine_;
    LaunchOptions options_;
    DebugActions debugActions_;
    engine::Handle<engine::Object> demoCanvas_; // shown by `debug demo-canvas on`
};

} // namespace game
