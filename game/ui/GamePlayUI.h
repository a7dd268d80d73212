#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/views/iSimpleView.h"

#include <functional>
#include <vector>

namespace game {

// The diving HUD: task line, top panel, oxygen bar, rise and sink buttons, and the side
// menu whose buttons open the other screens.
class GamePlayUI final : public iSimpleView {
public:
    engine::Handle<engine::Object> content;
    engine::Handle<engine::ui::RectTransform> rectTransform; // the side menu
    engine::Handle<engine::Object> quest, topPanel1, oxygen, btnGetUp, btnGetDown;
    engine::Handle<engine::Object> btnInAppShop, mainMenuBtnInApp;
    // The oxygen bar's fill and percentage, which the diver's air drives.
    engine::Handle<engine::ui::Image> oxygenFill;
    engine::Handle<engine::ui::Text> oxygenText;
    float startPos = 0.0f; // the side menu's open x
    float initPos = -550.0f; // how far the closed menu sits from it
    float fadeTime = 0.2f;

    // A button that opens a screen: shown only while the registry has a view of its kind,
    // so buttons of screens not in the game yet are hidden, not dead.
    struct ViewButton {
        engine::Handle<engine::Object> button;
        EquipViewTypes view;
    };
    std::vector<ViewButton> viewButtons;

    void Init(UIView& uiView) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::GamePlay; }

    void ShowLeftMenu();
    void CloseLeftMenu();
    void ShowMenu() { ShowUiView(EquipViewTypes::Menu); }
    void ShowShop() { ShowUiView(EquipViewTypes::Shop); }
    void ShowFishingPond() { ShowUiView(EquipViewTypes::FishingPond); }
    void ShowSettings() { ShowUiView(EquipViewTypes::Settings); }
    // Starts a tournament through the hook the tournament installs; nothing without one.
    void ShowTournament();
    std::function<void()> startTournament;
    void ShowLakes() { ShowUiView(EquipViewTypes::Lakes); }
    void ShowInAppShop() { ShowUiView(EquipViewTypes::InAppShop); }
    void ShowLuckySpin() { ShowUiView(EquipViewTypes::LuckySpin); }
    // Opens a screen through the registry and closes the side menu.
    void ShowUiView(EquipViewTypes type);
    void ShowResults();
    void ShowFishInfo();
    void StartGame(bool isLakesPressed);
    void onExit();
    void HideGamePlayUI(bool hide);

private:
    engine::Handle<UIView> uiView_;
    bool restCaptured_ = false;
};

} // namespace game
