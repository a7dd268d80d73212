/*
 * Tests the quest screen and the quest strip on the play HUD against tasks and progress that each
 * test sets up. Use supplies the tasks and the player's entries, Open shows the screen and lets
 * frames pass, and the tests then press buttons and compare the rows, the gold and the claimed
 * flags. Advertisements are replaced by a double that holds their callbacks, so a test decides
 * when and how often a reward arrives. The claim tests share one rule: a task is paid once,
 * whatever the order of presses and callbacks.
 */
#include "TutorialFixture.h"

#include "game/progress/tutorial/QuestItemUI.h"
#include "game/progress/tutorial/QuestUI.h"
#include "game/progress/tutorial/QuestView.h"
#include "game/services/IAdsManager.h"
#include "game/ui/GamePlayUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

// Rewarded advertisements the test finishes by hand.
class HeldAds final : public IAdsManager {
public:
    // Ready at all times, so that readiness does not stand in the way of a double claim.
    bool isRewardedReady() const override { return true; }
    void ShowRewarded(std::function<void()> onRewarded, std::function<void()> onNotRewarded) override {
        // Kept instead of called, so a test can run the callback late, twice or not at all. A new
        // request replaces both callbacks of the one before.
        rewarded = std::move(onRewarded);
        notRewarded = std::move(onNotRewarded);
    }
    bool isInterstitialReady() const override { return false; }
    void ShowInterstitial(std::string_view, bool) override {}
    std::function<void()> rewarded, notRewarded;
};

class QuestViewTest : public testing::TutorialFixture {
protected:
    // The manager is a global pointer. The destructor puts the previous one back while ads still
    // exists, so the pointer is not left on a destroyed object.
    QuestViewTest() : previousAds_(IAdsManager::instance) { IAdsManager::instance = &ads; }
    ~QuestViewTest() override { IAdsManager::instance = previousAds_; }

    QuestView& View() { return *static_cast<QuestView*>(Views().Find(EquipViewTypes::Quest)); }
    // A missing row makes at throw, which fails the test instead of reading past the end.
    QuestItemUI& Row(std::size_t i) { return *View().itemUis.at(i); }
    void Open() {
        Views().ShowView(EquipViewTypes::Quest);
        Frames(2);
    }
    // An empty handle counts as not shown.
    static bool Shown(const engine::Handle<engine::Object>& part) { return part && part->activeSelf(); }

    HeldAds ads;

private:
    IAdsManager* previousAds_;
};

TEST_F(QuestViewTest, RowsShowProgressTargetsAndTheCompletedTotal) {
    // A task gives its name, target, reward and two strings; an entry gives a name, the count so
    // far and whether it was claimed. Four of the seven tasks have no entry and stand for work not
    // yet begun.
    Use({{"Shoot 4 fish", 5, 20, "", "Fishes"},
         {"Surf up to replenish your air supply", 0, 25, "", ""},
         {"Shoot a carp", 1, 15, "Carp", ""},
         {"Buy a speargun", 1, 60, "", "Spearguns"},
         {"Take part in the tournament", 1, 100, "", ""},
         {"Take 3rd place in the tournament", 1, 150, "", ""},
         {"Take 1st place in the tournament", 1, 300, "", ""}},
        {{"Shoot 4 fish", 3, false}, {"Shoot a carp", 1, false}, {"Buy a speargun", 2, true}});
    Open();
    EXPECT_EQ(Manager().isPaused, true);
    ASSERT_EQ(View().itemUis.size(), 7u);
    EXPECT_TRUE(Shown(Row(0).progress));
    // A count of 3 against a target of 5 fills 0.6 of the bar.
    EXPECT_FLOAT_EQ(Row(0).progressSlider->fillAmount, 0.6f);
    EXPECT_EQ(Row(0).progressTxt->text, "3/5");
    EXPECT_EQ(Row(0).rewardCount->text, "+20");
    EXPECT_EQ(Row(0).title->text, "Shoot 4 fish");
    EXPECT_EQ(Row(0).bg->color, Row(0).oddColor);
    // Target 0 and no entry: not completed, shown against a target of 1.
    EXPECT_EQ(Row(1).progressTxt->text, "0/1");
    EXPECT_TRUE(Shown(Row(1).progress));
    EXPECT_FALSE(Shown(Row(1).buttons));
    EXPECT_EQ(Row(1).bg->color, Row(1).evenColor);
    // Completed, not claimed: the buttons; claimed: the marks.
    EXPECT_TRUE(Shown(Row(2).buttons));
    // Completion overrides the alternating row colours: the first row has the odd colour, the
    // second the even one, and this third row has its own.
    EXPECT_EQ(Row(2).bg->color, Row(2).completedColor);
    EXPECT_TRUE(Shown(Row(3).complete) && Shown(Row(3).completePanel));
    EXPECT_FALSE(Shown(Row(3).buttons) || Shown(Row(3).progress));
    // Both the claimed speargun and the carp still waiting to be claimed count as completed, which
    // gives two of seven.
    EXPECT_EQ(View().completedQuestsTxt->text, "(2/7)");
    EXPECT_FLOAT_EQ(View().totalComplete->fillAmount, 2.0f / 7.0f);
}

TEST_F(QuestViewTest, ClaimAllPaysEveryPendingRewardOnceAndCloses) {
    Use({{"Shoot 4 fish", 4, 20, "", "Fishes"}, {"Shoot a carp", 1, 30, "Carp", ""}, {"Sell 5 fish", 5, 40, "", "Fishes"}},
        {{"Shoot 4 fish", 4, false}, {"Shoot a carp", 3, false}, {"Sell 5 fish", 2, false}});
    Record().SetGold(100);
    Open();
    // Pays 20 for the fish and 30 for the carp, so 100 becomes 150. A carp count of 3 over a
    // target of 1 still pays once, and the sale at 2 of 5 is passed over.
    View().ClaimAll();
    Frames(2);
    EXPECT_EQ(Record().Gold(), 150);
    EXPECT_TRUE(Entry("Shoot 4 fish")->isClaimed);
    EXPECT_TRUE(Entry("Shoot a carp")->isClaimed);
    EXPECT_FALSE(Entry("Sell 5 fish")->isClaimed);
    EXPECT_TRUE(Views().activeView.empty());
    EXPECT_FALSE(View().content->activeSelf());
    // Opens the screen again after the close, so what stops a second payment is the claimed state
    // in the record.
    Open();
    View().ClaimAll();
    EXPECT_EQ(Record().Gold(), 150) << "nothing is left to pay";
}

TEST_F(QuestViewTest, DoubleClaimPaysTwiceTheRewardOnlyOnce) {
    Use({{"Shoot a carp", 1, 50, "Carp", ""}, {"Shoot 4 fish", 4, 20, "", "Fishes"}}, {{"Shoot a carp", 1, false}, {"Shoot 4 fish", 4, false}});
    Record().SetGold(0);
    Open();
    Row(0).ClaimBtnx2();
    ASSERT_TRUE(ads.rewarded);
    // The held callback pays double the reward of 50, so gold goes from 0 to 100.
    ads.rewarded();
    EXPECT_EQ(Record().Gold(), 100);
    EXPECT_TRUE(Shown(Row(0).complete));
    // An advertisement that was not watched pays nothing and leaves the row claimable.
    Row(1).ClaimBtnx2();
    // The callback may be empty, and calling an empty std::function throws.
    if (ads.notRewarded) ads.notRewarded();
    EXPECT_EQ(Record().Gold(), 100);
    EXPECT_TRUE(Shown(Row(1).buttons));
    // Its reward arriving after a plain claim pays nothing more.
    Row(1).ClaimBtnx2();
    // The plain claim pays 20 and brings gold to 120. The reward of the advertisement requested
    // before it would add 40 more if the claim did not block it.
    Row(1).ClaimBtn();
    EXPECT_EQ(Record().Gold(), 120);
    ads.rewarded();
    EXPECT_EQ(Record().Gold(), 120);
}

TEST_F(QuestViewTest, AnAdvertisementRewardAfterTheRowsAreGoneIsPaidThroughTheRecord) {
    Use({{"Shoot a carp", 1, 50, "Carp", ""}}, {{"Shoot a carp", 1, false}});
    Record().SetGold(0);
    Open();
    Row(0).ClaimBtnx2();
    // Closing removes the rows while the callback is still held, so the payment cannot depend on
    // the row that asked for it.
    View().Close();
    Frames(2);
    ASSERT_TRUE(View().itemUis.empty());
    ads.rewarded();
    EXPECT_EQ(Record().Gold(), 100);
    EXPECT_TRUE(Entry("Shoot a carp")->isClaimed);
    // Running the same callback again finds the entry claimed and adds nothing to the 100.
    ads.rewarded();
    EXPECT_EQ(Record().Gold(), 100);
}

TEST_F(QuestViewTest, ShowingDuringThePendingHideKeepsTheViewVisible) {
    Use({{"Shoot a carp", 1, 50, "Carp", ""}});
    Open();
    // Hide and show follow each other with no frame between them. The later call has to win, or
    // the screen would disappear during the next frames.
    Views().HideView(EquipViewTypes::Quest);
    Views().ShowView(EquipViewTypes::Quest);
    Frames(3);
    EXPECT_TRUE(Manager().isPaused);
    EXPECT_TRUE(View().content->activeSelf());
    // Showing again must not build the rows a second time: one task, one row.
    EXPECT_EQ(View().itemUis.size(), 1u);
}

TEST_F(QuestViewTest, WithNoTasksTheScreenAndStripShowNothingToDo) {
    // The loader yields no data at all, and onStart is called so that the task manager works from
    // that result.
    Tasks().loadTasks = [] { return std::optional<std::vector<std::uint8_t>>(); };
    Tasks().onStart();
    Open();
    EXPECT_EQ(View().completedQuestsTxt->text, "(0/0)");
    // With no tasks the share would be zero divided by zero; the bar must read 0 and not NaN,
    // which would fail this comparison.
    EXPECT_FLOAT_EQ(View().totalComplete->fillAmount, 0.0f);
    Manager().GamePlayUi->HideGamePlayUI(false);
    EXPECT_EQ(Manager().GamePlayUi->quest->getComponent<QuestUI>()->title->text, "");
}

TEST_F(QuestViewTest, TheStripSlidesInWithTheGuidesTaskAndCountsFish) {
    QuestUI& strip = *Manager().GamePlayUi->quest->getComponent<QuestUI>();
    Manager().GamePlayUi->HideGamePlayUI(false); // a new player's HUD starts without it
    Use({{"Shoot 4 fish", 4, 20, "", "Fishes"}, {"Shoot a carp", 1, 30, "Carp", ""}}, {}, {"Shoot 4 fish"});
    EXPECT_EQ(strip.title->text, "Shoot a carp");
    // The slide begins initPos short of its resting place, is under way after 0.5 s and has
    // arrived by 1.1 s.
    EXPECT_FLOAT_EQ(strip.rectTransform->anchoredPosition.x, strip.startPos - strip.initPos);
    Seconds(0.5);
    EXPECT_GT(strip.rectTransform->anchoredPosition.x, strip.startPos - strip.initPos);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(strip.rectTransform->anchoredPosition.x, strip.startPos);
    // The count reaches the strip through a static event, given as the number so far and then the
    // target.
    TutorialOnEquipChange::GetFishCount.raise(2, 3);
    EXPECT_EQ(strip.fishCnt->text, "2/3");
    EXPECT_FLOAT_EQ(strip.fishCntSlider->fillAmount, 2.0f / 3.0f);
    strip.ShowQuestUI();
    EXPECT_EQ(Views().activeView, std::vector<EquipViewTypes>{EquipViewTypes::Quest});
}

} // namespace
} // namespace game
