/*
 * Hands a fish straight to FishCatch::Take, with no shot fired, once with room in the pocket and
 * once with none, and checks the outcome, the item, the record and the popups. Analytics calls,
 * the outcome event and the static Shooting events are written as text into one shared log, so a
 * single comparison covers both which effects took place and their order. The fixture's
 * constructor connects the log, and the test empties it at the start of each round.
 */
#include "ShootingFixture.h"

#include "game/services/FAnalytics.h"
#include "game/services/IAnalytics.h"
#include "game/spearfishing/FishCatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using testing::Item;
using Lines = std::vector<std::string>;

// Writes what analytics is sent into the test's log, as "name value".
class CatchTestAnalytics final : public IAnalytics {
public:
    // Has to point at a vector before the first report, as the methods below use it unchecked; the
    // fixture sets it right after adding the component.
    Lines* log = nullptr;
    void Init() override {}
    void AnalyticsEvent(std::string_view name, std::string_view, std::int32_t value) override {
        log->push_back(std::string(name) + " " + std::to_string(value));
    }
    void AnalyticsEvent(std::string_view name, std::string_view, std::string_view value) override {
        log->push_back(std::string(name) + " " + std::string(value));
    }
    void SpendVirtualCurrency(std::string_view, std::int32_t) override {}
    void EarnVirtualCurrency(std::string_view, std::int32_t) override {}
    void LevelUp(std::int32_t) override {}
    void PostScore(std::string_view fish, std::int32_t level, std::int32_t score) override {
        log->push_back("post_score " + std::string(fish) + " " + std::to_string(level) + " " + std::to_string(score));
    }
    bool IsOffForGood() const override { return false; }
};

// One kill handed to the catch, with everything it can reach recording into one log.
class FishCatchTest : public testing::ShootingFixture {
protected:
    FishCatchTest() {
        engine::Object* services = engine.world().create("Analytics");
        services->addComponent<CatchTestAnalytics>()->log = &log;
        services->addComponent<FAnalytics>()->isAnalyticInitialized = true;
        // The base constructor has already made CatchReports listen to fishCatch, so this listener
        // joins behind it.
        told = shooting->fishCatch.Caught.subscribe([this](const CatchOutcome&) { log.push_back("Caught"); });
        shot = Shooting::onPlayerShoot.subscribe([this] { log.push_back("onPlayerShoot"); });
        // Reads the pocket and the kill count at the moment of the event, which shows that the
        // move and the count were done before it.
        fished = Shooting::GetFish.subscribe([this](const Item&, const Item& fish, int experience) {
            log.push_back("GetFish " + std::to_string(experience) + (InPocket(fish) ? " in pocket" : "") + " count " +
                          std::to_string(record().FishesKilled()));
        });
    }

    Lines log;
    engine::Subscription told, shot, fished;
};

// The pocket decides: what it refuses leaves no trace at all; what it takes is caught once,
// with the effects in the order the player and the reports rely on.
TEST_F(FishCatchTest, ThePocketDecidesWhatACatchDoes) {
    // The second round starts with the first round's fish still in the pocket, so counts are read
    // afresh.
    for (const bool room : {true, false}) {
        log.clear();
        congratulations->shown.clear();
        const int inPocket = static_cast<int>(controller().GetEquipmentsFromContainer(pocket().get()).size());
        // With three things inside, a capacity of 4 leaves one free place and a capacity of 3
        // leaves none.
        pocket()->eqSer.capacity = room ? inPocket + 1 : inPocket;
        FishNPC* fish = MakeFish(40, 10);
        const Item item = fish->passport1;
        // A known start value, so a weight left behind by a refused catch would show.
        item->eqSer.fishWeight = 0;
        const int experience = record().Experience();
        const int killed = record().FishesKilled();

        const CatchOutcome outcome = shooting->fishCatch.Take(*fish);

        EXPECT_EQ(outcome.caught(), room);
        EXPECT_EQ(InPocket(item), room);
        EXPECT_EQ(item->eqSer.isDead, room) << "a refused fish stays in the water";
        EXPECT_EQ(record().Experience(), experience + (room ? item->experience : 0));
        EXPECT_EQ(record().FishesKilled(), killed + (room ? 1 : 0));
        EXPECT_EQ(congratulations->shown.size(), room ? 1u : 0u);
        if (!room) {
            EXPECT_EQ(outcome.result, CatchOutcome::Result::PocketRefused);
            EXPECT_FLOAT_EQ(item->eqSer.fishWeight, 0.0f) << "the weight drawn for the move is taken back";
            EXPECT_THAT(log, ::testing::IsEmpty());
            continue;
        }
        // The weight is drawn from a range, so its bounds are checked first and then that the item
        // carries the very weight reported.
        EXPECT_GE(outcome.weight, FishCatch::kMinFishWeight);
        EXPECT_LE(outcome.weight, FishCatch::kMaxFishWeight);
        EXPECT_FLOAT_EQ(item->eqSer.fishWeight, outcome.weight);
        EXPECT_EQ(outcome.catcher, person());
        // Includes this catch: with no kills before, both the report and GetFish must already say
        // 1.
        const std::string count = std::to_string(killed + 1);
        // The reports listened first, so the test's own listener to the outcome comes after them.
        EXPECT_THAT(log, ::testing::ElementsAre("post_score Carp " + std::to_string(record().UserLevel()) + " " + std::to_string(item->goldPrice),
                                                "FISHES_KILLED " + count, "Caught", "onPlayerShoot",
                                                "GetFish " + std::to_string(item->experience) + " in pocket count " + count));
    }
}

} // namespace
} // namespace game
