/*
 * Exercises the screen registry of a started level: showing and hiding views by kind, the events
 * this raises, the pause flag, the popup queue and the back key. The first test checks the one
 * completed level startup that the others build on. They then drive Views(), Manager() or Popups()
 * directly and read back the activeView list, isPaused and the logged events. Key presses and a
 * level reload take effect through the frame loop, so those tests run Frames() before they check.
 */
#include "InterfaceFixture.h"

#include "engine/core/Input.h"
#include "game/flow/SceneLoader.h"
#include "game/ui/GamePlayUI.h"
#include "game/views/MenuUI.h"

#include <vector>

namespace game {
namespace {

using testing::InterfaceFixture;
using ViewRegistryTest = InterfaceFixture;

TEST_F(ViewRegistryTest, TheLevelStartupRegistersTheScreensAndShowsTheHudDirectly) {
    ASSERT_EQ(Manager().completedLevelStartups(), 1);
    for (EquipViewTypes type : {EquipViewTypes::GamePlay, EquipViewTypes::Menu, EquipViewTypes::Settings, EquipViewTypes::FishingPond,
                                EquipViewTypes::FishInfo, EquipViewTypes::Shop, EquipViewTypes::Upgrade, EquipViewTypes::Lakes,
                                EquipViewTypes::Quest}) {
        EXPECT_NE(Views().Find(type), nullptr) << EquipViewTypesName(type);
    }
    ASSERT_TRUE(Manager().GamePlayUi);
    EXPECT_TRUE(Manager().GamePlayUi->content->activeSelf());
    // A HUD listed here would count as an open screen and hold the game paused from the start.
    EXPECT_TRUE(Views().activeView.empty()) << "the HUD is shown without the registry";
    EXPECT_FALSE(Manager().isPaused);
    EXPECT_EQ(EventsNamed("SHOW_VIEW_GamePlay"), 0);
}

// The event count and the list differ on purpose: two shows log two events but leave one entry, so
// a single HideView is enough to empty the list and end the pause.
TEST_F(ViewRegistryTest, ShowingLogsEveryTimeButListsTheKindOnceAndHidingLogsNothing) {
    std::vector<std::pair<EquipViewTypes, bool>> seen;
    // Declared after `seen`, so it is destroyed first, while the vector its handler writes to
    // still exists.
    auto subscription = UIView::onSimpleViewOpenedType.subscribe([&](EquipViewTypes t, bool open) { seen.emplace_back(t, open); });
    Views().ShowView(EquipViewTypes::Settings);
    Views().ShowView(EquipViewTypes::Settings);
    EXPECT_EQ(EventsNamed("SHOW_VIEW_Settings"), 2);
    EXPECT_EQ(Views().activeView, std::vector<EquipViewTypes>{EquipViewTypes::Settings});
    EXPECT_TRUE(Manager().isPaused);

    Views().HideView(EquipViewTypes::Settings);
    EXPECT_TRUE(Views().activeView.empty());
    EXPECT_FALSE(Manager().isPaused);
    EXPECT_EQ(EventsNamed("SHOW_VIEW_Settings"), 2);
    // The type event fires for the repeated show as well, so two shows and one hide give three
    // entries.
    const std::vector<std::pair<EquipViewTypes, bool>> expected{
        {EquipViewTypes::Settings, true}, {EquipViewTypes::Settings, true}, {EquipViewTypes::Settings, false}};
    EXPECT_EQ(seen, expected);
}

TEST_F(ViewRegistryTest, UnregisteredKindsDoNothingAtAll) {
    int raised = 0;
    auto subscription = UIView::onSimpleViewOpened.subscribe([&](bool) { ++raised; });
    // This popup is the witness: showing a registered screen clears the popups, so finding it
    // afterwards proves that an unregistered kind stops before that step.
    Popups().Add(PopupManager::Build(PopupType::Simple).AddTitle("kept"));
    for (EquipViewTypes type : {EquipViewTypes::None, EquipViewTypes::SimplePopup, EquipViewTypes::Offer}) {
        Views().ShowView(type);
        Views().HideView(type);
    }
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(Views().activeView.empty());
    EXPECT_FALSE(Manager().isPaused);
    ASSERT_TRUE(Popups().Current());
    EXPECT_EQ(Popups().Current()->Title, "kept") << "no popup change either";
}

TEST_F(ViewRegistryTest, ShowingAScreenClosesTheTipAndClearsTheQueue) {
    Popups().Add(PopupManager::Build(PopupType::Simple).AddTitle("A"));
    Popups().Add(PopupManager::Build(PopupType::Simple).AddTitle("B"));
    Views().ShowView(EquipViewTypes::Menu);
    EXPECT_TRUE(Popups()._popUpQueue.empty());
    EXPECT_FALSE(Popups()._isWaiting);
}

// The pause follows whether the list is empty, not the latest event: closing Settings must not
// resume the game while Menu is still listed.
TEST_F(ViewRegistryTest, TheGameStaysPausedWhileAnyScreenIsOpen) {
    Views().ShowView(EquipViewTypes::Menu);
    Views().ShowView(EquipViewTypes::Settings);
    Views().HideView(EquipViewTypes::Settings);
    EXPECT_TRUE(Manager().isPaused) << "the menu is still open";
    Views().HideView(EquipViewTypes::Menu);
    EXPECT_FALSE(Manager().isPaused);
    // A HUD notification never touches the flag.
    Manager().isPaused = true;
    // The list is empty here, so working the flag out again from it would turn the pause off; the
    // flag set by hand has to survive.
    Views().HideView(EquipViewTypes::GamePlay);
    EXPECT_TRUE(Manager().isPaused);
}

TEST_F(ViewRegistryTest, ASecondViewOfAKindIsIgnoredWithAnError) {
    engine::Object* extra = engine.world().create("Second Menu", &Views().object());
    auto* second = extra->addComponent<MenuUI>();
    // Running the start step again makes the registry meet the extra view placed under its object.
    // The view registered first keeps the kind.
    Views().onStart();
    EXPECT_NE(Views().Find(EquipViewTypes::Menu), second);
    EXPECT_TRUE(Logged("a second view of kind Menu"));
}

TEST_F(ViewRegistryTest, BackKeyOpensTheMenuThenQuitsOnTheNextPress) {
    engine.input().setKey(engine::Key::Back, true);
    Frames(1);
    EXPECT_EQ(Views().activeView, std::vector<EquipViewTypes>{EquipViewTypes::Menu});
    EXPECT_TRUE(Manager().isPaused);
    Frames(3);
    EXPECT_FALSE(engine.quitRequested()) << "holding the key is one press";
    // The release needs a frame of its own; without it the next setKey would look like the same
    // held key and not like a second press.
    engine.input().setKey(engine::Key::Back, false);
    Frames(1);
    engine.input().setKey(engine::Key::Back, true);
    Frames(1);
    EXPECT_TRUE(engine.quitRequested());
}

// What counts is whether the menu is open now, not whether it was opened before, so a closed menu
// is opened again instead of quitting.
TEST_F(ViewRegistryTest, BackKeyAfterTheMenuWasClosedOpensItAgain) {
    Views().ShowView(EquipViewTypes::Menu);
    Views().HideView(EquipViewTypes::Menu);
    engine.input().setKey(engine::Key::Back, true);
    Frames(1);
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_TRUE(Views().IsActive(EquipViewTypes::Menu));
}

// Hiding through the manager switches the views off but bypasses the registry's list, so Menu
// still counts as active afterwards.
TEST_F(ViewRegistryTest, ManagerHideViewHidesEveryViewAndLeavesTheList) {
    Views().ShowView(EquipViewTypes::Menu);
    Manager().HideView();
    EXPECT_FALSE(Manager().GamePlayUi->content->activeSelf());
    EXPECT_EQ(Views().activeView, std::vector<EquipViewTypes>{EquipViewTypes::Menu});
}

TEST_F(ViewRegistryTest, ARerunLevelStartupKeepsRegistrationsSubscriptionsAndRestPositions) {
    GamePlayUI& hud = *Manager().GamePlayUi;
    // Position and handler count are read before the reload. A second startup that added its
    // offset or its subscriptions again would show up as a difference.
    const float closedAt = hud.rectTransform->anchoredPosition.x;
    const std::size_t handlers = UIView::onSimpleViewOpenedType.handlerCount();
    SceneLoader::Instance()->LoadLevel(SceneNames::Level2, false);
    Frames(10);
    ASSERT_EQ(Manager().completedLevelStartups(), 2);
    EXPECT_EQ(UIView::onSimpleViewOpenedType.handlerCount(), handlers);
    EXPECT_FLOAT_EQ(hud.rectTransform->anchoredPosition.x, closedAt);
    EXPECT_FLOAT_EQ(hud.startPos, closedAt + hud.initPos);
    PopUpBase& simple = *Popups().popUps.at(PopupType::Simple);
    Popups().Add(PopupManager::Build(PopupType::Simple));
    EXPECT_EQ(simple.OnPopupClosed.handlerCount(), 1u);
    int closed = 0;
    // `!open` adds 1 for a close and 0 for an open, so only closes are counted.
    auto subscription = PopupManager::PopupOpen.subscribe([&](bool open) { closed += !open; });
    Popups().Close(PopupType::Simple);
    EXPECT_EQ(closed, 1) << "one close event per close, however often the popups were registered";
}

TEST_F(ViewRegistryTest, FirstStartHidesTheHudPartsUntilTheLessonShowsThem) {
    GamePlayUI& hud = *Manager().GamePlayUi;
    for (const auto& part : {hud.quest, hud.topPanel1, hud.oxygen, hud.btnGetUp, hud.btnGetDown}) EXPECT_FALSE(part->activeSelf());
    // Passing false brings the parts back.
    hud.HideGamePlayUI(false);
    for (const auto& part : {hud.quest, hud.topPanel1, hud.oxygen, hud.btnGetUp, hud.btnGetDown}) EXPECT_TRUE(part->activeSelf());
}

} // namespace
} // namespace game
