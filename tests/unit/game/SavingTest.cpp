// When the running game's changes reach the disk: one write for a catch, at once behind a
// screen that pauses the game, and the player told when saving fails for a while and when it
// works again.
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreWriter.h"
#include "game/Game.h"
#include "game/equipment/PassportFiles.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/AnalyticsSdk.h"
#include "game/services/AndroidSDK.h"
#include "game/services/PlatformSDKs.h"
#include "game/spearfishing/Shooting.h"
#include "game/ui/PopupManager.h"
#include "game/views/UIView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

// Seconds per frame, so 50 frames are one second and 250 are five.
constexpr double kDt = 0.02;

// Process id and test name keep the folders of parallel runs and of different tests apart.
// Anything left under the same name is deleted first, so each test begins without a saved file.
fs::path NewFolder() {
    const fs::path folder = fs::temp_directory_path() / ("deepline-saving-" + std::to_string(::getpid()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The whole game headless over a store on disk and its writer, up to the first level start-up,
// driven through the same debug actions as scripts.
class SavingTest : public ::testing::Test {
protected:
    // The members are already built when this body runs. The store must be set as the global
    // preferences before Boot, since the game reads its saved state from there. EXPECT is used at
    // the end because gtest's ASSERT cannot return from a constructor.
    SavingTest() {
        engine::setPrefs(&store);
        SetContentRoot(DEEPLINE_CONTENT_DIR);
        LocalizationManager::tablesFolder = fs::path(DEEPLINE_CONTENT_DIR) / "localization";
        LocalizationManager::activeLanguage = Languages::English;
        AndroidSDK::systemLanguage = "en";
        AnalyticsSdk::shared().reset();
        game.Boot();
        // The loop below gives up at frame 1000, 20 s of game time, so a start that never
        // completes fails the test instead of hanging it.
        const auto started = [] { return GameManager::Instance() && GameManager::Instance()->completedLevelStartups() > 0; };
        while (!started() && engine.clock().frameCount() < 1000) Frames(1);
        EXPECT_TRUE(started());
    }
    ~SavingTest() override {
        // Runs before the members are destroyed, so the global pointer is cleared while the store
        // it points to still exists.
        engine::setPrefs(nullptr);
        fs::remove_all(folder);
    }

    GameManager& Manager() { return *GameManager::Instance(); }
    PlayerInfo& Record() { return *PlatformSDKs::Instance()->PlayerInfo; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kDt);
    }
    void Debug(std::vector<std::string> args) {
        // The command returns an error text or nothing. A failed ASSERT leaves just this helper;
        // the calling test is marked as failed but runs on.
        const auto error = (*automation.command("debug"))(args);
        ASSERT_FALSE(error) << *error;
    }
    // Loads a second store from the same file, so it shows what was really written and not what
    // the live store holds in memory.
    engine::PreferenceStore OnDisk() const {
        engine::PreferenceStore disk(store.file());
        disk.load();
        return disk;
    }
    // The title of a Simple popup on screen, closed so the next one may show; empty if none.
    std::string TakeSimplePopup() {
        const auto& current = Manager().popupManager->Current();
        if (!current || current->PopupType != PopupType::Simple) return {};
        // Copied before Close, which ends the record that current refers to.
        std::string title = current->Title;
        Manager().popupManager->Close(PopupType::Simple);
        return title;
    }

    // The order of these members matters: the store's path needs the folder, the writer needs
    // engine and store, and the game needs engine and automation. Destruction runs in reverse, so
    // the game goes first.
    fs::path folder = NewFolder();
    engine::PreferenceStore store{folder / "prefs.json"};
    engine::Engine engine{{1, std::make_unique<engine::VirtualWallClock>(0)}};
    engine::StoreWriter writer{engine, store};
    engine::Automation automation;
    Game game{engine, automation, {"en", "ready", {}}};
};

TEST_F(SavingTest, TheShotAndTheCatchEachCostOneWriteAndTheQuietFramesAfterNone) {
    Frames(150); // past the scenery's first graphics probe, which stores its verdict at about 2 s
    Debug({"swim", "0", "40", "6"});
    Frames(5);
    Debug({"fish-ahead", "74"});
    Frames(2);
    // Without a target in front of the harpoon the shot would catch nothing and the counts below
    // would prove little.
    ASSERT_EQ(Manager().Shooting->_harpoonState, Shooting::HarpoonState::FollowTarget);
    const std::uint64_t beforeShot = writer.writes();

    // Held for exactly one frame, so one shot is fired.
    engine.input().setKey(engine::Key::Fire, true);
    Frames(1);
    engine.input().setKey(engine::Key::Fire, false);
    EXPECT_EQ(writer.writes() - beforeShot, 1u) << "the shot counter";
    const std::uint64_t beforeCatch = writer.writes();
    Frames(50); // the flight, the hit, the catch and its popup
    ASSERT_EQ(Record().FishesKilled(), 1);
    EXPECT_EQ(writer.writes() - beforeCatch, 1u) << "the experience, the count, the pocket and the wear in one write";
    // Compares file and memory: one write is enough only if it carries the whole record.
    EXPECT_EQ(OnDisk().getString(AndroidSDK::kPlayerDataKey), store.getString(AndroidSDK::kPlayerDataKey));

    const std::uint64_t afterCatch = writer.writes();
    Frames(50);
    EXPECT_EQ(writer.writes(), afterCatch) << "nothing changed";
}

TEST_F(SavingTest, AScreenThatPausesTheGameWritesAtOnce) {
    Debug({"gold", "25"});
    ASSERT_FALSE(Manager().isPaused);
    Manager().UiView->ShowView(EquipViewTypes::Menu);
    ASSERT_TRUE(Manager().isPaused);
    // No frame has run since the gold was added, so the write can only come from opening the
    // screen.
    EXPECT_EQ(OnDisk().getString(AndroidSDK::kPlayerDataKey), store.getString(AndroidSDK::kPlayerDataKey))
        << "written before the frame ends";
}

TEST_F(SavingTest, ThePlayerIsToldOnceWhenSavingFailsForThreeSecondsAndOnceWhenItWorksAgain) {
    Debug({"gold", "1"});
    // Lets the first change reach the disk, which gives an old record to compare with after the
    // failures.
    Frames(1);
    const std::string old = OnDisk().getString(AndroidSDK::kPlayerDataKey);
    ASSERT_FALSE(old.empty());
    // A directory takes the name the writer needs for its temporary file, so each attempt to write
    // fails while the real file stays untouched.
    fs::create_directory(store.file().string() + ".tmp"); // no temporary file can be made
    Debug({"gold", "25"});

    std::vector<std::string> told;
    double failedFor = 0;
    for (int frame = 0; frame < 250; ++frame) { // 5 s
        Frames(1);
        // Closing the popup at once frees the screen for another, so a message repeated during
        // these 5 s would be counted.
        if (std::string title = TakeSimplePopup(); !title.empty()) {
            told.push_back(title);
            // Taken in the frame the message is seen, to measure how long saving had been failing
            // by then.
            failedFor = writer.failingSeconds();
        }
    }
    ASSERT_EQ(told, std::vector<std::string>{"Your progress is not being saved"});
    EXPECT_GE(failedFor, GameManager::kSaveFailureToldAfter);
    // Two frames, 0.04 s, are allowed between reaching the limit and seeing the popup.
    EXPECT_LT(failedFor, GameManager::kSaveFailureToldAfter + 2 * kDt);
    EXPECT_EQ(OnDisk().getString(AndroidSDK::kPlayerDataKey), old) << "the old file stays";

    // The name is free again, so the next attempt can succeed without any new change by the
    // player.
    fs::remove(store.file().string() + ".tmp");
    for (int frame = 0; frame < 250; ++frame) {
        Frames(1);
        if (std::string title = TakeSimplePopup(); !title.empty()) told.push_back(title);
    }
    // The list still holds the first message, so this also shows that the failure was not
    // announced a second time.
    EXPECT_EQ(told, (std::vector<std::string>{"Your progress is not being saved", "Your progress is saved again"}));
    EXPECT_EQ(OnDisk().getString(AndroidSDK::kPlayerDataKey), store.getString(AndroidSDK::kPlayerDataKey));
}

} // namespace
} // namespace game
