/*
 * Takes the running game out of one lake and into another and checks what happens at once and what
 * waits for a frame. Unloading removes the fish and returns the diver; loading records, logs and
 * tints immediately, while the fish arrive with the next frame. A last test samples the choice of
 * music.
 */
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/world/FishNPC.h"
#include "game/world/FishSpawner.h"
#include "game/world/Level.h"
#include "unit/game/InterfaceFixture.h"
#include "unit/game/ShippedCatalog.h"

#include <map>

namespace game::testing {
namespace {

class LevelLoadTest : private ShippedCatalog, public InterfaceFixture {
protected:
    Level& Lake() { return *Manager().Level; }
    FishSpawner& Spawner() { return *Manager().fishSpawner; }
    PlayerInfo& Record() { return *PlatformSDKs::Instance()->PlayerInfo; }
    int LiveFish() {
        int count = 0;
        // Empty slots are skipped and each initialised fish adds one.
        for (const auto& fish : Spawner().fishes) count += fish && fish->getComponent<FishNPC>()->isInit;
        return count;
    }
    // Swimming, with the camera under water and most of the air gone.
    void SwimDeep() {
        Manager().playerController->StartSwimming();
        Manager().player->transform().setPosition({0, 40, 6});
        Frames(3);
        // The air is set last, so the frames that bring the camera under water do not use any of
        // it up.
        Manager().playerHealth->SetAirLeft(30);
    }
};

TEST_F(LevelLoadTest, UnloadPutsTheDiverBackOnTheBoatWithFullAirAndNoFish) {
    // Fish and a dive must exist beforehand, or the checks after unloading would pass with nothing
    // undone.
    ASSERT_GT(LiveFish(), 0);
    SwimDeep();
    ASSERT_TRUE(Manager().playerController->hasDived);
    Lake().UnloadLevel();
    Frames(1);
    EXPECT_EQ(LiveFish(), 0);
    EXPECT_TRUE(Spawner().fishes.empty());
    EXPECT_FALSE(Manager().playerController->hasDived);
    EXPECT_GT(engine::render::Camera::main()->object().transform().position().y, GameManager::waterLevel)
        << "the view went back to the boat too";
    EXPECT_NEAR(Manager().playerHealth->AirLeft(), 180, 0.05f);
}

TEST_F(LevelLoadTest, LoadStoresTheLakeLogsAndTintsAtOnceAndFillsItAtTheEndOfTheFrame) {
    Lake().UnloadLevel();
    Frames(1);
    Record().SetGold(77);
    // 61.5 seconds is one minute and one second, logged as "1:1" without padding; the half second
    // leaves room for the frames run around it.
    Seconds(61.5);
    Lake().LoadLevel(2);
    EXPECT_EQ(Record().Lake(), 2);
    EXPECT_EQ(LiveFish(), 0) << "the fish come at the end of the frame";
    EXPECT_EQ(EventsNamed("LOAD_LEVEL"), 1);
    const auto& sent = AnalyticsSdk::shared().recent().back();
    EXPECT_EQ(sent.name, "LOAD_LEVEL");
    ASSERT_EQ(sent.parameters.size(), 1u);
    EXPECT_EQ(sent.parameters[0].name, "count");
    EXPECT_EQ(std::get<std::int64_t>(sent.parameters[0].value), 2);
    EXPECT_TRUE(Logged("LEVEL 2 started 1:1"));
    EXPECT_TRUE(Logged("=> money 77"));
    ASSERT_TRUE(Lake().water1);
    EXPECT_EQ(Lake().water1->material->color("_RefrColor"), Level::ParseHtmlColor("#35815B").value()) << "lake 2's colour";
    Frames(1);
    EXPECT_GT(LiveFish(), 0);
}

TEST_F(LevelLoadTest, EachUnderwaterTrackIsAboutAsLikely) {
    std::map<std::string, int> plays;
    // Five equally likely tracks give about 200 plays each in 1000. The limits of 150 and 250 lie
    // roughly four standard deviations away, so chance alone rarely breaks them.
    for (int i = 0; i < 1000; ++i) {
        Lake().PlayUnderwaterMusic();
        ++plays[SoundManager::CurrentMusicName()];
    }
    ASSERT_EQ(plays.size(), 5u);
    for (const auto& [track, count] : plays) {
        EXPECT_GT(count, 150) << track;
        EXPECT_LT(count, 250) << track;
    }
    EXPECT_TRUE(plays.count("Ave_Marimba") && plays.count("New_Composition_2"));
}

} // namespace
} // namespace game::testing
