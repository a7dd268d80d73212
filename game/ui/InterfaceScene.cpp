/*
 * Creates the two root canvases of the interface, puts the view registry on one and the popup
 * queue on the other, and stores both in the game manager. The views come first because the popup
 * manager subscribes to them. Sorting order 10 against 0 draws the popups on top.
 */
#include "game/ui/InterfaceScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiModule.h"
#include "game/flow/GameManager.h"
#include "game/ui/FlagSprites.h"
#include "game/ui/HudLayout.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupsLayout.h"
#include "game/ui/ServiceNoticePopups.h"
#include "game/views/UIView.h"

namespace game {

engine::Object* SafeCanvas(engine::World& world, const char* name, int sortingOrder) {
    engine::Object* root = world.create(name);
    root->addComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
    world.markPersistent(root);
    engine::Object* safe = world.create("Safe Area", root);
    safe->addComponent<engine::ui::RectTransform>()->stretchToParent();
    safe->addComponent<engine::ui::SafeAreaFitter>();
    // The child is returned rather than the root, so what callers attach and build beneath it
    // stays inside the fitted area.
    return safe;
}

void BuildInterface(engine::World& world, GameManager& manager) {
    if (auto* ui = engine::ui::UiModule::current()) AddFlagSprites(ui->sprites());
    auto* views = SafeCanvas(world, "Interface", 0)->addComponent<UIView>();
    BuildGamePlayView(world, *views);
    BuildMenuView(world, *views);
    BuildSettingsView(world, *views);
    manager.UiView = views;

    auto* popups = SafeCanvas(world, "Popups", 10)->addComponent<PopupManager>();
    BuildPopups(world, *popups);
    popups->FollowViews(*views);
    popups->object().addComponent<ServiceNoticePopups>();
    manager.popupManager = popups;
}

} // namespace game
