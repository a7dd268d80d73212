/*
 * Drives the popup queue through PopupManager and the components that show each kind. Add shows a
 * record at once when nothing holds the queue and otherwise lets it wait; a button, a timer or
 * Close ends a blocking popup and brings up the next. Toasts free the queue as they appear. The
 * tests follow this through Current, _popUpQueue, _isWaiting and the PopupOpen event, whose true
 * and false values are collected in openEvents because the speargun is frozen and freed by them.
 */
#include "InterfaceFixture.h"

#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/ui/Congrat.h"
#include "game/ui/DialogPopup.h"
#include "game/ui/LoadingPopup.h"
#include "game/ui/MiddleTipsPopup.h"
#include "game/ui/SimplePopup1.h"
#include "game/ui/TopPopup.h"

#include <vector>

namespace game {
namespace {

using testing::InterfaceFixture;

class PopupQueueTest : public InterfaceFixture {
protected:
    // Subscribes before the test body runs, so openEvents holds each report from the first popup
    // on. The vector is declared ahead of the subscription and is therefore ready when the handler
    // is registered.
    PopupQueueTest() : opened_(PopupManager::PopupOpen.subscribe([this](bool open) { openEvents.push_back(open); })) {}

    template <typename T>
    T& Component(PopupType type) {
        // The kind must be registered and T must fit its component: at() throws for an unknown
        // kind, and the result of the cast is dereferenced without a check.
        return *dynamic_cast<T*>(Popups().popUps.at(type).get());
    }
    SimplePopup1& Simple() { return Component<SimplePopup1>(PopupType::Simple); }
    void Add(PopupType type, const std::string& title) { Popups().Add(PopupManager::Build(type).AddTitle(title)); }
    std::string CurrentTitle() { return Popups().Current() ? Popups().Current()->Title : "(none)"; }

    std::vector<bool> openEvents;

private:
    engine::Subscription opened_;
};

TEST_F(PopupQueueTest, SimpleIsServedByTheMessageBoxRegisteredBeforeTheDialog) {
    EXPECT_NE(dynamic_cast<SimplePopup1*>(Popups().popUps.at(PopupType::Simple).get()), nullptr);
    // These kinds have no component in this scene, which the dropped-record test below relies on.
    for (PopupType kind : {PopupType::RateGame, PopupType::ParentalGate, PopupType::Dialog}) EXPECT_EQ(Popups().popUps.count(kind), 0u);
}

TEST_F(PopupQueueTest, BlockingPopupsShowOneAtATimeAndEachButtonRunsItsActionOnce) {
    std::vector<std::string> pressed;
    for (const char* title : {"A", "B", "C"}) {
        // The title is captured by value, since the loop variable is gone by the time a button is
        // pressed.
        Popups().Add(PopupManager::Build(PopupType::Simple).AddTitle(title).AddButton("OK", [&pressed, title] { pressed.push_back(title); }));
    }
    EXPECT_EQ(CurrentTitle(), "A");
    // A went straight to the screen, so just B and C wait.
    EXPECT_EQ(Popups()._popUpQueue.size(), 2u);
    EXPECT_EQ(Simple().Title->text, "A");
    // One press runs the action, closes A and shows B, with no frame in between.
    Simple().buttons.buttons[0]->onClick.invoke();
    EXPECT_EQ(pressed, std::vector<std::string>{"A"});
    EXPECT_EQ(CurrentTitle(), "B");
    // The same button object serves the next record: the first press answers B, the second C.
    Simple().buttons.buttons[0]->onClick.invoke();
    Simple().buttons.buttons[0]->onClick.invoke();
    EXPECT_EQ(pressed, (std::vector<std::string>{"A", "B", "C"}));
    // Each close is reported before the next popup's opening, even when another record is already
    // waiting.
    EXPECT_EQ(openEvents, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_FALSE(Popups()._isWaiting);
}

TEST_F(PopupQueueTest, ButtonsFollowTheRecord) {
    Popups().Add(PopupManager::Build(PopupType::Simple).AddButton("Only", {}));
    EXPECT_FALSE(Simple().buttons.buttons[1]->object().activeSelf()) << "one action hides the second button";
    EXPECT_FALSE(Simple().ImgIcon->object().activeSelf()) << "no picture hides the icon";
    // Closes the box, so that the next record is shown and not queued.
    Simple().buttons.buttons[0]->onClick.invoke();

    int second = 0;
    // The false makes the first button visible but not pressable; the second stays active.
    Popups().Add(PopupManager::Build(PopupType::Simple).AddImage("circle").AddButton("Off", {}, false).AddButton("Go", [&] { ++second; }));
    EXPECT_TRUE(Simple().buttons.buttons[1]->object().activeSelf());
    EXPECT_FALSE(Simple().buttons.buttons[0]->interactable);
    EXPECT_TRUE(Simple().ImgIcon->object().activeSelf());
    EXPECT_EQ(Simple().buttons.buttonTexts[1]->text, "Go");
    Simple().buttons.buttons[1]->onClick.invoke();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Simple().IsShowing());
    EXPECT_EQ(Simple().buttons.buttons[1]->onClick.listenerCount(), 0u) << "closing removes the record's handlers";
}

TEST_F(PopupQueueTest, AKindWithoutAComponentIsDroppedAndTheNextShows) {
    // Added while the queue is free. If it were taken as the current popup it would hold the queue
    // with nothing on screen to close it.
    Add(PopupType::RateGame, "never");
    Add(PopupType::Simple, "next");
    EXPECT_EQ(CurrentTitle(), "next");
    EXPECT_TRUE(Logged("no popup component shows the kind RateGame"));
}

TEST_F(PopupQueueTest, ToastsReleaseTheQueueAtOnceButWaitBehindABlockingPopup) {
    Add(PopupType::Simple, "box");
    Add(PopupType::Congratulation, "pike");
    EXPECT_EQ(Popups()._popUpQueue.size(), 1u) << "waits behind the box";
    Popups().Close(PopupType::Simple);
    EXPECT_FALSE(Popups()._isWaiting) << "the catch toast frees the queue as it shows";
    // Closing the box showed the waiting toast, yet the queue is free again, so the records added
    // below do not have to wait for the toast to end.
    EXPECT_TRUE(Component<Congrat>(PopupType::Congratulation).IsShowing());
    Add(PopupType::MiddleTip, "tip");
    Add(PopupType::Simple, "after");
    EXPECT_EQ(CurrentTitle(), "after");
    // The true and false come from "box", the last true from "after"; the two toasts in between
    // add nothing.
    EXPECT_EQ(openEvents, (std::vector<bool>{true, false, true})) << "toasts never report opening or closing";
}

TEST_F(PopupQueueTest, AnOldPopupClosingAfterTheQueueWasClearedDoesNotReleaseTheNewOne) {
    Add(PopupType::LoadingPopup, "loading");
    // Forgets the record and frees the queue but leaves the loading panel on screen, so "new" can
    // open while the old popup is still up.
    Popups().ClearQueue();
    Add(PopupType::Simple, "new");
    Add(PopupType::Simple, "queued");
    openEvents.clear();
    // The closing kind is not the current one, so neither the waiting flag nor the current record
    // may change.
    Popups().Close(PopupType::LoadingPopup);
    EXPECT_TRUE(Popups()._isWaiting);
    EXPECT_EQ(CurrentTitle(), "new");
    EXPECT_TRUE(openEvents.empty()) << "the speargun stays frozen behind the new box";
    Popups().Close(PopupType::Simple); // drops the queued box too
    EXPECT_EQ(openEvents, (std::vector<bool>{false})) << "the last box closing frees the speargun once";
}

TEST_F(PopupQueueTest, APopupLeftUpWhenTheQueueWasClearedStillReportsItsClose) {
    Add(PopupType::Simple, "box");
    // Unlike the test above, no other popup takes the place of the forgotten one, so its late
    // close has to be reported.
    Popups().ClearQueue();
    Popups().Close(PopupType::Simple);
    EXPECT_EQ(openEvents, (std::vector<bool>{true, false})) << "its close frees the speargun";
    Popups().Close(PopupType::Simple);
    EXPECT_EQ(openEvents.size(), 2u) << "a second close of the same box says nothing more";
}

TEST_F(PopupQueueTest, CloseOfAKindAlsoDropsItsQueuedRecords) {
    Add(PopupType::Simple, "box");
    Add(PopupType::LoadingPopup, "loading");
    Add(PopupType::Simple, "box 2");
    // The loading popup was still waiting behind the box; its record leaves the queue without
    // having been shown.
    Popups().Close(PopupType::LoadingPopup);
    Popups().Close(PopupType::TopPopup); // nothing open of that kind: nothing happens
    // Closes "box" and removes "box 2" with it, which leaves nothing to show.
    Popups().Close(PopupType::Simple);
    EXPECT_FALSE(Popups()._isWaiting);
    EXPECT_TRUE(Popups()._popUpQueue.empty());
}

TEST_F(PopupQueueTest, LoadingCloseButtonClosesOnceHoweverOftenItOpened) {
    auto& loading = Component<LoadingPopup>(PopupType::LoadingPopup);
    int closed = 0;
    auto counting = loading.OnPopupClosed.subscribe([&](PopUpBase*) { ++closed; });
    for (int i = 0; i < 3; ++i) {
        Add(PopupType::LoadingPopup, "loading");
        // Frees the queue while the panel stays up, so the next pass opens the same component
        // again without a close. A listener added on each opening would then pile up to three.
        Popups().ClearQueue();
    }
    loading.close->onClick.invoke();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(loading.IsShowing());
}

// Tween times run alongside the waits and never add to them.
TEST_F(PopupQueueTest, ToastTimesAreTheirWaitsAlone) {
    struct Case {
        PopupType kind;
        double shownFor;
    };
    for (const Case c : {Case{PopupType::Congratulation, 5.5}, Case{PopupType::MiddleTip, 4.5}}) {
        Add(c.kind, "toast");
        PopUpBase& popup = *Popups().popUps.at(c.kind);
        // Checks the closing time from both sides: for the catch toast still showing at 5.4 s and
        // gone at 5.6 s. A tween added to the waits would push it past the second check.
        Seconds(c.shownFor - 0.1);
        EXPECT_TRUE(popup.IsShowing()) << PopupTypeName(c.kind);
        Seconds(0.2);
        EXPECT_FALSE(popup.IsShowing()) << PopupTypeName(c.kind);
    }
}

TEST_F(PopupQueueTest, OpeningAScreenWithNoTipShowingLeavesTheTipPanelUnseen) {
    auto& tip = Component<MiddleTipsPopup>(PopupType::MiddleTip);
    Views().ShowView(EquipViewTypes::Menu);
    Frames(3);
    // Opening a screen hides the tip, and with no tip up that must not make the panel visible for
    // a moment.
    EXPECT_EQ(tip.canvasGroup->alpha, 0.0f);
    Add(PopupType::MiddleTip, "tip");
    Seconds(1);
    EXPECT_EQ(tip.canvasGroup->alpha, 1.0f);
    Views().ShowView(EquipViewTypes::Settings);
    Seconds(0.4);
    EXPECT_EQ(tip.canvasGroup->alpha, 0.0f) << "a showing tip fades out";
}

TEST_F(PopupQueueTest, TheDialogHoldsTheQueueForItsWholeShowing) {
    auto* dialog = engine.world().create("Dialog Only", &Popups().object())->addComponent<DialogPopup>();
    // Takes the place of the message box, which normally serves Simple, so that both records below
    // go to the dialog.
    Popups().popUps[PopupType::Simple] = dialog;
    Add(PopupType::Simple, "dialog");
    Add(PopupType::Simple, "next");
    // The change to the next record must fall between 10.4 and 10.6 s.
    Seconds(10.4);
    EXPECT_EQ(CurrentTitle(), "dialog");
    Seconds(0.2);
    EXPECT_EQ(CurrentTitle(), "next");
}

TEST_F(PopupQueueTest, TheTeaserHoldsTheQueueForThreeSeconds) {
    Add(PopupType::TeasingPopup, "soon");
    Add(PopupType::Simple, "next");
    // The change must fall between 2.9 and 3.1 s.
    Seconds(2.9);
    EXPECT_EQ(CurrentTitle(), "soon");
    Seconds(0.2);
    EXPECT_EQ(CurrentTitle(), "next");
}

TEST_F(PopupQueueTest, ASecondCatchRestartsThePanelAndTheFirstTimerStillClosesIt) {
    auto& toast = Component<Congrat>(PopupType::Congratulation);
    Add(PopupType::Congratulation, "pike");
    Seconds(2);
    Add(PopupType::Congratulation, "carp");
    EXPECT_EQ(toast.fishTitle->text, "carp");
    // 2 + 3.6 = 5.6 s after the first catch, just past its 5.5 s, but only 3.6 s after the second.
    // A timer restarted by the second catch would keep the panel up until 7.5 s.
    Seconds(3.6);
    EXPECT_FALSE(toast.IsShowing()) << "closed by the first catch's timer";
}

TEST_F(PopupQueueTest, TheTopBannerClosesAfterFiveSecondsOfWallClock) {
    Add(PopupType::TopPopup, "banner");
    // Unlike the toasts above, the banner holds the queue while it shows, so it is still the
    // current record at 4.9 s.
    Seconds(4.9);
    EXPECT_EQ(CurrentTitle(), "banner");
    Seconds(0.2);
    EXPECT_FALSE(Popups()._isWaiting);
}

TEST_F(PopupQueueTest, TheMessageBoxRisesToTheSameRestOnEveryOpening) {
    engine::ui::RectTransform& panel = *Simple().rectTransform;
    // Read before the first opening, so both passes are measured against the same height.
    const float rest = Simple().startPos;
    for (int i = 0; i < 2; ++i) {
        Add(PopupType::Simple, "box");
        // Each opening puts the panel initPos below its rest, from where it rises within the 1.1 s
        // that follow.
        EXPECT_FLOAT_EQ(panel.anchoredPosition.y, rest - Simple().initPos);
        Seconds(1.1);
        EXPECT_NEAR(panel.anchoredPosition.y, rest, 0.01f);
        Popups().Close(PopupType::Simple);
        // Runs the start step again between openings; a rest height taken anew from a displaced
        // panel would shift the second pass.
        Popups().onStart();
    }
}

} // namespace
} // namespace game

namespace game {
namespace {

// A level load that must wait for the item catalog holds the loading popup up meanwhile.
TEST_F(PopupQueueTest, EquipmentWaitingForItsCatalogShowsTheLoadingPopupUntilItIsIn) {
    EquipmentSystem& equipment = *EquipmentSystem::Instance();
    // With both flags false the level load cannot go on, which is the state that brings up the
    // loading popup.
    equipment.isLoadFromRes = false;
    equipment.loaderEquipment->isLoaded1 = false;
    int ready = 0;
    const auto subscription = EquipmentSystem::onLoadMainAssets.subscribe([&] { ++ready; });
    equipment.LoadLevel();
    Frames(5);
    // ASSERT, because the next line dereferences the current record.
    ASSERT_TRUE(Popups().Current());
    EXPECT_EQ(Popups().Current()->PopupType, PopupType::LoadingPopup);
    EXPECT_EQ(CurrentTitle(), "Please wait");
    EXPECT_EQ(ready, 0);

    // Setting the flag by hand stands for the catalog arriving; the waiting load notices it within
    // the next frames, closes the popup and raises the event once.
    equipment.loaderEquipment->isLoaded1 = true;
    Frames(5);
    EXPECT_FALSE(Popups().Current());
    EXPECT_EQ(ready, 1);
}

} // namespace
} // namespace game
