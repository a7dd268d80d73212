#include "game/Game.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Automation.h"
#include "engine/store/JsonValue.h"
#include "game/boot/GameBootstrapper.h"
#include "game/equipment/EquipmentStateJson.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "game/player/PlayerCommands.h"
#include "game/player/PlayerStateJson.h"
#include "game/services/ServicesSetup.h"
#include "game/world/LakeScenery.h"

namespace game {

using json = nlohmann::ordered_json;

Game::Game(engine::Engine& engine, engine::Automation& automation, LaunchOptions options)
    : engine_(engine), options_(std::move(options)) {
    ConfigureServices(options_);
    RegisterFlowScenes(engine_);
    AddState(automation);
    AddServicesState(automation);
    AddEquipmentState(automation);
    AddPlayerState(automation);
    AddPlayerCommands(automation);
    AddDebugActions();
    AddServicesDebugActions(debugActions_);
    debugActions_.Install(automation);
}

void Game::Boot() { engine_.scenes().loadNow("Boot", engine::LoadMode::Single); }

bool Game::LevelStartupCompleted() const {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->completedLevelStartups() >= 1;
}

void Game::AddState(engine::Automation& automation) {
    automation.addState("gameState", [this]() -> json {
        auto* boot = engine_.world().findComponent<CodeBase::Infrastructure::GameBootstrapper>(true);
        return boot && boot->StateMachine ? json(boot->StateMachine->ActiveStateName()) : json();
    });
    automation.addState("paused", []() -> json {
        const GameManager* manager = GameManager::Instance();
        return manager ? json(manager->isPaused) : json();
    });
    automation.addState("preloader", []() -> json {
        const SceneLoader* loader = SceneLoader::Instance();
        if (!loader) return json();
        const GameManager* manager = GameManager::Instance();
        json out;
        out["currScene"] = SceneName(loader->currScene);
        out["isLoading"] = loader->isLoading;
        out["loadingProgress"] = engine::JsonValue::shortestDouble(loader->loadingProgress);
        if (loader->progressFill) {
            out["barX"] = engine::JsonValue::shortestDouble(loader->progressFill->anchoredPosition.x);
            out["barWidth"] = engine::JsonValue::shortestDouble(loader->progressFill->sizeDelta.x);
        }
        out["levelStartups"] = manager ? manager->completedLevelStartups() : 0;
        out["levelStartupRunning"] = loader->levelStartupRunning();
        return out;
    });
}

void Game::AddDebugActions() {
    debugActions_.Add("load-level", "NAME [force]", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "force")) return "takes a scene name";
        const auto scene = SceneNamesFromName(args[0]);
        if (!scene) return "no level scene named \"" + args[0] + "\"";
        SceneLoader* loader = SceneLoader::Instance();
        if (!loader) return "the preloader is not running";
        loader->LoadLevel(*scene, args.size() == 2);
        return std::nullopt;
    });
    AddLakeDebugActions(debugActions_);
    AddPlayerDebugActions(debugActions_);
    debugActions_.Add("sound", "PATH", [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        auto* audio = engine::audio::AudioSystem::current();
        if (args.size() != 1) return "takes a clip path";
        if (!audio) return "there is no audio";
        engine::Object* speaker = engine_.world().create("Debug Sound");
        auto* source = speaker->addComponent<engine::audio::AudioSource>();
        source->clip = audio->clip(args[0]);
        source->play();
        engine_.world().destroyAfter(speaker, source->clip->length() + 0.1);
        return std::nullopt;
    });
}

} // namespace game
