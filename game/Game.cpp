/*
 * Wires the game to the automation interface and then boots it. The constructor sets up the
 * services, registers the flow scenes and adds named state getters and debug actions; Boot, called
 * afterwards, opens the first scene. Getters and actions run later, on request, so they look up
 * GameManager, SceneLoader and the other singletons at each call instead of keeping them. Where
 * one is missing, a getter that needs it gives null and an action returns a message without
 * acting.
 */
#include "game/Game.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/automation/Automation.h"
#include "engine/store/JsonValue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DemoCanvas.h"
#include "game/boot/GameBootstrapper.h"
#include "game/equipment/EquipmentStateJson.h"
#include "game/world/FishStateJson.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "game/player/PlayerCommands.h"
#include "game/player/PlayerStateJson.h"
#include "game/progress/DebugToolsActions.h"
#include "game/progress/tutorial/TutorialStateJson.h"
#include "game/rivals/RivalsStateJson.h"
#include "game/screens/ScreensStateJson.h"
#include "game/services/ServicesSetup.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundManagerState.h"
#include "game/spearfishing/HarpoonStateJson.h"
#include "game/ui/PopupManager.h"
#include "game/views/UIView.h"
#include "game/world/LakeScenery.h"
#include "game/world/WorldStateJson.h"

namespace game {

using json = nlohmann::ordered_json;

namespace {
constexpr int kDemoCanvasSortingOrder = 1000; // above every game canvas
} // namespace

// debugActions_ is filled by several calls, some inside AddDebugActions and some here, and is
// installed last, when the list is complete.
Game::Game(engine::Engine& engine, engine::Automation& automation, LaunchOptions options)
    : engine_(engine), options_(std::move(options)) {
    ConfigureServices(options_);
    RegisterFlowScenes(engine_);
    AddState(automation);
    AddServicesState(automation);
    AddEquipmentState(automation);
    AddPlayerState(automation);
    AddPlayerCommands(automation);
    AddHarpoonState(automation);
    AddRivalsState(automation);
    AddTutorialState(automation);
    AddScreensState(automation);
    AddDebugActions();
    AddServicesDebugActions(debugActions_);
    AddDebugToolsActions(debugActions_);
    AddDebugToolsState(automation);
    debugActions_.Install(automation);
}

void Game::Boot() { engine_.scenes().loadNow("Boot", engine::LoadMode::Single); }

// Counts finished start-ups, so one still running does not make this true, and without a
// GameManager the answer is false.
bool Game::LevelStartupCompleted() const {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->completedLevelStartups() >= 1;
}

// Null means that the part asked about does not exist, which differs from an empty value: "views"
// is null without a view manager but an empty list when no view is open. The lambdas outlive this
// call, so the one that needs the engine captures this, and the Game must live as long as it can
// be asked.
void Game::AddState(engine::Automation& automation) {
    automation.addState("gameState", [this]() -> json {
        auto* boot = engine_.world().findComponent<CodeBase::Infrastructure::GameBootstrapper>(true);
        return boot && boot->StateMachine ? json(boot->StateMachine->ActiveStateName()) : json();
    });
    automation.addState("paused", []() -> json {
        const GameManager* manager = GameManager::Instance();
        return manager ? json(manager->isPaused) : json();
    });
    automation.addState("views", []() -> json {
        const GameManager* manager = GameManager::Instance();
        if (!manager || !manager->UiView) return json();
        json open = json::array();
        for (EquipViewTypes type : manager->UiView->activeView) open.push_back(EquipViewTypesName(type));
        return open;
    });
    automation.addState("popups", []() -> json {
        const GameManager* manager = GameManager::Instance();
        if (!manager || !manager->popupManager) return json();
        const PopupManager& popups = *manager->popupManager;
        json out;
        // Set first so that the key is present, as null, when no popup is showing. With nothing
        // shown or waiting the answer is a null "current" and an empty "queued".
        out["current"] = json();
        if (const auto& current = popups.Current()) {
            json buttons = json::array();
            for (const ButtonAction& button : current->ButtonsActions) buttons.push_back({{"name", button.Name()}, {"active", button.isActive()}});
            out["current"] = {{"kind", PopupTypeName(current->PopupType)}, {"title", current->Title}, {"body", current->Body}, {"buttons", buttons}};
        }
        json queued = json::array();
        // Waiting popups are listed by kind only; title, body and buttons are given just for the
        // current one.
        for (const PopUpInfo& info : popups._popUpQueue) queued.push_back(PopupTypeName(info.PopupType));
        out["queued"] = queued;
        return out;
    });
    automation.addState("fish", []() -> json {
        const GameManager* manager = GameManager::Instance();
        return manager && manager->fishSpawner ? FishStateJson(*manager->fishSpawner) : json();
    });
    automation.addState("world", []() -> json { return WorldStateJson(); });
    automation.addState("soundManager", SoundManagerState);
    automation.addState("preloader", []() -> json {
        const SceneLoader* loader = SceneLoader::Instance();
        if (!loader) return json();
        const GameManager* manager = GameManager::Instance();
        json out;
        out["currScene"] = SceneName(loader->currScene);
        out["isLoading"] = loader->isLoading;
        out["loadingProgress"] = engine::JsonValue::shortestDouble(loader->loadingProgress);
        // The two bar values are left out, not set to null, when there is no progress bar, so a
        // reader must check for the keys.
        if (loader->progressFill) {
            out["barX"] = engine::JsonValue::shortestDouble(loader->progressFill->anchoredPosition.x);
            out["barWidth"] = engine::JsonValue::shortestDouble(loader->progressFill->sizeDelta.x);
        }
        // A missing GameManager counts as 0 start-ups here, while a missing preloader has already
        // made the whole answer null.
        out["levelStartups"] = manager ? manager->completedLevelStartups() : 0;
        out["levelStartupRunning"] = loader->levelStartupRunning();
        return out;
    });
}

// An action returns nothing on success and otherwise a message saying why it did not run. The
// actions written here check their words and the systems they need before changing anything, so a
// refused call has no effect.
void Game::AddDebugActions() {
    debugActions_.Add("load-level", "NAME [force]", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        // A second word is accepted only when it is "force", so the word count alone decides the
        // flag passed to LoadLevel below.
        if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "force")) return "takes a scene name";
        const auto scene = SceneNamesFromName(args[0]);
        if (!scene) return "no level scene named \"" + args[0] + "\"";
        SceneLoader* loader = SceneLoader::Instance();
        if (!loader) return "the preloader is not running";
        loader->LoadLevel(*scene, args.size() == 2);
        return std::nullopt;
    });
    AddLakeDebugActions(debugActions_);
    // Every control and text of the interface over the game, to look at them in a real window.
    debugActions_.Add("demo-canvas", "on|off", [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "takes on or off";
        // "on" also removes a demo canvas that is already there, so two "on" calls in a row leave
        // one canvas, and "off" with none showing does nothing.
        if (demoCanvas_) engine_.world().destroy(demoCanvas_.get());
        demoCanvas_.reset();
        if (args[0] == "on") {
            demoCanvas_ = engine::ui::buildDemoCanvas(engine_.world());
            demoCanvas_->getComponent<engine::ui::Canvas>()->sortingOrder = kDemoCanvasSortingOrder;
        }
        return std::nullopt;
    });
    // A popup with one button per extra word; pressing one logs "popup button WORD".
    debugActions_.Add("popup", "KIND TITLE [BUTTON...]", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() < 2) return "takes a popup kind and a title";
        std::optional<PopupType> kind;
        // Finds the kind by comparing names, which relies on PopupType running from 0 without gaps
        // and on Confirm being its last value. A kind added after Confirm would not be found until
        // this bound is moved.
        for (int i = 0; i <= static_cast<int>(PopupType::Confirm); ++i) {
            if (PopupTypeName(static_cast<PopupType>(i)) == args[0]) kind = static_cast<PopupType>(i);
        }
        if (!kind) return "no popup kind named \"" + args[0] + "\"";
        GameManager* manager = GameManager::Instance();
        if (!manager || !manager->popupManager) return "the popups are not running";
        // The title serves as the body too: the words KIND Hello Yes No give a popup with Hello in
        // both places and the buttons Yes and No.
        PopUpInfo info = PopupManager::Build(*kind).AddTitle(args[1]).AddBody(args[1]);
        for (std::size_t i = 2; i < args.size(); ++i) {
            // The word is copied into the callback because the button is pressed after this call
            // has returned, when args may be gone.
            info.AddButton(args[i], [word = args[i]] { engine::Log::debug("popup button " + word); });
        }
        manager->popupManager->Add(std::move(info));
        return std::nullopt;
    });
    AddPlayerDebugActions(debugActions_);
    AddHarpoonDebugActions(debugActions_);
    AddRivalsDebugActions(debugActions_);
    debugActions_.Add("sound", "PATH", [this](const std::vector<std::string>& args) -> std::optional<std::string> {
        auto* audio = engine::audio::AudioSystem::current();
        if (args.size() != 1) return "takes a clip path";
        if (!audio) return "there is no audio";
        // Each call makes its own object to play from, so sounds can overlap and none needs
        // stopping by hand.
        engine::Object* speaker = engine_.world().create("Debug Sound");
        auto* source = speaker->addComponent<engine::audio::AudioSource>();
        // Routed before play, so the clip is in the sound group from its start.
        SoundManager::RouteToSoundGroup(*source);
        source->clip = audio->clip(args[0]);
        source->play();
        // The object outlasts its clip by 0.1 seconds, so a clip of 2 seconds keeps it for 2.1 and
        // the end is not cut off.
        engine_.world().destroyAfter(speaker, source->clip->length() + 0.1);
        return std::nullopt;
    });
    AddSoundDebugActions();
}

namespace {
// A title ("money") stands for its clip; anything else is taken as a clip name.
std::string ClipNamed(const std::string& name) {
    const auto title = SoundsTitlesFromName(name);
    return title ? SoundClipName(*title) : name;
}
} // namespace

// These actions go through SoundManager and need it running, unlike "sound" above, which plays a
// clip path from a source of its own and needs only the audio system.
void Game::AddSoundDebugActions() {
    debugActions_.Add("play", "NAME [ui]", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "ui")) return "takes a title or clip name and, for an interface sound, ui";
        if (!SoundManager::IsValid()) return "the sound manager is not running";
        const std::string clip = ClipNamed(args[0]);
        if (clip.empty()) return "the title \"" + args[0] + "\" has no clip";
        // Two words can only mean that the second is "ui", as checked above.
        if (args.size() == 2) SoundManager::PlaySoundUI(clip);
        else SoundManager::PlaySound(clip);
        return std::nullopt;
    });
    debugActions_.Add("music", "NAME", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() != 1) return "takes a music title or clip name";
        if (!SoundManager::IsValid()) return "the sound manager is not running";
        SoundManager::PlayMusic(ClipNamed(args[0]));
        return std::nullopt;
    });
    // What an advertisement does before it shows.
    debugActions_.Add("stop-sounds", "", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) return "takes nothing";
        SoundManager::StopAllPausableSounds();
        return std::nullopt;
    });
}

} // namespace game
