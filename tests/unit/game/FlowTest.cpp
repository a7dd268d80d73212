/*
 * Drives the real boot from the Boot scene to Initial and then swaps levels through the game's
 * SceneLoader. The number of start-ups completed by GameManager tells a load that ran from one
 * that was ignored. Loads spread over several frames, so the tests make a request, run frames and
 * only then look at the result. The last tests turn to the state machine and to the other
 * SceneLoader, in CodeBase::Infrastructure, using small scenes they register themselves.
 */
#include "engine/core/Engine.h"
#include "game/boot/BootStates.h"
#include "game/boot/GameBootstrapper.h"
#include "game/boot/GameStateMachine.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/PlatformSDKs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace game {
namespace {

using CodeBase::Infrastructure::GameBootstrapper;

constexpr double kFrame = 0.02;

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        // The folder is static and is read during the boot, so it is set before any scene loads.
        LocalizationManager::tablesFolder = std::filesystem::path(DEEPLINE_CONTENT_DIR) / "localization";
        // The SDK object is shared by all tests in the process. Without the reset, a GAME_STARTED
        // event from an earlier test could satisfy a later search.
        AnalyticsSdk::shared().reset();
        RegisterFlowScenes(engine);
    }

    // Ten frames are enough for the scene changes, the string tables and the first start-up, so
    // tests begin with a count of 1.
    void Boot() {
        engine.scenes().loadNow("Boot", engine::LoadMode::Single);
        Frames(10);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    // Goes up by one with each completed swap. A count that has not moved means that the request
    // was turned down.
    int Startups() const { return GameManager::Instance()->completedLevelStartups(); }

    engine::Engine engine;
};

TEST(PreloaderBarTest, FillFollowsProgressAndStaysInsideTheBar) {
    struct Case {
        float progress, x, width;
    };
    // Both values grow linearly and progress is held between 0 and 1. At 0.5, x is -492 + 0.5 *
    // 506.4 = -238.8 and the width is 59 + 0.5 * 1013.4 = 565.7. The cases at -0.1 and 1.2 give
    // the same results as 0 and 1.
    for (const Case c : {Case{-0.1f, -492.0f, 59.0f}, Case{0.0f, -492.0f, 59.0f}, Case{0.5f, -238.8f, 565.7f},
                         Case{1.0f, 14.4f, 1072.4f}, Case{1.2f, 14.4f, 1072.4f}}) {
        const PreloaderBarFill fill = PreloaderBarFillAt(c.progress);
        EXPECT_FLOAT_EQ(fill.x, c.x) << "progress " << c.progress;
        EXPECT_FLOAT_EQ(fill.width, c.width) << "progress " << c.progress;
    }
}

TEST_F(FlowTest, BootEndsInInitialWithTheBootstrapperStillThere) {
    Boot();
    EXPECT_EQ(engine.scenes().activeSceneName(), "Initial");
    // The Boot scene has been unloaded, yet the bootstrapper created there is still found below,
    // so it has to survive scene changes.
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
    auto* boot = engine.world().findComponent<GameBootstrapper>();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->StateMachine->ActiveStateName(), "BootstrapState");
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->isInit);
    EXPECT_EQ(Startups(), 1);
    // Stays true until the first level swap has finished, as the next test shows.
    EXPECT_TRUE(SceneLoader::Instance()->isStartLoad);
}

TEST_F(FlowTest, LevelSwapRerunsStartupOnceAndSameSceneNeedsForce) {
    Boot();
    SceneLoader& loader = *SceneLoader::Instance();
    loader.LoadLevel(SceneNames::Level2, false);
    EXPECT_TRUE(loader.isLoading);
    Frames(10);
    EXPECT_FALSE(loader.isLoading);
    EXPECT_EQ(Startups(), 2);
    EXPECT_FALSE(loader.isStartLoad);
    // The level is loaded beside Initial, which makes two scenes.
    EXPECT_EQ(engine.scenes().sceneCount(), 2);

    // Asking for the current level without force does nothing, so the count below stays at 2.
    loader.LoadLevel(SceneNames::Level2, false);
    Frames(10);
    EXPECT_EQ(Startups(), 2);

    loader.LoadLevel(SceneNames::Level2, true);
    Frames(10);
    EXPECT_EQ(Startups(), 3);
    EXPECT_EQ(engine.scenes().sceneCount(), 2) << "the old level scene is unloaded first";
}

TEST_F(FlowTest, StartupWaitsForTheRecordAndTablesAndLogsTheGameStart) {
    engine.scenes().loadNow("Boot", engine::LoadMode::Single);
    // Steps one frame at a time and stops as soon as the loader has started, so that the check
    // below still falls before the tables are in. The limit of ten keeps a broken boot from
    // looping for ever.
    for (int i = 0; i < 10 && !(SceneLoader::Instance() && SceneLoader::Instance()->started()); ++i) engine.runFrame(kFrame);
    ASSERT_TRUE(GameManager::Instance());
    EXPECT_EQ(Startups(), 0) << "the string tables take a frame or more";
    Frames(10);
    EXPECT_EQ(Startups(), 1);
    EXPECT_TRUE(PlatformSDKs::Instance()->isPlayerDataRecieved);
    EXPECT_TRUE(SceneLoader::Instance()->localizerLoaded);
    const auto& sent = AnalyticsSdk::shared().recent();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const auto& e) { return e.name == "GAME_STARTED"; }));
}

TEST_F(FlowTest, LevelSwapsStoreTheSourceLocationExceptForTheMap) {
    Boot();
    SceneLoader& loader = *SceneLoader::Instance();
    const PlayerInfo& info = *PlatformSDKs::Instance()->PlayerInfo;
    loader.LoadLevel(SceneNames::Level3, false);
    Frames(10);
    EXPECT_EQ(info.PlayerInfoSave.SourceLocation, SceneNames::Level3);
    loader.LoadLevel(SceneNames::Map, false);
    Frames(10);
    // The swap to the map did take place, so the unchanged location below is not the result of an
    // ignored request.
    EXPECT_EQ(loader.currScene, SceneNames::Map);
    EXPECT_EQ(info.PlayerInfoSave.SourceLocation, SceneNames::Level3);
}

TEST_F(FlowTest, SwapDoesNotWaitForATableEventThatCameBeforeThePreloaderListened) {
    Boot();
    SceneLoader& loader = *SceneLoader::Instance();
    loader.localizerLoaded = false; // as for a preloader enabled after the tables came in
    loader.LoadLevel(SceneNames::Level2, false);
    // A swap that waited for the flag to be set would still be loading after these frames.
    Frames(10);
    EXPECT_FALSE(loader.isLoading);
    EXPECT_EQ(Startups(), 2);
}

TEST_F(FlowTest, SwapAskedForDuringALoadIsIgnored) {
    Boot();
    SceneLoader& loader = *SceneLoader::Instance();
    loader.LoadLevel(SceneNames::Level2, false);
    // One frame leaves the first swap under way. The second request is dropped, not kept for
    // later: ten frames on, Level2 is still current and only one start-up has been added.
    Frames(1);
    loader.LoadLevel(SceneNames::Level3, false);
    Frames(10);
    EXPECT_EQ(loader.currScene, SceneNames::Level2);
    EXPECT_EQ(Startups(), 2);
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
}

TEST_F(FlowTest, LoadingScreenShowsOnlyWhileALevelLoads) {
    Boot();
    SceneLoader& loader = *SceneLoader::Instance();
    ASSERT_TRUE(loader.content);
    EXPECT_FALSE(loader.content->activeSelf());
    loader.LoadLevel(SceneNames::Level5, false);
    // Two frames are enough for the screen to appear and for the fill to grow beyond 59, its width
    // at zero progress.
    Frames(2);
    EXPECT_TRUE(loader.content->activeSelf());
    EXPECT_GT(loader.progressFill->sizeDelta.x, 59.0f);
    Frames(10);
    EXPECT_FALSE(loader.content->activeSelf());
    // This is the position of a full bar, so the progress reached 1 before the screen was hidden.
    EXPECT_FLOAT_EQ(loader.progressFill->anchoredPosition.x, 14.4f);
}

TEST_F(FlowTest, SecondGameManagerDestroysItselfAndTheFirstKeepsItsState) {
    Boot();
    GameManager* first = GameManager::Instance();
    // Marks the first manager, so that a copy which reset or replaced its state would be noticed.
    first->isPaused = true;
    engine::Object* copy = engine.world().create("GameManager copy");
    copy->addComponent<GameManager>();
    // The handle turns false once its object is destroyed, so it can be tested after the frame,
    // when the raw pointer may no longer be used.
    engine::Handle<engine::Object> copyHandle(copy);
    Frames(1);
    EXPECT_FALSE(copyHandle);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_TRUE(first->isPaused);
}

TEST_F(FlowTest, SecondSceneLoaderDestroysItself) {
    Boot();
    SceneLoader* first = SceneLoader::Instance();
    engine::Object* copy = engine.world().create("Preloader copy");
    copy->addComponent<SceneLoader>();
    Frames(1);
    EXPECT_EQ(SceneLoader::Instance(), first);
    EXPECT_EQ(engine.world().findComponents<SceneLoader>().size(), 1u);
    EXPECT_EQ(Startups(), 1) << "the copy must not start the game again";
}

TEST(GameManagerTest, WaterLevels) {
    EXPECT_FLOAT_EQ(GameManager::waterLevel, 50.3f);
    EXPECT_FLOAT_EQ(GameManager::kSpawnerWaterLevel, 57.0f);
}

// ---- state machine and the boot scene loader --------------------------------------------

struct RecordingRunner final : CodeBase::Infrastructure::ICoroutineRunner {
    // Hands each routine to a component in the world, and the engine then steps it with the
    // frames. Only a reference is kept, so the component must outlive the runner.
    explicit RecordingRunner(engine::Component& owner) : owner(owner) {}
    engine::RoutineHandle StartCoroutine(engine::Routine routine) override { return owner.startRoutine(std::move(routine)); }
    engine::Component& owner;
};

// Has no behaviour of its own and serves only as the owner of routines.
struct Host final : engine::Component {};

TEST_F(FlowTest, LoadingTheActiveSceneCallsBackInTheSameFrame) {
    engine.scenes().registerScene("Here", [](engine::Engine&) {});
    engine.scenes().loadNow("Here", engine::LoadMode::Single);
    auto* host = engine.world().create("host")->addComponent<Host>();
    RecordingRunner runner(*host);
    CodeBase::Infrastructure::SceneLoader loader(runner);
    int calls = 0;
    // No frame runs between Load and the checks, so for a scene that is already active the
    // callback has to come from inside the call.
    const auto frame = engine.clock().frameCount();
    loader.Load("Here", [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine.clock().frameCount(), frame);
    loader.Load("Here");  // no callback is fine
    Frames(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Here");
}

TEST_F(FlowTest, LoadingAnotherSceneCallsBackOnceItIsActive) {
    // The host carries the loader's routines, so it is made persistent. Otherwise it would go with
    // scene A, and the wait for B would end before the callback.
    engine.scenes().registerScene("A", [](engine::Engine& e) { e.world().markPersistent(e.world().create("host")); });
    engine.scenes().registerScene("B", [](engine::Engine&) {});
    engine.scenes().loadNow("A", engine::LoadMode::Single);
    auto* host = engine.world().find("host")->addComponent<Host>();
    RecordingRunner runner(*host);
    CodeBase::Infrastructure::SceneLoader loader(runner);
    std::string activeAtCallback;
    // Notes the active scene at the moment of the call, which proves that B was already active and
    // not merely loaded by the end of the test.
    loader.Load("B", [&] { activeAtCallback = engine.scenes().activeSceneName(); });
    loader.Load("Nowhere", [&] { FAIL() << "a failed load must not call back"; });
    Frames(10);
    EXPECT_EQ(activeAtCallback, "B");
    loader.Load("A");  // without a callback
    Frames(10);
    EXPECT_EQ(engine.scenes().activeSceneName(), "A");
}

TEST_F(FlowTest, StateMachineExitsTheOldStateBeforeEnteringTheNew) {
    // Registered before the machine is told to move on, because the states below end by loading a
    // scene of this name.
    engine.scenes().registerScene("Level", [](engine::Engine&) {});
    Boot();
    auto* boot = engine.world().findComponent<GameBootstrapper>();
    auto& machine = *boot->StateMachine;
    machine.Enter<CodeBase::Infrastructure::States::LoadProgressState>();
    // LoadProgressState passes straight on to the next state within the Enter call, so it is never
    // seen as the active one here.
    EXPECT_EQ(machine.ActiveStateName(), "LoadLevelState");
    Frames(10);
    EXPECT_EQ(machine.ActiveStateName(), "GameLoopState");
    EXPECT_EQ(engine.scenes().activeSceneName(), "Level");
}

} // namespace
} // namespace game
