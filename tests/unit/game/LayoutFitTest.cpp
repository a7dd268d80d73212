#include "InterfaceFixture.h"
#include "ShippedCatalog.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/InfoUI.h"
#include "game/screens/ShopUI.h"
#include "game/screens/ShopsItemUI.h"
#include "game/ui/GamePlayUI.h"
#include "game/ui/Settings.h"

#include <string>
#include <vector>

namespace game {
namespace {

using testing::InterfaceFixture;

class LayoutFitTest : private testing::ShippedCatalog, public InterfaceFixture {
protected:
    // Every text on screen fits its box at a legible size, and no box runs off the screen.
    void ExpectEverythingFits(const std::string& where) {
        ui.rebuildAll();
        const glm::vec2 screen = ui.screenSize();
        int checked = 0;
        for (const engine::ui::Canvas* canvas : ui.canvases()) {
            for (const engine::ui::VisibleText& shown : canvas->visibleTexts()) {
                engine::ui::Text& text = *shown.text;
                const auto* rect = text.object().getComponent<engine::ui::RectTransform>();
                const engine::ui::TextLayoutResult& layout = text.layout(rect->rect().size);
                const std::string what = where + ": " + text.object().path() + " \"" + text.displayedText() + "\"";
                EXPECT_TRUE(layout.fits) << what;
                EXPECT_GE(text.bestFit ? text.shownFontSize() : text.fontSize, 18.0f) << what;
                EXPECT_GE(shown.screenBounds.min.x, -0.5f) << what;
                EXPECT_GE(shown.screenBounds.min.y, -0.5f) << what;
                EXPECT_LE(shown.screenBounds.min.x + shown.screenBounds.size.x, screen.x + 0.5f) << what;
                EXPECT_LE(shown.screenBounds.min.y + shown.screenBounds.size.y, screen.y + 0.5f) << what;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0) << where;
    }

    // The economy screens: the pocket with the starting catch, the guide, every shop tab with
    // the detail panel, the upgrade panel and the lakes.
    void ExpectScreensFit(const std::string& where) {
        const std::pair<EquipViewTypes, const char*> plain[] = {
            {EquipViewTypes::FishingPond, "pocket"}, {EquipViewTypes::FishInfo, "guide"}, {EquipViewTypes::Upgrade, "upgrade"}, {EquipViewTypes::Lakes, "lakes"}};
        for (const auto& [type, name] : plain) {
            Views().ShowView(type);
            ExpectEverythingFits(where + " " + name);
            Views().HideView(type);
        }
        auto& shop = *dynamic_cast<ShopUI*>(Views().Find(EquipViewTypes::Shop));
        Views().ShowView(EquipViewTypes::Shop);
        for (const ShopUI::Tab& tab : shop.categoriesDict) {
            shop.ChangeCategory(tab.first);
            ExpectEverythingFits(where + " shop tab " + std::to_string(static_cast<int>(tab.first)));
        }
        ASSERT_FALSE(shop._shopItemUis.empty());
        shop._shopItemUis.back()->ShowInfo();
        ExpectEverythingFits(where + " shop detail");
        Views().HideView(EquipViewTypes::Shop);
    }
};

TEST_F(LayoutFitTest, EveryScreenAndPopupFitsInEveryLanguageOnWideAndTallPhones) {
    GamePlayUI& hud = *Manager().GamePlayUi;
    auto& settings = *dynamic_cast<Settings*>(Views().Find(EquipViewTypes::Settings));
    const LocalizationManager& strings = *LocalizationManager::Instance();
    for (const glm::vec2 size : {glm::vec2(1920, 1080), glm::vec2(2400, 1080), glm::vec2(1280, 720)}) {
        ui.setScreen(size);
        for (int i = 0; i < kLanguageCount; ++i) {
            const auto language = static_cast<Languages>(i);
            settings.btnLANGUAGE(language);
            Frames(10);
            const std::string where = std::string(LanguageName(language)) + " " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
            hud.HideGamePlayUI(false);
            hud.ShowLeftMenu();
            Seconds(0.3);
            ExpectEverythingFits(where + " HUD");
            Views().ShowView(EquipViewTypes::Menu);
            ExpectEverythingFits(where + " menu");
            Views().HideView(EquipViewTypes::Menu);
            Views().ShowView(EquipViewTypes::Settings);
            ExpectEverythingFits(where + " settings");
            Views().HideView(EquipViewTypes::Settings);
            ExpectScreensFit(where);
            Popups().Add(PopupManager::Build(PopupType::Simple)
                             .AddTitle(strings.GetLocalizedValue("Save unreadable"))
                             .AddBody(strings.GetLocalizedValue("Save unreadable desc"))
                             .AddButton(strings.GetLocalizedValue("Buy"), {})
                             .AddButton(strings.GetLocalizedValue("Cancel"), {}));
            Popups().Add(PopupManager::Build(PopupType::MiddleTip).AddTitle(strings.GetLocalizedValue("Buy a new harpoon arrow to continue your hunt")));
            Seconds(1.2);
            ExpectEverythingFits(where + " popup");
            Popups().Close(PopupType::Simple);
            Popups().Add(PopupManager::Build(PopupType::LoadingPopup)
                             .AddTitle(strings.GetLocalizedValue("Please wait"))
                             .AddBody(strings.GetLocalizedValue("Data loading in progress")));
            Popups().Add(PopupManager::Build(PopupType::Congratulation).AddTitle(strings.GetLocalizedValue("Coralgrouper")).AddBody("12.5 lb."));
            Seconds(1.2);
            ExpectEverythingFits(where + " loading");
            Popups().Close(PopupType::LoadingPopup);
            Seconds(6);
        }
    }
}

} // namespace
} // namespace game
