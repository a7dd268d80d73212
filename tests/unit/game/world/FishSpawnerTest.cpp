/*
 * Checks how the spawner fills a lake, replaces caught fish, empties the lake and keeps fish near
 * the diver. InitializateFishes picks kinds from fishesRange and fills the `fishes` list, which
 * Census counts by kind. Objects and markers are destroyed later than they leave that list, so
 * tests run frames before they look for them in the world.
 */
#include "FishFixture.h"

#include <map>
#include <set>

namespace game::testing {
namespace {

class FishSpawnerTest : public FishFixture {
protected:
    FishSpawnerTest() {
        spawner = world().create("FishSpawner")->addComponent<FishSpawner>();
        spawner->onStart(GameManager::kSpawnerWaterLevel);
        auto carp = Kind(EquipmentType::Carp);
        auto cobia = Kind(EquipmentType::Cobia);
        auto pike = Kind(EquipmentType::Pike);
        // Belongs to another location, so it must be missing from the census of location 0.
        pike->locationId = 1;
        auto grunt = Kind(EquipmentType::Whitegrunt);
        grunt->minLevel = 3; // location 0, not open at level 0
        auto shark = Kind(EquipmentType::Shark, 150);
        // A location of -1 does not shut the shark out: it turns up in location 0 as well.
        shark->locationId = -1;
        spawner->fishesRange = {carp, cobia, pike, grunt, shark};
        diver->transform().setPosition({0, 40, 0});
    }
    std::map<EquipmentType, int> Census() const {
        std::map<EquipmentType, int> kinds;
        for (const auto& fish : spawner->fishes) ++kinds[fish->getComponent<FishNPC>()->kind->equipmentType];
        return kinds;
    }
    FishSpawner* spawner = nullptr;
};

TEST_F(FishSpawnerTest, ALocationHoldsItsOpenKindsTheBeginnersNearAndTwoSharks) {
    spawner->InitializateFishes(0);
    const std::map<EquipmentType, int> expected{{EquipmentType::Carp, 8}, {EquipmentType::Cobia, 8}, {EquipmentType::Shark, 2}};
    // Whole maps are compared, so a single pike or grunt would fail the test too.
    EXPECT_EQ(Census(), expected);
    std::set<std::string> names;
    for (const auto& fish : spawner->fishes) {
        names.insert(fish->name());
        EXPECT_LE(fish->transform().position().y, 47.0f);
        EXPECT_GE(fish->transform().position().y, 2.0f);
        EXPECT_EQ(fish->transform().parent(), &spawner->fishContainer->transform());
        EXPECT_FALSE(fish->getComponent<FishNPC>()->passport1->eqSer.isActive);
    }
    EXPECT_TRUE(names.count("Carp_4") && names.count("Carp_2") && names.count("Shark_1"));
}

TEST_F(FishSpawnerTest, AKindWithNowhereToGoMakesNoFish) {
    RemoveFloor();
    spawner->InitializateFishes(0);
    EXPECT_TRUE(spawner->fishes.empty());
    // Destruction takes effect with the frame, so the name is looked up only afterwards.
    Frames(1);
    EXPECT_EQ(world().find("Carp_0"), nullptr) << "destroyed, not left idle";
}

TEST_F(FishSpawnerTest, ACaughtFishIsReplacedOnceUnlessAnEnemyAndGoesWithItsMarkerAfterASecond) {
    spawner->InitializateFishes(0);
    const std::size_t population = spawner->fishes.size();
    FishNPC* carp = spawner->fishes.front()->getComponent<FishNPC>();
    // Handles turn empty once their object is destroyed, so they can be tested safely when a plain
    // pointer would dangle.
    engine::Handle<engine::Object> carpObject = &carp->object();
    engine::Handle<engine::Object> marker = carp->target;
    carp->SetState(FishNPC::FishStates::death);
    EXPECT_EQ(carp->_fishState, FishNPC::FishStates::none);
    EXPECT_TRUE(carp->passport1->eqSer.isDead);
    // The catch is handled inside SetState: the carp has left the list and its replacement has
    // joined before any frame runs, so the size stays the same.
    EXPECT_EQ(spawner->fishes.size(), population);
    EXPECT_EQ(Census()[EquipmentType::Carp], 8);
    // 45 frames are 0.9 s, and ten more make 1.1 s, so the two checks lie on either side of the
    // one-second delay.
    Frames(45);
    EXPECT_TRUE(carpObject && marker) << "still there before a second";
    Frames(10);
    EXPECT_FALSE(carpObject);
    EXPECT_FALSE(marker);

    for (const auto& fish : spawner->fishes) {
        FishNPC* npc = fish->getComponent<FishNPC>();
        if (npc->kind->equipmentType != EquipmentType::Shark) continue;
        npc->SetState(FishNPC::FishStates::death);
        // The loop has to end here, because the death takes the shark out of the list being
        // walked.
        break;
    }
    EXPECT_EQ(Census()[EquipmentType::Shark], 1) << "sharks are not replaced";
}

TEST_F(FishSpawnerTest, UnloadRemovesEveryFishAndMarker) {
    spawner->InitializateFishes(0);
    Frames(1);
    spawner->UnloadFishes();
    Frames(1);
    EXPECT_TRUE(spawner->fishes.empty());
    // The container for markers is shared and outlives the fish; only its children go.
    EXPECT_TRUE(world().find("FishTargets")->children().empty());
    EXPECT_TRUE(spawner->fishContainer->children().empty());
}

TEST_F(FishSpawnerTest, AFarFishIsBroughtBackNearTheDiverEveryNinetiethFrame) {
    spawner->InitializateFishes(0);
    diver->transform().setPosition({600, 40, 0});
    while (engine.clock().frameCount() % FishSpawner::kBringBackEveryFrames != FishSpawner::kBringBackEveryFrames - 2) Frames(1);
    // The loop above stops two frames short of a multiple of kBringBackEveryFrames. The first
    // frame after it must leave the fish about 600 units from the diver, and the second must fetch
    // it.
    FishNPC* far = spawner->fishes.front()->getComponent<FishNPC>();
    far->transform().setPosition({0, 30, 0});
    Frames(1);
    EXPECT_GT(glm::distance(far->transform().position(), glm::vec3(600, 40, 0)), 590.0f) << "not yet the 90th frame";
    Frames(1);
    for (const auto& fish : spawner->fishes) {
        const glm::vec3 p = fish->transform().position();
        // Depth is left out, since the range of 212 to 424 applies to the horizontal distance
        // alone. The limit of 500 below is the full distance and holds for each fish.
        const float horizontal = glm::length(glm::vec2(p.x - 600, p.z));
        if (fish.get() == &far->object()) {
            EXPECT_GE(horizontal, 212.0f);
            EXPECT_LE(horizontal, 424.0f);
        }
        EXPECT_LE(glm::distance(p, glm::vec3(600, 40, 0)), 500.0f);
    }
}

} // namespace
} // namespace game::testing
