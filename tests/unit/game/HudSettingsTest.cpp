/*
 * Works the side menu and the settings screen of a booted game through the handlers that their
 * buttons call. Choosing a language only starts the loading of its table; the mark and the titles
 * change some frames later, when the table is in. For that reason the tests look both right after
 * a click and again after running frames. The sound switch acts at once on the player's record and
 * the sound manager, while the graphics level is checked in a preference file of its own.
 */
#include "InterfaceFixture.h"

#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreWriter.h"
#include "engine/ui/Text.h"
#include "game/flow/Global.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GamePlayUI.h"
#include "game/ui/LanguageUIItem.h"
#include "game/ui/Settings.h"
#include "game/ui/SimpleRotation.h"

#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace game {
namespace {

using testing::InterfaceFixture;

class HudSettingsTest : public InterfaceFixture {
protected:
    Settings& SettingsView() { return *dynamic_cast<Settings*>(Views().Find(EquipViewTypes::Settings)); }
    // Searches the current list on each call, so no pointer to an entry is kept across a language
    // change. Empty slots are skipped, and a language without an entry gives null.
    LanguageUIItem* Entry(Languages language) {
        for (const auto& item : SettingsView().languageItems) {
            if (item && item->language() == language) return item.get();
        }
        return nullptr;
    }
    bool Marked(Languages language) { return Entry(language) && Entry(language)->active->activeSelf(); }
};

TEST_F(HudSettingsTest, TheSideMenuSlidesInAndOutAtConstantSpeed) {
    GamePlayUI& hud = *Manager().GamePlayUi;
    engine::ui::RectTransform& menu = *hud.rectTransform;
    // The open menu rests at startPos, and the closed position is that value less initPos.
    const float open = hud.startPos;
    const float closed = open - hud.initPos;
    EXPECT_FALSE(menu.object().activeSelf());
    hud.ShowLeftMenu();
    EXPECT_TRUE(menu.object().activeSelf());
    // The slide takes ten frames of 0.02 s, or 0.2 s. At constant speed five of them put the menu
    // halfway, which an eased movement need not do.
    Frames(5);
    EXPECT_NEAR(menu.anchoredPosition.x, (open + closed) / 2, 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(menu.anchoredPosition.x, open);
    hud.ShowSettings();
    Frames(10);
    EXPECT_FLOAT_EQ(menu.anchoredPosition.x, closed) << "opening a screen closes the menu";
    // The menu starts out inactive but stays active after sliding shut; it is merely out of place.
    EXPECT_TRUE(menu.object().activeSelf());
}

TEST_F(HudSettingsTest, ButtonsOfScreensNotInTheGameAreHidden) {
    GamePlayUI& hud = *Manager().GamePlayUi;
    // The expected state comes from the list of views, so the check still holds when a screen is
    // added or removed.
    for (const GamePlayUI::ViewButton& entry : hud.viewButtons) {
        EXPECT_EQ(entry.button->activeSelf(), Views().Find(entry.view) != nullptr) << EquipViewTypesName(entry.view);
    }
    EXPECT_TRUE(hud.btnInAppShop->activeSelf()) << "the gem shop is in the game";
    EXPECT_TRUE(hud.mainMenuBtnInApp->activeSelf());
}

TEST_F(HudSettingsTest, TheLanguageMarkAndTitlesMoveOnlyOnceTheNewTableHasLoaded) {
    Views().ShowView(EquipViewTypes::Settings);
    ASSERT_EQ(SettingsView().languageItems.size(), 6u);
    EXPECT_TRUE(Marked(Languages::English));
    EXPECT_EQ(SettingsView().ttl[0]->text, "Settings");
    // No frame runs before the next two checks, so they see the screen while the new table is
    // still on its way.
    Entry(Languages::Russian)->button->onClick.invoke();
    EXPECT_TRUE(Marked(Languages::English)) << "the old mark stays until the table is in";
    EXPECT_EQ(SettingsView().ttl[0]->text, "Settings");
    Frames(10);
    EXPECT_TRUE(Marked(Languages::Russian));
    EXPECT_FALSE(Marked(Languages::English));
    // Refreshing must not add to the list, which would leave twelve entries after one change.
    EXPECT_EQ(SettingsView().languageItems.size(), 6u);
    EXPECT_EQ(SettingsView().ttl[0]->text, "Настройки");
    EXPECT_EQ(SettingsView().ttl[6]->text, LocalizationManager::Instance()->GetLocalizedValue("386"));
}

TEST_F(HudSettingsTest, ClosingTheSettingsRightAfterChoosingStillSwitchesTheLanguage) {
    Views().ShowView(EquipViewTypes::Settings);
    Entry(Languages::Turkish)->button->onClick.invoke();
    // The screen closes before the table has arrived, so the switch must not depend on the
    // settings being open.
    SettingsView().Close();
    Frames(10);
    EXPECT_EQ(LocalizationManager::Instance()->GetLocalizedValue("380"), "Ayarlar");
    Views().ShowView(EquipViewTypes::Settings);
    EXPECT_TRUE(Marked(Languages::Turkish));
}

TEST_F(HudSettingsTest, TheSoundSwitchAndGraphicsLevelAreKept) {
    PlayerInfo& record = *PlatformSDKs::Instance()->PlayerInfo;
    const bool before = record.SFX();
    ASSERT_TRUE(before) << "every start turns the effects on";
    EXPECT_FALSE(SoundManager::GetSoundMuted());
    // Two presses bring the switch back to where it began, with the record and the mute compared
    // after each.
    SettingsView().btnSound();
    EXPECT_EQ(record.SFX(), !before);
    EXPECT_TRUE(SoundManager::GetSoundMuted()) << "the effects follow the switch at once";
    EXPECT_FALSE(SoundManager::GetMusicMuted()) << "the music keeps its own mute";
    SettingsView().btnSound();
    EXPECT_EQ(record.SFX(), before);
    EXPECT_FALSE(SoundManager::GetSoundMuted());
    // The process id keeps test runs that go on side by side from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("deepline-graphics-" + std::to_string(::getpid()) + ".json");
    engine::PreferenceStore store(file);
    // The global preferences now point to a local object, so they must be cleared before it goes
    // out of scope at the end of the test.
    engine::setPrefs(&store);
    {
        // The inner block ends the writer's life before the preferences are cleared and the file
        // is removed, so it cannot write the file again afterwards.
        const engine::StoreWriter writer(engine, store);
        // Levels count from 0, so the third button stores 2. The order 0, 2, 1 makes each press a
        // change from the one before.
        for (auto [press, level] : {std::pair{&Settings::btnGraf1, 0}, {&Settings::btnGraf3, 2}, {&Settings::btnGraf2, 1}}) {
            (SettingsView().*press)();
            Frames(1);
            // A second store reads the file afresh, which shows that the level is on disk and not
            // just in memory.
            engine::PreferenceStore disk(file);
            disk.load();
            EXPECT_EQ(disk.getInt("Graphics"), level) << "saved at the end of the frame";
        }
    }
    engine::setPrefs(nullptr);
    std::filesystem::remove(file);
}

TEST_F(HudSettingsTest, TheSpinnerTurnsAtMostOneStepAFrame) {
    engine::Object* icon = engine.world().create("Spinner");
    auto* spinner = icon->addComponent<SimpleRotation>();
    spinner->_mainIcon = icon;
    // Brings the angle into the range from 0 to 360, so that -252 reads as 108.
    const auto angle = [&] { return std::fmod(icon->transform().localEulerAngles().z + 360.0f, 360.0f); };
    // The four slow frames give three steps, 108 degrees in all: this first frame adds none.
    Frames(1, 0.2);
    Frames(3, 0.2);
    EXPECT_NEAR(angle(), 3 * 36.0f, 0.1f) << "a slow frame still turns one step";
    Frames(1, 0.01);
    EXPECT_NEAR(angle(), 3 * 36.0f, 0.1f) << "too soon for the next step";
}

} // namespace
} // namespace game
