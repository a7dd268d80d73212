#include "game/flow/FlowScenes.h"

#include "engine/core/Engine.h"
#include "game/boot/GameBootstrapper.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/PreloaderUI.h"
#include "game/flow/SceneLoader.h"
#include "game/services/ServiceObjects.h"
#include "game/controls/TouchControlsBuilder.h"
#include "game/player/PlayerBuilder.h"
#include "game/world/LakeScenery.h"

namespace game {

namespace {

using engine::Engine;
using engine::Object;

void BuildPreloader(engine::World& world) {
    Object* root = world.create("Preloader");
    auto* loader = root->addComponent<SceneLoader>();

    // The loading screen is up only while a level scene loads.
    Object* screen = world.create("Loading Screen", root);
    screen->setActive(false);
    Object* fill = world.create("Progress Fill", screen);
    auto* fillRect = fill->addComponent<engine::ui::RectTransform>();
    fillRect->anchoredPosition = {PreloaderBarFillAt(0).x, -380.0f};
    fillRect->sizeDelta = {PreloaderBarFillAt(0).width, 36.0f};
    loader->content = screen;
    loader->progressFill = fillRect;
}

void BuildPreloaderView(engine::World& world) {
    Object* root = world.create("Preloader View");
    auto* view = root->addComponent<PreloaderUI>();
    Object* content = world.create("Content", root);
    Object* bar = world.create("Progress", content);
    auto* image = bar->addComponent<engine::ui::Image>();
    image->fillAmount = 0;
    view->content = content;
    view->progress = image;
}

void BuildInitial(Engine& engine) {
    engine::World& world = engine.world();
    BuildServiceObjects(world);
    auto* manager = world.create("GameManager")->addComponent<GameManager>();
    engine::Object* equipment = world.create("EquipmentSystem");
    equipment->addComponent<EnvObjectManager>();
    equipment->addComponent<EquipmentSystem>();
    BuildPreloader(world);
    BuildPreloaderView(world);
    BuildLakeScenery(world);
    BuildPlayer(world, *manager);
    BuildTouchControls(world, *manager);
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
