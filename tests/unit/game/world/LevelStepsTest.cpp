#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/services/FAnalytics.h"
#include "game/services/IAnalytics.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/views/UIView.h"
#include "game/world/LevelSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {
namespace {

using Step = LevelSteps::LevelStep;
using V = EquipViewTypes;

// A screen that only says what it is.
class StepsTestView final : public iSimpleView {
public:
    explicit StepsTestView(EquipViewTypes type) : type_(type) {}
    void Init(UIView&) override {}
    void Show() override {}
    void Hide() override {}
    EquipViewTypes GetType() const override { return type_; }

private:
    EquipViewTypes type_;
};

// Keeps the names of the text events it is sent.
class StepsTestAnalytics final : public IAnalytics {
public:
    std::vector<std::string> texts;
    void Init() override {}
    void AnalyticsEvent(std::string_view, std::string_view, std::int32_t) override {}
    void AnalyticsEvent(std::string_view name, std::string_view param, std::string_view value) override {
        // Events with a parameter or a value are dropped, so `texts` holds bare names such as
        // "ShootFish_0" in the order they were sent.
        if (param.empty() && value.empty()) texts.emplace_back(name);
    }
    void SpendVirtualCurrency(std::string_view, std::int32_t) override {}
    void EarnVirtualCurrency(std::string_view, std::int32_t) override {}
    void LevelUp(std::int32_t) override {}
    void PostScore(std::string_view, std::int32_t, std::int32_t) override {}
    bool IsOffForGood() const override { return false; }
};

// The player's record, the view registry with the screens the steps open, analytics, and the
// level steps listening.
class LevelStepsTest : public ::testing::Test {
protected:
    LevelStepsTest() {
        engine::World& world = engine.world();
        // Created under the name SoundManager itself defines, since the tests reach it through
        // static calls only.
        world.create(SoundManager::kObjectName)->addComponent<SoundManager>();
        platform = world.create("Platform")->addComponent<PlatformSDKs>();
        platform->PlayerInfo = std::make_unique<PlayerInfo>();
        engine::Object* services = world.create("Analytics");
        analytics = services->addComponent<StepsTestAnalytics>();
        services->addComponent<FAnalytics>()->isAnalyticInitialized = true;
        manager = world.create("GameManager")->addComponent<GameManager>();
        engine::Object* registry = world.create("Views");
        for (V type : {V::Victory, V::FishingPond, V::Quest, V::Shop, V::Lakes}) {
            // The screens are children of the registry and exist before UIView's onStart below.
            // SetScreen calls onStart again after each change for the same reason.
            world.create(std::string(EquipViewTypesName(type)), registry)->addComponent<StepsTestView>(type);
        }
        manager->UiView = registry->addComponent<UIView>();
        manager->UiView->onStart();
        steps = world.create("LevelSteps")->addComponent<LevelSteps>();
        opened_ = UIView::onSimpleViewOpenedType.subscribe([this](V type, bool open) {
            // Closings are left out, so `opened` is the plain order in which screens came up.
            if (open) opened.push_back(type);
        });
        engine.runFrame(0.02);
    }

    PlayerInfo& Record() { return *platform->PlayerInfo; }
    // The game without one of its screens, or with it back.
    void SetScreen(V type, bool present) {
        engine::Object* registry = &manager->UiView->object();
        if (present) {
            engine.world().create(std::string(EquipViewTypesName(type)), registry)->addComponent<StepsTestView>(type);
        } else {
            engine.world().destroy(&manager->UiView->Find(type)->object());
            // Flushed before onStart runs again, so that the registry cannot pick up the screen
            // being removed.
            engine.world().flushDestroys();
        }
        manager->UiView->onStart();
    }
    // The player catches one fish.
    void Catch() {
        // The record goes first: the listener compares the stored count with the milestone while
        // the event is being raised.
        Record().SetFishesKilled(Record().FishesKilled() + 1);
        Shooting::GetFish.raise(nullptr, nullptr, 10);
    }
    // The player closes the screen on top, and the next one, if any, opens a frame later.
    void Close() {
        // A failed fatal check leaves only this function, not the test that called it. It keeps
        // back() from being called on an empty list.
        ASSERT_FALSE(manager->UiView->activeView.empty());
        manager->UiView->HideView(manager->UiView->activeView.back());
        engine.runFrame(0.02);
    }
    // Closes screen after screen until none is open.
    void CloseAll() {
        // Each close may bring up another screen, so the list can stay filled. The guard ends the
        // loop after ten closes if a round never finishes.
        for (int guard = 0; guard < 10 && !manager->UiView->activeView.empty(); ++guard) Close();
    }

    engine::Engine engine;
    PlatformSDKs* platform = nullptr;
    StepsTestAnalytics* analytics = nullptr;
    GameManager* manager = nullptr;
    LevelSteps* steps = nullptr;
    std::vector<V> opened;

private:
    // Declared last and so destroyed first, which ends the subscription while the `opened` list it
    // writes to still exists.
    engine::Subscription opened_;
};

TEST_F(LevelStepsTest, VictoriesOpenAtThreeNineTwentyOneAndFortyFiveCatches) {
    std::vector<int> victories;
    for (int fish = 1; fish <= 45; ++fish) {
        Catch();
        if (manager->UiView->IsActive(V::Victory)) {
            victories.push_back(fish);
            // The round has to be walked to its end, because a victory opens only while the step
            // is ShootFish.
            CloseAll();
            EXPECT_EQ(steps->levelStep, Step::ShootFish) << "after the victory at " << fish;
        }
    }
    // The cycles need 3, 6, 12 and 24 more fish, and the milestones are the running sums: 3, 3 + 6
    // = 9, 9 + 12 = 21, 21 + 24 = 45. After four victories GetSumm adds the first four counts,
    // which is 45 again.
    EXPECT_EQ(victories, (std::vector<int>{3, 9, 21, 45}));
    EXPECT_EQ(Record().CurrentLevelCycle(), 4);
    EXPECT_EQ(steps->GetSumm(), 45);
}

TEST_F(LevelStepsTest, EachCycleRunsItsOwnRoundOfScreens) {
    const struct {
        int cycle; // after the victory
        std::vector<V> screens;
    } cases[] = {
        {1, {V::Victory, V::FishingPond, V::Quest, V::Lakes}},
        {2, {V::Victory, V::FishingPond, V::Quest, V::Shop, V::Lakes}},
        {4, {V::Victory, V::Quest, V::Lakes}},
        {9, {V::Victory, V::Quest, V::Lakes}},
    };
    for (const auto& c : cases) {
        Record().SetCurrentLevelCycle(c.cycle - 1);
        // Puts the record one fish short of the milestone, without playing the cycles before it.
        // For cycle 2, GetSumm gives 3 and the table 6, so 3 + 6 - 1 = 8 are stored and the next
        // catch is the ninth.
        Record().SetFishesKilled(steps->GetSumm() + steps->fishCnt[static_cast<std::size_t>(c.cycle - 1)] - 1);
        opened.clear();
        Catch();
        EXPECT_EQ(steps->levelStep, Step::OpenVictory) << "cycle " << c.cycle;
        CloseAll();
        EXPECT_EQ(opened, c.screens) << "cycle " << c.cycle;
        EXPECT_EQ(Record().CurrentLevelCycle(), c.cycle);
        EXPECT_EQ(steps->levelStep, Step::ShootFish) << "cycle " << c.cycle;
    }
}

TEST_F(LevelStepsTest, EveryOpenAndCloseIsReportedUnderTheStepAndCycle) {
    manager->UiView->ShowView(V::Lakes);
    Close();
    for (int i = 0; i < 3; ++i) Catch();
    Close(); // the victory
    // The third entry is the victory's opening, still reported as ShootFish in cycle 0, so the
    // report goes out before step and cycle move on. The pond likewise opens under OpenVictory_1.
    // Catches add no entries of their own.
    const std::vector<std::string> expected{"ShootFish_0", "ShootFish_0", "ShootFish_0", "OpenVictory_1", "OpenVictory_1"};
    EXPECT_EQ(analytics->texts, expected) << "lakes opened and closed, the victory opened and closed, the pond opened";
}

TEST_F(LevelStepsTest, ClosingAScreenAtAnotherStepChangesNothing) {
    const struct {
        Step step;
        V closed;
    } cases[] = {
        {Step::OpenQuest, V::Lakes}, {Step::ShootFish, V::Lakes}, {Step::OpenFishingPond, V::Victory}, {Step::OpenLakes, V::Shop}};
    for (const auto& c : cases) {
        // The step is forced without its screen being up, so the screen closed below is never the
        // one this step waits for.
        steps->levelStep = c.step;
        opened.clear();
        manager->UiView->ShowView(c.closed);
        Close();
        EXPECT_EQ(steps->levelStep, c.step) << EquipViewTypesName(c.closed) << " closed at " << LevelStepName(c.step);
        // The one entry comes from the test's own ShowView.
        EXPECT_EQ(opened, std::vector<V>{c.closed}) << "nothing else opens";
    }
}

TEST_F(LevelStepsTest, AMilestoneMetAwayFromShootingOpensAtTheNextCatch) {
    Catch();
    Catch();
    steps->levelStep = Step::OpenQuest;
    Catch(); // the third catch while a screen is up
    EXPECT_FALSE(manager->UiView->IsActive(V::Victory));
    steps->levelStep = Step::ShootFish;
    // The count is now 4 and the milestone 3. The victory still opens, so the comparison must be
    // "at least": a test for equality would miss a milestone passed during another step.
    Catch();
    EXPECT_TRUE(manager->UiView->IsActive(V::Victory)) << "four catches passed the three needed";
    EXPECT_EQ(Record().CurrentLevelCycle(), 1);
}

TEST_F(LevelStepsTest, AMissingScreenStallsNeitherTheCyclesNorTheRound) {
    SetScreen(V::Victory, false);
    for (int i = 0; i < 3; ++i) Catch();
    EXPECT_EQ(Record().CurrentLevelCycle(), 1) << "the record counts the cycle with or without its screen";
    EXPECT_EQ(steps->levelStep, Step::ShootFish) << "no victory up, so nothing to wait for";
    // Six more make nine in all, the second milestone. It is reached only because the first cycle
    // was counted without its screen.
    for (int i = 0; i < 6; ++i) Catch();
    EXPECT_EQ(Record().CurrentLevelCycle(), 2) << "the next milestone comes at nine";

    SetScreen(V::Victory, true);
    SetScreen(V::FishingPond, false);
    // Twelve more make 21, the third milestone, with the victory screen back and the pond now
    // gone.
    for (int i = 0; i < 12; ++i) Catch();
    EXPECT_TRUE(manager->UiView->IsActive(V::Victory));
    // Other music is started first, so that finding the menu music afterwards proves that closing
    // the victory changed it.
    SoundManager::PlayMusic(SoundsTitles::music1);
    Close();
    EXPECT_EQ(steps->levelStep, Step::ShootFish) << "no pond to show: back to shooting";
    // The list was never cleared, so a single entry also confirms that the first two victories
    // opened nothing.
    EXPECT_EQ(opened, std::vector<V>{V::Victory});
    EXPECT_EQ(SoundManager::CurrentMusicName(), SoundClipName(SoundsTitles::menuMusic)) << "the menu music after a victory";
}

TEST_F(LevelStepsTest, PastTheLastCycleNoVictoryOpensAndTheSumStopsAtTheTable) {
    int all = 0;
    for (int n : steps->fishCnt) all += n;
    Record().SetCurrentLevelCycle(16);
    EXPECT_EQ(steps->GetSumm(), all);
    // Cycle 40 gives the same sum as cycle 16, so GetSumm must stop at the end of the table and
    // not use the cycle as an unchecked index.
    Record().SetCurrentLevelCycle(40);
    EXPECT_EQ(steps->GetSumm(), all);
    // Far more fish than the whole table asks for, so only the missing next cycle can keep the
    // victory from opening.
    Record().SetFishesKilled(all + 10000);
    Catch();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Record().CurrentLevelCycle(), 40);
}

TEST_F(LevelStepsTest, DisabledStepsHearNothing) {
    steps->setEnabled(false);
    // The record still counts these three fish, although no step reacts to them.
    for (int i = 0; i < 3; ++i) Catch();
    EXPECT_TRUE(opened.empty());
    manager->UiView->ShowView(V::Lakes);
    EXPECT_TRUE(analytics->texts.empty());
    steps->setEnabled(true);
    // The fourth catch opens the victory missed at three. The step never left ShootFish, and the
    // lakes screen still being open does not prevent it.
    Catch();
    EXPECT_TRUE(manager->UiView->IsActive(V::Victory));
}

} // namespace
} // namespace game::testing
