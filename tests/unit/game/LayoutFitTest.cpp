/*
 * Lays out the real interface at several screen sizes and in each language, and fails where a text
 * overflows its box, shrinks below a legible size or leaves the screen. The fixture's helpers open
 * a view, measure the texts visible at that moment and close it again, and the parameterised test
 * calls them in a fixed order for each language. Popups and sliding strips are given simulated
 * time to settle before they are measured. The player's record, the task list and the banner's
 * timers carry over from one language to the next, so the helpers set what they need each time.
 * Two further tests compare rectangles for overlap instead.
 */
#include "InterfaceFixture.h"
#include "ShippedCatalog.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/InAppItemUI.h"
#include "game/screens/InAppShop.h"
#include "game/screens/InfoUI.h"
#include "game/screens/LuckySpinView.h"
#include "game/screens/RewardedBanner.h"
#include "game/screens/ShopUI.h"
#include "game/screens/ShopsItemUI.h"
#include "game/player/PlayerHealth.h"
#include "game/services/PlatformSDKs.h"
#include "game/progress/PlayerInfo.h"
#include "game/ui/GamePlayUI.h"
#include "game/progress/tutorial/Tutorial.h"
#include "game/progress/tutorial/TutorialOnEquipChange.h"
#include "game/ui/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include <string>
#include <vector>

namespace game {
namespace {

using testing::InterfaceFixture;

// Bases are constructed in the order listed, so the shipped catalog is in place before the
// interface fixture is built and outlives it at the end.
class LayoutFitTest : private testing::ShippedCatalog, public InterfaceFixture {
protected:
    // Every text on screen fits its box at a legible size, and no box runs off the screen.
    void ExpectEverythingFits(const std::string& where) {
        // Language, view and text may have changed since the last frame, so the layout is brought
        // up to date before anything is measured.
        ui.rebuildAll();
        const glm::vec2 screen = ui.screenSize();
        int checked = 0;
        for (const engine::ui::Canvas* canvas : ui.canvases()) {
            for (const engine::ui::VisibleText& shown : canvas->visibleTexts()) {
                engine::ui::Text& text = *shown.text;
                const auto* rect = text.object().getComponent<engine::ui::RectTransform>();
                // The text is laid out against its own box, which is what the fit result refers
                // to; the screen edges are a separate check further down.
                const engine::ui::TextLayoutResult& layout = text.layout(rect->rect().size);
                const std::string what = where + ": " + text.object().path() + " \"" + text.displayedText() + "\"";
                EXPECT_TRUE(layout.fits) << what;
                // A best-fit text is judged by the size it was shrunk to, the others by their set
                // size. A best-fit text that only fits at 17 therefore fails here although its
                // layout fits.
                EXPECT_GE(text.bestFit ? text.shownFontSize() : text.fontSize, 18.0f) << what;
                // Half a pixel of slack absorbs rounding: on a screen 1920 wide a right edge at
                // 1920.4 passes and one at 1921 fails.
                EXPECT_GE(shown.screenBounds.min.x, -0.5f) << what;
                EXPECT_GE(shown.screenBounds.min.y, -0.5f) << what;
                EXPECT_LE(shown.screenBounds.min.x + shown.screenBounds.size.x, screen.x + 0.5f) << what;
                EXPECT_LE(shown.screenBounds.min.y + shown.screenBounds.size.y, screen.y + 0.5f) << what;
                ++checked;
            }
        }
        // If no text was visible the loops would pass without checking anything, so an empty
        // screen counts as a failure.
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
            // Hidden before the next view opens, so its texts are not measured again under another
            // screen's label.
            Views().HideView(type);
        }
        auto& shop = *dynamic_cast<ShopUI*>(Views().Find(EquipViewTypes::Shop));
        Views().ShowView(EquipViewTypes::Shop);
        for (const ShopUI::Tab& tab : shop.categoriesDict) {
            shop.ChangeCategory(tab.first);
            ExpectEverythingFits(where + " shop tab " + std::to_string(static_cast<int>(tab.first)));
        }
        // Keeps back() off an empty list. A failure returns from this helper only: the shop stays
        // open and the caller carries on with its next check.
        ASSERT_FALSE(shop._shopItemUis.empty());
        shop._shopItemUis.back()->ShowInfo();
        ExpectEverythingFits(where + " shop detail");
        Views().HideView(EquipViewTypes::Shop);
    }

    // The victory view with both claims, the wheel with its prize popup, and every page of
    // the gem shop with a purchase's confirmation.
    void ExpectRewardScreensFit(const std::string& where) {
        PlatformSDKs::Instance()->PlayerInfo->SetCurrentLevelCycle(2);
        Views().ShowView(EquipViewTypes::Victory);
        Seconds(0.6);
        ExpectEverythingFits(where + " victory");
        Views().HideView(EquipViewTypes::Victory);
        auto& wheel = *dynamic_cast<LuckySpinView*>(Views().Find(EquipViewTypes::LuckySpin));
        Views().ShowView(EquipViewTypes::LuckySpin);
        wheel.StartSpinAfterRewarded();
        wheel.StartSpinAfterRewarded(); // a second turn shows "2/8"
        // Waits out the whole spin and 1.5 seconds more, so the wheel and the prize popup are
        // measured together. The popup is closed separately afterwards, or its texts would be
        // counted again with the gem shop.
        Seconds(LuckySpinView::kSpinSeconds + 1.5);
        ExpectEverythingFits(where + " wheel and prize");
        Popups().Close(PopupType::Simple);
        Views().HideView(EquipViewTypes::LuckySpin);
        auto& shop = *dynamic_cast<InAppShop*>(Views().Find(EquipViewTypes::InAppShop));
        Views().ShowView(EquipViewTypes::InAppShop);
        for (int page = 0; page < 3; ++page) {
            shop.ShowPage(page);
            ExpectEverythingFits(where + " gem shop page " + std::to_string(page));
        }
        // The balance is raised before buying, so that a price in gems can be met.
        PlatformSDKs::Instance()->PlayerInfo->SetGems(10000);
        shop.BuyItem(shop.itemUis.back()->passport);
        Seconds(1.2);
        ExpectEverythingFits(where + " gem shop confirmation");
        Popups().Close(PopupType::Simple);
        Views().HideView(EquipViewTypes::InAppShop);
    }

    // The rewarded banner out with the biggest offer it makes (199 × 16).
    void ExpectBannerFits(const std::string& where) {
        RewardedBanner& banner = *engine.world().findComponent<RewardedBanner>(true);
        // Puts the banner in the state of one that is not out and was last shown before time zero,
        // so that the tick below can bring it out at once, in each language anew.
        banner.isRewardedShow = false;
        banner.lastRewardedShow = -1;
        banner.Tick(0);
        // Written after the tick, which brings the banner out, so that the widest amount is
        // measured: 199 × 16 = 3184.
        banner.moneyCount->text = "+3184";
        Seconds(1.2); // settled
        ExpectEverythingFits(where + " rewarded banner");
        banner.AddCoins();
        // A last show far in the future keeps the banner from coming out again during the checks
        // that follow, and the time below lets it leave the screen.
        banner.lastRewardedShow = 1e9;
        Seconds(1.2);
    }

    // The shipped tasks in the tutorial, the first claimed, the second to claim and the third
    // under way, so the quest screen shows a row in every state.
    void UseShippedTasks() {
        std::ifstream in(std::string(DEEPLINE_CONTENT_DIR) + "/tasks.json");
        const nlohmann::json list = nlohmann::json::parse(in);
        // Refers to the live list, so clearing and refilling it replaces the tasks the game itself
        // uses.
        std::vector<TutorialData>& tasks = Manager().Tutorial->TutorialDataList.TutorialTask;
        tasks.clear();
        for (const nlohmann::json& task : list["TutorialTask"]) tasks.push_back({task["name"], task["cnt"], task["rewarded"], "", ""});
        PlayerInfo& record = *PlatformSDKs::Instance()->PlayerInfo;
        // The first two tasks have their full count and differ only in the claimed flag; the third
        // stands at 1 and needs a larger target to count as under way. The file must hold at least
        // three tasks.
        record.SetTutorialStepsCount({{tasks[0].name, tasks[0].cnt, true}, {tasks[1].name, tasks[1].cnt, false}, {tasks[2].name, 1, false}});
    }
    // The strip with the task of the longest title in this language and a fish count.
    void ShowLongestTask() {
        const LocalizationManager& strings = *LocalizationManager::Instance();
        const std::vector<TutorialData>& tasks = Manager().Tutorial->TutorialDataList.TutorialTask;
        // Lengths are compared in bytes, so a Cyrillic letter counts as two; all the titles
        // compared belong to the same language.
        const auto longest = std::max_element(tasks.begin(), tasks.end(), [&strings](const TutorialData& a, const TutorialData& b) {
            return strings.GetLocalizedValue(a.name).size() < strings.GetLocalizedValue(b.name).size();
        });
        // Passes a pointer into the task list, so the list must not be empty and must not be
        // refilled while the strip may still use it. That is why the tasks are loaded first.
        Tutorial::tutorialStateChanged.raise(&*longest);
        TutorialOnEquipChange::GetFishCount.raise(12, 40);
        Seconds(1.1); // the strip has slid in
    }

    // An element's rectangle in screen pixels, shown and laid out.
    engine::ui::Rect OnScreen(const char* rootName, const char* child) {
        engine::Object* root = engine.world().find(rootName);
        // Non-fatal checks are used because the function returns a value, which the fatal ones do
        // not allow. A missing object is reported and yields an empty rectangle.
        EXPECT_NE(root, nullptr) << rootName;
        engine::Object* object = root ? root->findChild(child) : nullptr;
        EXPECT_NE(object, nullptr) << rootName << "/" << child;
        if (!object) return engine::ui::Rect{};
        // The element is left active afterwards. Controls that are hidden at the moment are thus
        // measured where they would appear.
        object->setActive(true);
        ui.rebuildAll();
        const auto* rect = object->getComponent<engine::ui::RectTransform>();
        // Canvas bounds are in canvas units and the root canvas's scale turns them into pixels: at
        // a scale of 1.5 a box 100 wide covers 150 pixels.
        const float scale = object->getComponentInParent<engine::ui::Canvas>()->rootCanvas().scaleFactor();
        const engine::ui::Rect bounds = rect->canvasBounds();
        return engine::ui::Rect{bounds.min * scale, bounds.size * scale};
    }
};

// A tip or warning sits clear of the aim (the crosshair, its lock ring and its button) and of
// the touch controls, on a 16:9 and a 20:9 phone.
TEST_F(LayoutFitTest, MiddleTipsLeaveTheAimAndTheTouchControlsFree) {
    for (const glm::vec2 size : {glm::vec2(1920, 1080), glm::vec2(2400, 1080)}) {
        SCOPED_TRACE(size.x);
        ui.setScreen(size);
        Popups().Add(PopupManager::Build(PopupType::MiddleTip).AddTitle(PlayerHealth::kRunningOutOfAir));
        Seconds(0.5); // fully open
        const engine::ui::Rect tip = OnScreen("Popups", "Safe Area/Middle Tip/Middle Tip Panel");
        // An empty rectangle would overlap nothing and let every check below pass.
        EXPECT_GT(tip.size.x, 0.0f);
        for (const char* aim : {"Crosshair Button", "Reloading", "Locked"}) {
            EXPECT_FALSE(tip.overlaps(OnScreen("Crosshair", aim))) << aim;
        }
        for (const char* control : {"Fire", "Rise", "Sink", "Joystick"}) {
            EXPECT_FALSE(tip.overlaps(OnScreen("Touch Controls", control))) << control;
        }
    }
}

// The title box of the message popups (one layout for all) stays clear of its ✕, so a title that fits its box never
// runs under the button.
TEST_F(LayoutFitTest, PopupTitlesLeaveTheCloseButtonFree) {
    // A long Russian title exercises the box; the check itself compares the title's whole box with
    // the button, not the letters drawn in it.
    Popups().Add(PopupManager::Build(PopupType::Simple).AddTitle("Недостаточно золота для покупки снаряжения"));
    Seconds(0.5); // fully open
    const engine::ui::Rect title = OnScreen("Popups", "Safe Area/Simple Popup/Simple Popup Panel/Title");
    const engine::ui::Rect close = OnScreen("Popups", "Safe Area/Simple Popup/Simple Popup Panel/Simple Popup Close");
    EXPECT_GT(title.size.x, 0.0f);
    EXPECT_FALSE(title.overlaps(close));
}

// One screen shape a test, so the shapes run side by side.
class LayoutFitOnPhoneTest : public LayoutFitTest, public ::testing::WithParamInterface<glm::vec2> {};

// One interface serves all the languages in turn, so whatever a pass opens has to be closed, or
// given time to go away, before the next pass begins.
TEST_P(LayoutFitOnPhoneTest, EveryScreenAndPopupFitsInEveryLanguage) {
    GamePlayUI& hud = *Manager().GamePlayUi;
    auto& settings = *dynamic_cast<Settings*>(Views().Find(EquipViewTypes::Settings));
    const LocalizationManager& strings = *LocalizationManager::Instance();
    const glm::vec2 size = GetParam();
    ui.setScreen(size);
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto language = static_cast<Languages>(i);
        settings.btnLANGUAGE(language);
        // A language switch loads its table over several frames, and texts read sooner could still
        // be in the previous language.
        Frames(10);
        const std::string where = std::string(LanguageName(language)) + " " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        hud.HideGamePlayUI(false);
        // The tasks have to be in place before the longest title is picked from them. Both steps
        // are repeated because a different task may have the longest title in each language.
        UseShippedTasks();
        ShowLongestTask();
        ExpectBannerFits(where);
        hud.ShowLeftMenu();
        Seconds(0.3);
        ExpectEverythingFits(where + " HUD");
        Views().ShowView(EquipViewTypes::Quest);
        ExpectEverythingFits(where + " quests");
        Views().HideView(EquipViewTypes::Quest);
        Frames(1);
        Views().ShowView(EquipViewTypes::Menu);
        ExpectEverythingFits(where + " menu");
        Views().HideView(EquipViewTypes::Menu);
        Views().ShowView(EquipViewTypes::Settings);
        ExpectEverythingFits(where + " settings");
        Views().HideView(EquipViewTypes::Settings);
        ExpectScreensFit(where);
        ExpectRewardScreensFit(where);
        Popups().Add(PopupManager::Build(PopupType::Simple)
                         .AddTitle(strings.GetLocalizedValue("Save unreadable"))
                         .AddBody(strings.GetLocalizedValue("Save unreadable desc"))
                         .AddButton(strings.GetLocalizedValue("Buy"), {})
                         .AddButton(strings.GetLocalizedValue("Cancel"), {}));
        // A popup of another type is put up beside the first, so one pass measures both.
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
        // The tip and the catch popup are not closed by hand, so they get six seconds to go away
        // by themselves before the next language.
        Seconds(6);
    }
}
// Wide and tall phones, and the smallest window.
INSTANTIATE_TEST_SUITE_P(WideAndTallPhones, LayoutFitOnPhoneTest,
                         ::testing::Values(glm::vec2(1920, 1080), glm::vec2(2400, 1080), glm::vec2(1280, 720)));

} // namespace
} // namespace game
