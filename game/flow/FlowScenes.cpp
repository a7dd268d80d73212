#include "game/flow/FlowScenes.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/boot/GameBootstrapper.h"
#include "game/equipment/BrokeEquipment.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/world/FishModels.h"
#include "game/world/FishSpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDebugTargets.h"
#include "game/flow/PreloaderUI.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/TutorialEvents.h"
#include "game/icons/ItemIcons.h"
#include "game/icons/PersonIcons.h"
#include "game/services/ServiceObjects.h"
#include "game/ui/GamePlayUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/views/UIView.h"
#include "game/ui/InterfaceScene.h"
#include "game/ui/PopupManager.h"
#include "game/ui/QuestLayout.h"
#include "game/player/TouchControlsBuilder.h"
#include "game/player/UICanvasControllerInput.h"
#include "game/player/PlayerBuilder.h"
#include "game/rivals/RivalsBuilder.h"
#include "game/sound/SoundManager.h"
#include "game/spearfishing/HelpViewBuilder.h"
#include "game/spearfishing/Shooting.h"
#include "game/spearfishing/SpeargunBuilder.h"
#include "game/world/LakeScenery.h"
#include "game/world/Level.h"
#include "game/world/TerrainRearranger.h"
#include "game/world/LevelSteps.h"

namespace game {

namespace {

using engine::Engine;
using engine::Object;

// The loading screen and the start-up progress sit above every game canvas, the start-up
// view the highest: both stop touches reaching the game while they are up.
constexpr int kLoadingScreenSortingOrder = 900;
constexpr int kPreloaderViewSortingOrder = 910;
const glm::vec4 kVeil{0.02f, 0.07f, 0.11f, 0.75f};
const glm::vec4 kTrack{0.0f, 0.0f, 0.0f, 0.45f};
const glm::vec4 kBarColor{0.13f, 0.64f, 0.82f, 1.0f};

engine::ui::Image* AddImage(engine::World& world, const std::string& name, Object* parent, glm::vec2 position, glm::vec2 size,
                            const std::string& sprite, glm::vec4 color) {
    Object* o = world.create(name, parent);
    auto* rect = o->addComponent<engine::ui::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* image = o->addComponent<engine::ui::Image>();
    image->sprite = sprite;
    image->type = engine::ui::ImageType::Sliced;
    image->color = color;
    return image;
}

// A screen-wide dark veil on its own canvas: the screen's content goes under the veil.
Object* AddVeiledScreen(engine::World& world, const std::string& name, Object* root, int sortingOrder) {
    root->addComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
    Object* screen = world.create(name, root);
    auto* rect = screen->addComponent<engine::ui::RectTransform>();
    rect->stretchToParent();
    screen->addComponent<engine::ui::Image>()->color = kVeil;
    return screen;
}

void BuildPreloader(engine::World& world) {
    Object* root = world.create("Preloader");
    auto* loader = root->addComponent<SceneLoader>();

    // The loading screen is up only while a level scene loads. The fill keeps its left end
    // inside the track while the loader moves and widens it.
    Object* screen = AddVeiledScreen(world, "Loading Screen", root, kLoadingScreenSortingOrder);
    screen->setActive(false);
    constexpr float kBarY = -380.0f;
    constexpr float kBarHeight = 36.0f;
    constexpr float kTrackMargin = 8.0f;
    const PreloaderBarFill empty = PreloaderBarFillAt(0);
    const PreloaderBarFill full = PreloaderBarFillAt(1);
    AddImage(world, "Progress Track", screen, {full.x, kBarY}, {full.width + 2 * kTrackMargin, kBarHeight + 2 * kTrackMargin}, "panel", kTrack);
    engine::ui::Image* fill = AddImage(world, "Progress Fill", screen, {empty.x, kBarY}, {empty.width, kBarHeight}, "panel", kBarColor);
    loader->content = screen;
    loader->progressFill = fill->object().getComponent<engine::ui::RectTransform>();
}

void BuildPreloaderView(engine::World& world) {
    Object* root = world.create("Preloader View");
    auto* view = root->addComponent<PreloaderUI>();
    Object* content = AddVeiledScreen(world, "Content", root, kPreloaderViewSortingOrder);
    // The bar's picture is a pill of the bar's own shape, so filling it from the left keeps
    // its round ends round.
    const glm::vec2 barSize{800.0f, 40.0f};
    AddImage(world, "Progress Track", content, {0, -380}, barSize + glm::vec2(16.0f), "panel", kTrack);
    engine::ui::Image* image = AddImage(world, "Progress", content, {0, -380}, barSize, "bar", kBarColor);
    image->type = engine::ui::ImageType::Filled;
    image->fillMethod = engine::ui::FillMethod::Horizontal;
    image->fillAmount = 0;
    view->content = content;
    view->progress = image;
}

// The equipment system learns the level scene from the preloader and queues its loading popup
// through the hub; the fish bodies and item pictures it hands its catalog to live in their
// own folders.
void WireEquipment(EquipmentSystem& system, Engine& engine) {
    system.currentScene = [] {
        const SceneLoader* loader = SceneLoader::Instance();
        return loader ? loader->currScene : SceneNames::None;
    };
    system.popups = []() -> PopupManager* {
        GameManager* manager = GameManager::Instance();
        return manager ? manager->popupManager.get() : nullptr;
    };
    system.registerCatalogTemplates = [&engine](const EquipmentCatalog& catalog) {
        RegisterFishTemplates(engine.templates(), catalog);
        if (auto* ui = engine::ui::UiModule::current()) {
            AddItemIcons(ui->sprites(), catalog);
            AddPersonIcons(ui->sprites(), catalog);
        }
    };
}

void BuildInitial(Engine& engine) {
    engine::World& world = engine.world();
    // First, so that everything built after it can play sounds from its start.
    world.create(SoundManager::kObjectName)->addComponent<SoundManager>();
    BuildServiceObjects(world);
    auto* manager = world.create("GameManager")->addComponent<GameManager>();
    manager->fishSpawner = world.create("FishSpawner")->addComponent<FishSpawner>();
    world.create("LevelSteps")->addComponent<LevelSteps>();
    world.create("BrokeEquipment")->addComponent<BrokeEquipment>()->Listen(Shooting::GetFish);
    engine::Object* equipment = world.create("EquipmentSystem");
    equipment->addComponent<EnvObjectManager>();
    WireEquipment(*equipment->addComponent<EquipmentSystem>(), engine);
    BuildInterface(world, *manager);
    // The economy screens join the registry after the HUD, menu and settings.
    if (manager->UiView) BuildScreens(world, manager->UiView->object());
    if (manager->UiView) BuildQuestView(world, manager->UiView->object());
    BuildTutorial(world, *manager);
    BuildPreloader(world);
    BuildPreloaderView(world);
    BuildLakeScenery(world);
    // The lake carries its own loader, which tints its two water surfaces.
    manager->Level = world.findComponent<Level>(true);
    manager->TerrainRearranger = world.findComponent<TerrainRearranger>(true);
    BuildPlayer(world, *manager);
    // The scenery round the diver and the boat's ride follow him from the start.
    AttachLakeToDiver(world, *manager);
    BuildTouchControls(world, *manager);
    BuildSpeargun(world, *manager);
    BuildRivals(world, *manager);
    BuildHelpView(world, *manager);
    BuildDebugTools(world);
    // The HUD's rise and sink buttons are the touch controls' own, so the first-start
    // hiding reaches the buttons the player actually presses.
    if (auto* hud = world.findComponent<GamePlayUI>(true); hud && manager->_UiCanvasControllerInput) {
        hud->btnGetUp = manager->_UiCanvasControllerInput->moveUp;
        hud->btnGetDown = manager->_UiCanvasControllerInput->moveDown;
    }
}

} // namespace

void RegisterFlowScenes(Engine& engine) {
    engine.scenes().registerScene("Boot", [](Engine& e) {
        e.world().create("GameBootstrapper")->addComponent<CodeBase::Infrastructure::GameBootstrapper>();
    });
    engine.scenes().registerScene("Initial", BuildInitial);
    for (int i = 0; i < static_cast<int>(SceneNames::None); ++i) {
        const std::string name = SceneName(static_cast<SceneNames>(i));
        engine.scenes().registerScene(name, [name](Engine& e) { e.world().create(name); });
    }
}

} // namespace game
