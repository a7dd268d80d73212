/*
 * Runs the rivals inside the booted game, from their seats through the hunt to the tournament's
 * results. Hunt tests place fish and step frames until a rival's gun reaches a wanted state.
 * Tournament tests skip the hunt: they put fish straight into a rival's or the player's container,
 * move the end time close and run one frame. Standings, ratings and results are then read from the
 * tournament, the result view and the player's record.
 */
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentData.h"
#include "game/rivals/PlayersRating.h"
#include "game/rivals/TournamentItemUI.h"
#include "game/rivals/TournamentRules.h"
#include "unit/game/rivals/RivalsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace game::testing {
namespace {

// Adds helpers for following a hunt whose timing and hunter are not known in advance: they find
// the rival by its target and wait by running frames with a time limit.
class RivalsTest : public RivalsFixture {
protected:
    // Fish far off the diver's line of sight, so only the rivals go for them.
    glm::vec3 Aside(float x, float z) const { return {300.0f + x, 25.0f, z}; }

    // Matches by the target's object, skipping list entries that are empty. The result is null
    // when no rival is after the fish.
    NPCController* HunterOf(const FishNPC& fish) const {
        for (const auto& rival : manager->npcControllers) {
            if (rival && rival->target.get() == &fish.object()) return rival.get();
        }
        return nullptr;
    }
    bool Holds(const Item& holder, const Item& item) {
        const auto inside = controller().GetEquipmentsFromContainer(holder.get());
        return std::find(inside.begin(), inside.end(), item) != inside.end();
    }
    // Frames until `done`, at most `seconds`.
    template <typename Done>
    bool Until(Done done, double seconds) {
        // The condition is tested before each frame, so one that already holds costs no frames.
        // The last test after the loop covers what the final frame brought about.
        for (double waited = 0; waited < seconds; waited += kDt) {
            if (done()) return true;
            engine.runFrame(kDt);
        }
        return done();
    }
    // The rival that went for `fish`, once its shot at it reached `state`; none if it never did.
    NPCController* HuntUntil(FishNPC& fish, NPCShooting::HarpoonState state) {
        // Choosing a target gets 3 seconds and reaching the shot's state gets 60, since the rival
        // still has to swim into range and turn. The state is polled between frames, so only one
        // that is still current when a frame ends can be seen.
        if (!Until([&] { return HunterOf(fish) != nullptr; }, 3)) return nullptr;
        NPCController* hunter = HunterOf(fish);
        const NPCShooting* gun = hunter->_shooting.get();
        return Until([&] { return gun->_harpoonState == state; }, 60) ? hunter : nullptr;
    }
};

// Four seats serve three rivals, leaving the last without one. Four fish are placed so that there
// are enough for every rival to choose its own.
TEST_F(RivalsTest, ThreeRivalsOfDifferentKindsSitOnSeatsZeroToTwoThenHuntDifferentFish) {
    ASSERT_EQ(manager->npcControllers.size(), 3u);
    std::set<EquipmentType> kinds;
    for (std::size_t i = 0; i < 3; ++i) {
        const NPCController* rival = Rival(i);
        kinds.insert(rival->pass->equipmentType);
        EXPECT_EQ(rival->npcStatus, NPCStatus::Idle);
        EXPECT_LT(glm::distance(rival->transform().position(), tournament->boat_places[i]->transform().position()), 1e-3f);
    }
    EXPECT_EQ(kinds.size(), 3u);
    for (int i = 0; i < 4; ++i) FishAt(Aside(static_cast<float>(i) * 10.0f, 0));
    DiveAll();
    std::set<const engine::Object*> targets;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Rival(i)->npcStatus, NPCStatus::GotoTarget);
        targets.insert(Rival(i)->target.get());
    }
    EXPECT_EQ(targets.size(), 3u);
    // A missing target would count as one of the three distinct pointers, so it has to be ruled
    // out separately.
    EXPECT_FALSE(targets.contains(nullptr));
    // The player's lock leaves the rivals' fish alone.
    ASSERT_TRUE(Shooting::isRivalTarget);
    EXPECT_TRUE(Shooting::isRivalTarget(*Rival(0)->target->getComponent<FishNPC>()));
}

TEST_F(RivalsTest, AHomingShotCatchesTheFishOnceIntoTheRivalsOwnItem) {
    // The rivals reach the water before there is any fish, so the hunt starts only once the fish
    // below is placed.
    DiveAll();
    FishNPC* fish = FishAt(Aside(0, 0));
    // The item is taken now because the fish object may not outlast the catch, while the item must
    // turn up in the rival's container.
    const Item item = fish->passport1;
    NPCController* hunter = HuntUntil(*fish, NPCShooting::HarpoonState::MoveArrow);
    ASSERT_NE(hunter, nullptr);
    NPCShooting* gun = hunter->_shooting.get();
    EXPECT_TRUE(gun->lr);
    ASSERT_TRUE(Until([&] { return !rivalCaught.empty(); }, 5));
    ASSERT_EQ(rivalCaught.size(), 1u);
    EXPECT_EQ(rivalCaught[0].rival, hunter->pass);
    EXPECT_EQ(rivalCaught[0].fish, item);
    EXPECT_TRUE(Holds(hunter->pass, item));
    EXPECT_GE(item->eqSer.fishWeight, 0.7f);
    EXPECT_LE(item->eqSer.fishWeight, 3.0f);
    EXPECT_TRUE(item->eqSer.isDead);
    // The arrow needs this time to come back; the gun is ready again only with the arrow under its
    // own parent.
    Seconds(1.1);
    EXPECT_EQ(gun->_harpoonState, NPCShooting::HarpoonState::ReadyToShoot);
    EXPECT_EQ(gun->arrow->parent(), gun->arrowParent.get());
    EXPECT_FALSE(gun->lr);
    // Extra time after the reload shows that the same fish is not caught a second time.
    Seconds(3);
    EXPECT_EQ(rivalCaught.size(), 1u);
    // Nothing of the player's changed.
    EXPECT_EQ(record().FishesKilled(), 0);
    EXPECT_TRUE(caught.empty());
    EXPECT_TRUE(congratulations->shown.empty());
}

TEST_F(RivalsTest, AFishThePlayerCaughtDuringTheReelInIsNotTaken) {
    DiveAll();
    FishNPC* fish = FishAt(Aside(0, 0));
    const Item item = fish->passport1;
    NPCController* hunter = HuntUntil(*fish, NPCShooting::HarpoonState::HitFish);
    ASSERT_NE(hunter, nullptr);
    NPCShooting* gun = hunter->_shooting.get();
    // Setting the state by hand stands for the player's catch. It happens after the hit but before
    // the rival has the fish, the gap in which both could claim it.
    fish->SetState(FishNPC::FishStates::death);
    Seconds(4);
    EXPECT_TRUE(rivalCaught.empty());
    EXPECT_FALSE(Holds(hunter->pass, item));
    // The shot still has to finish normally, or the rival could never fire again.
    EXPECT_EQ(gun->_harpoonState, NPCShooting::HarpoonState::ReadyToShoot);
}

TEST_F(RivalsTest, AFishGoneInFlightEndsTheShotAndTheRivalFindsTheNextLater) {
    DiveAll();
    FishNPC* fish = FishAt(Aside(0, 0));
    NPCController* hunter = HuntUntil(*fish, NPCShooting::HarpoonState::MoveArrow);
    ASSERT_NE(hunter, nullptr);
    NPCShooting* gun = hunter->_shooting.get();
    engine.world().destroy(&fish->object());
    // The list is emptied along with the object, so a new search cannot pick the destroyed fish
    // and finds nothing at all.
    spawner->fishes.clear();
    Frames(2);
    EXPECT_EQ(gun->_harpoonState, NPCShooting::HarpoonState::ReadyToShoot);
    EXPECT_FALSE(gun->lr);
    EXPECT_EQ(hunter->npcStatus, NPCStatus::FindTarget);
    // The reference to the destroyed fish reads as empty, so the rival does not steer towards
    // something that is gone.
    EXPECT_FALSE(hunter->target);
    // No fish anywhere: it waits, and looks again every 100th frame.
    FishNPC* next = FishAt(Aside(40, 0));
    // The limit is the 100 frames between searches plus one frame of slack.
    ASSERT_TRUE(Until([&] { return hunter->npcStatus == NPCStatus::GotoTarget; }, 100 * kDt + kDt));
    EXPECT_TRUE(hunter->target.get() == &next->object() || HunterOf(*next) != nullptr);
    EXPECT_TRUE(rivalCaught.empty());
}

TEST_F(RivalsTest, WithoutCatchesTheRivalsLeadInSeatOrderAndTheBarsScaleToAtLeastFive) {
    StartTournament();
    ASSERT_TRUE(tournament->tournament_mode);
    std::vector<std::string> expected;
    // With every score at zero the order is decided by seat, and the player comes last.
    for (std::size_t i = 0; i < 3; ++i) expected.push_back(Rival(i)->pass->eqSer.playerName);
    expected.push_back("You");
    EXPECT_EQ(StandingNames(), expected);
    ASSERT_EQ(tournament->tournamentItems.size(), 4u);
    GiveFish(Rival(1)->pass, 3.0f);
    // The fish argument is null, yet the standings change: they are worked out from what the
    // rival's container holds, with the event only telling them to refresh.
    NPCShooting::GetFish.raise(Rival(1)->pass, nullptr, 1);
    EXPECT_EQ(tournament->mans.front().Passport1, Rival(1)->pass);
    const TournamentItemUI* leader = tournament->tournamentItems[0].get();
    EXPECT_FLOAT_EQ(leader->progress(), 0.6f);
    // The leader's 3.0 is measured against the minimum of 5, giving 0.6, and 0.6 * 52 - 26 puts
    // the icon at 5.2.
    EXPECT_FLOAT_EQ(leader->fish->anchoredPosition.y, 0.6f * 52 - 26);
    EXPECT_EQ(leader->name->text, TournamentRules::ShortName(Rival(1)->pass->eqSer.playerName));
    EXPECT_EQ(leader->fill->sprite, "a");
    // The fill pictures are given out by place, so they stay with the row when another rival takes
    // the lead.
    EXPECT_EQ(tournament->tournamentItems[1]->fill->sprite, "b");
    EXPECT_EQ(tournament->tournamentItems[3]->fish->anchoredPosition.y, -26);
}

TEST_F(RivalsTest, ACatchOutsideATournamentChangesNoStandings) {
    // The rival does hold the fish and the event does arrive, but entries exist only once a
    // tournament has started.
    GiveFish(Rival(0)->pass, 2.0f);
    NPCShooting::GetFish.raise(Rival(0)->pass, nullptr, 1);
    EXPECT_TRUE(tournament->mans.empty());
}

TEST_F(RivalsTest, TheEndRatesTheFourPlacesAndTheResultsCountTheLoss) {
    StartTournament();
    const float before[3] = {Rival(0)->pass->eqSer.playerRating, Rival(1)->pass->eqSer.playerRating, Rival(2)->pass->eqSer.playerRating};
    GiveFish(Rival(2)->pass, 3.0f);
    // No catch event is raised for these fish, so the end itself has to recount before it gives
    // out places.
    GiveFish(Rival(0)->pass, 1.0f);
    std::vector<int> places;
    auto finished = ResultView::TournamentFinished.subscribe([&](int place) { places.push_back(place); });
    // With one second left on the wall clock, the next frame is enough to close the tournament.
    tournament->end_time = engine.wallClock().nowSeconds() + 1.0;
    Frames(1);
    EXPECT_FALSE(tournament->tournament_mode);
    EXPECT_TRUE(results->IsShown());
    EXPECT_FLOAT_EQ(Rival(2)->pass->eqSer.playerRating, before[2] + 10);
    EXPECT_FLOAT_EQ(Rival(0)->pass->eqSer.playerRating, before[0] + 5);
    // Rival 1 and the player both have nothing; the tie goes to the rival, which takes third place
    // and 3 points and leaves the player fourth with 2.
    EXPECT_FLOAT_EQ(Rival(1)->pass->eqSer.playerRating, before[1] + 3);
    EXPECT_FLOAT_EQ(person()->eqSer.playerRating, 2);
    const auto stored = PlayersRating::Parse(record().PlayersRating());
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->players.size(), 4u);
    // Ratings are stored in finishing order, so the winner, rival 2, comes first and the player
    // last.
    EXPECT_EQ(stored->players[0].equipmentType, static_cast<int>(Rival(2)->pass->equipmentType));
    EXPECT_EQ(stored->players[3], (PlayerRating{7, 2}));
    EXPECT_EQ(places, std::vector<int>{4});
    EXPECT_EQ(record().LoseCount(), 1);
    EXPECT_EQ(record().WinCount(), 0);
    // Without string tables each key stands for its text: "place" carries no space of its own.
    EXPECT_EQ(results->playersPlace->text, "You took 4place");
    // The total covers everyone in the table: 3.0 + 1.0, though the player caught nothing.
    EXPECT_FLOAT_EQ(results->totalCatchSum, 4.0f);
    // The next rivals of those kinds come back with the stored ratings.
    const EquipmentType kind = Rival(2)->pass->equipmentType;
    const float rating = Rival(2)->pass->eqSer.playerRating;
    results->Hide();
    EXPECT_FALSE(tournament->content->activeSelf());
    tournament->DeleteFishers();
    tournament->CreateFishers();
    for (const auto& rival : manager->npcControllers) {
        // The check applies only when this kind is among the new rivals; the others have ratings
        // of their own.
        if (rival->pass->equipmentType == kind) {
            EXPECT_FLOAT_EQ(rival->pass->eqSer.playerRating, rating);
        }
    }
}

TEST_F(RivalsTest, FirstPlaceIsAWinAndSecondALoss) {
    struct Case {
        float playerWeight;
        int place, wins, losses;
    };
    // The record is kept between the two rounds, so the second case expects totals: the earlier
    // win is still there beside the new loss.
    for (const Case& c : {Case{10.0f, 1, 1, 0}, Case{2.0f, 2, 1, 1}}) {
        // The start also clears the previous catch. Without that, the player would enter round two
        // with 10 + 2 and win again.
        StartTournament();
        GiveFish(Rival(0)->pass, 3.0f);
        GiveFish(pocket(), c.playerWeight);
        std::vector<int> places;
        auto finished = ResultView::TournamentFinished.subscribe([&](int place) { places.push_back(place); });
        tournament->end_time = engine.wallClock().nowSeconds() + 1.0;
        Frames(1);
        // The event's place counts from 1, unlike the index used for the rating gain.
        EXPECT_EQ(places, std::vector<int>{c.place});
        EXPECT_EQ(record().WinCount(), c.wins);
        EXPECT_EQ(record().LoseCount(), c.losses);
        results->Hide();
    }
}

TEST_F(RivalsTest, EachTournamentShowsItsOwnTotalAndStartsWithTheCatchSold) {
    GiveFish(pocket(), 1.0f);
    const int gold = record().Gold();
    StartTournament();
    // The player's fish is sold at the start, so the gold rises before anything is caught in the
    // tournament.
    EXPECT_GT(record().Gold(), gold);
    GiveFish(Rival(0)->pass, 3.0f);
    tournament->end_time = engine.wallClock().nowSeconds() + 1.0;
    Frames(1);
    // The sold fish of weight 1.0 is not in the total; otherwise it would read 4.0.
    EXPECT_FLOAT_EQ(results->totalCatchSum, 3.0f);
    results->Hide();
    StartTournament();
    GiveFish(Rival(1)->pass, 1.5f);
    tournament->end_time = engine.wallClock().nowSeconds() + 1.0;
    Frames(1);
    // The second total is 1.5 and not 4.5, so the first round's rival catch and its sum must both
    // be gone.
    EXPECT_FLOAT_EQ(results->totalCatchSum, 1.5f);
}

// Replacing the rivals while a tournament runs must reuse the entries; adding new ones would give
// seven entries instead of four.
TEST_F(RivalsTest, RivalsMadeAgainMidTournamentTakeOverTheirEntries) {
    StartTournament();
    ASSERT_EQ(tournament->mans.size(), 4u);
    tournament->DeleteFishers();
    tournament->CreateFishers();
    ASSERT_EQ(manager->npcControllers.size(), 3u);
    EXPECT_EQ(tournament->mans.size(), 4u);
    EXPECT_EQ(tournament->tournamentItems.size(), 4u);
    for (const Mans& entry : tournament->mans) {
        // Every entry must point to the player's item or to a living rival's. One still holding a
        // deleted rival's item would never score again.
        const bool current = entry.Passport1 == person() ||
                             std::any_of(manager->npcControllers.begin(), manager->npcControllers.end(),
                                         [&](const auto& rival) { return rival->pass == entry.Passport1; });
        EXPECT_TRUE(current) << entry.nickName;
    }
}

TEST_F(RivalsTest, AnAdvertisementPauseIsGivenBackOnce) {
    tournament->StopTimer();
    tournament->ResumeTimer();
    // Stopping the clock outside a tournament must record nothing, or resuming would move an end
    // time that is not set.
    EXPECT_EQ(tournament->end_time, 0) << "no tournament, nothing to pause";
    StartTournament();
    const double end = tournament->end_time;
    tournament->StopTimer();
    tournament->ResumeTimer();
    const double resumed = tournament->end_time;
    // The pause here is only the moment between two calls, so the end may move by nothing or by a
    // fraction of a second, but not backwards.
    EXPECT_GE(resumed, end);
    EXPECT_LT(resumed - end, 1.0);
    tournament->ResumeTimer();
    // The first resume uses up the pause; a second one must not add the same time again.
    EXPECT_EQ(tournament->end_time, resumed);
}

TEST_F(RivalsTest, ARivalWithoutABrainIsLeftOut) {
    const auto& kinds = EquipmentData::Categories().at(EquipmentCategory::NPC);
    // Every rival kind gets a model with no controller on it, so the result does not depend on
    // which kinds are chosen. The swap comes before CreateFishers, which builds from these
    // templates.
    for (EquipmentType kind : kinds) {
        engine.templates().add("Models/NPC/" + std::string(EquipmentTypeName(kind)),
                               [](engine::World& world, engine::Object* parent) { return world.create("Statue", parent); });
    }
    tournament->DeleteFishers();
    tournament->CreateFishers();
    EXPECT_TRUE(manager->npcControllers.empty());
    std::size_t rivalsLeft = 0;
    // An empty controller list is not enough: the rival's item must also be gone from the scene's
    // container, or it would remain there with no body.
    for (const Item& item : controller().GetEquipmentsFromContainer(loader().scene.get())) {
        rivalsLeft += item->equipmentCategory == EquipmentCategory::NPC;
    }
    EXPECT_EQ(rivalsLeft, 0u);
}

} // namespace
} // namespace game::testing
