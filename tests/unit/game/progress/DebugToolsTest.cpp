/*
 * Tests the debug tools that switch parts of the game off and on, grant money and equipment, wipe
 * saved data and describe an atlas picture. The tools reach the game through an interface, so a
 * double logs their requests as text and the tests compare the sequence. Saved values go to a
 * store in a temporary folder through a process-wide pointer, and a writer tied to the engine's
 * frames puts them on disk. Tests read the file back with a second store. The pointer has to be
 * cleared before the store it refers to is destroyed.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Terrain.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreWriter.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/progress/DebugAddEquipment.h"
#include "game/progress/DebugPerfomance.h"
#include "game/progress/DebugTargets.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SriteAtlasDebug.h"
#include "game/progress/TerrainMaterials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;

// Writes down what the tools ask of the game, in order.
class RecordingTargets final : public DebugTargets {
public:
    std::vector<std::string> calls;
    // The tests fill in these answers before they press a button. The queries that return them
    // leave no trace in calls, so an empty log means that no action was requested.
    engine::Object* current = nullptr;
    std::vector<engine::Object*> water;
    PlayerInfo record;
    AddResult addResult = AddResult::Added;

    void UnloadFishes() override { calls.push_back("UnloadFishes"); }
    void InitializateFishes() override { calls.push_back("InitializateFishes"); }
    void DeleteFishers() override { calls.push_back("DeleteFishers"); }
    void CreateFishers() override { calls.push_back("CreateFishers"); }
    void EnablePlayer(bool enabled) override { calls.push_back(std::string("player ") + (enabled ? "on" : "off")); }
    engine::Object* CurrentTerrain() const override { return current; }
    void SetEffectsActive(bool active) override { calls.push_back(std::string("effects ") + (active ? "on" : "off")); }
    std::vector<engine::Object*> WaterSurfaces() const override { return water; }
    AddResult AddToPocket(EquipmentType kind) override {
        // Logged before the answer is given, so a refused request is recorded too.
        calls.push_back("add " + std::string(EquipmentTypeName(kind)));
        return addResult;
    }
    // The getter is const but hands out a record the tools write to. Casting constness away is
    // valid because the fixture creates this object as non-const.
    PlayerInfo* Record() const override { return const_cast<PlayerInfo*>(&record); }
};

class DebugToolsTest : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique, so tests running at the same time
    // do not share a preference file.
    DebugToolsTest()
        : folder_(fs::temp_directory_path() / ("deepline-debug-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(folder_);
        // The store is given a path inside the folder just created, and the writer needs the
        // store. Both are optionals so that they can be built here in that order and the writer
        // can be ended early.
        store.emplace(folder_ / "prefs.json");
        writer.emplace(engine, *store);
        engine::setPrefs(&*store);
        // The log is shared by the whole process, and lines left by an earlier test could make
        // Logged answer true here.
        engine::Log::clear();
        engine::Object* object = engine.world().create("Debug Tools");
        tools = object->addComponent<DebugPerfomance>();
        grants = object->addComponent<DebugAddEquipment>();
        tools->targets = targets;
        grants->targets = targets;
    }
    ~DebugToolsTest() override {
        // The shared pointer is cleared while the store still exists, and the writer ends before
        // its folder is removed.
        engine::setPrefs(nullptr);
        writer.reset();
        // The overload with an error code reports a failed removal instead of throwing; an
        // exception leaving a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Frames of 0.1 s until the unscaled clock reads `seconds`.
    void RunUntil(double seconds) {
        while (engine.clock().unscaledTime() + 1e-9 < seconds) engine.runFrame(0.1);
    }
    // Reads the file with a fresh store, because the live one shows its value in memory whether or
    // not it was written. The result is -1 when the key is absent, which keeps that apart from a
    // saved 0.
    std::int32_t GoldOnDisk() const {
        engine::PreferenceStore disk(folder_ / "prefs.json");
        disk.load();
        return disk.getInt("Gold", -1);
    }
    static bool Logged(const std::string& part) {
        const auto lines = engine::Log::recent();
        return std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& line) { return line.text.find(part) != std::string::npos; });
    }

    fs::path folder_;
    // The engine and the store are declared before the writer that refers to them. Members are
    // destroyed in reverse order, so the writer goes first even without the explicit reset.
    engine::Engine engine;
    std::optional<engine::PreferenceStore> store;
    std::optional<engine::StoreWriter> writer;
    // The tests keep their own hold on the object given to both tools, so they can change its
    // answers and read its calls between presses.
    std::shared_ptr<RecordingTargets> targets = std::make_shared<RecordingTargets>();
    DebugPerfomance* tools = nullptr;
    DebugAddEquipment* grants = nullptr;
};

// One run of the game for the taps of one case: its own engine, store and writer.
struct WipeRun {
    // The two saved values give a wipe something to remove, and the frame lets the writer handle
    // them before the first tap.
    explicit WipeRun(const fs::path& file) : prefs(file) {
        engine::setPrefs(&prefs);
        wipe = engine.world().create("Tools")->addComponent<DebugPerfomance>();
        prefs.setInt("Gold", 7);
        prefs.setString("PLAYER_DATA", "{}");
        engine.runFrame(0.1);
    }
    // This body runs before the members are destroyed, so the shared pointer is already null when
    // the store goes.
    ~WipeRun() { engine::setPrefs(nullptr); }

    // Times are seconds counted from this call. The clock moves in frames of 0.1 s, so equal times
    // put several taps into one frame. The tiny allowance in the comparison absorbs rounding in
    // the summed steps, which could otherwise cost an extra frame.
    void TapAt(const std::vector<double>& times) {
        const double start = engine.clock().unscaledTime();
        for (double at : times) {
            while (engine.clock().unscaledTime() + 1e-9 < start + at) engine.runFrame(0.1);
            wipe->ResetData();
        }
    }

    engine::Engine engine;
    engine::PreferenceStore prefs;
    // Declared after the engine and the store, so it is destroyed before both of them.
    engine::StoreWriter writer{engine, prefs};
    DebugPerfomance* wipe = nullptr;
};

TEST(DebugWipeTest, TheSixthTapWithinTwoSecondsOfTheFirstWipesAndQuitsAndSlowTappingNever) {
    struct Case {
        const char* what;
        std::vector<double> taps;
        bool wipes;
        int count; // after the last tap, when it did not wipe
    };
    std::vector<double> nineSlow, nineSlowThenSixQuick;
    // At this spacing the sixth tap comes 2.5 s after the first, outside the two seconds.
    for (int i = 0; i < 9; ++i) nineSlow.push_back(0.5 * i);
    nineSlowThenSixQuick = nineSlow;
    // Six more taps between 5.0 and 5.5 s. They wipe only if the slow taps before them no longer
    // hold the window open.
    for (int i = 0; i < 6; ++i) nineSlowThenSixQuick.push_back(5.0 + 0.1 * i);
    const Case cases[] = {
        {"six within 2 s", {0, 0.3, 0.6, 0.9, 1.2, 1.5}, true, 0},
        {"six in one frame", {0, 0, 0, 0, 0, 0}, true, 0},
        {"five quick taps", {0, 0.1, 0.2, 0.3, 0.4}, false, 5},
        {"five, a 3 s pause, one more", {0, 0.1, 0.2, 0.3, 0.4, 3.4}, false, 6},
        {"nine taps 0.5 s apart", nineSlow, false, 0},
        {"the count started over: a new window", nineSlowThenSixQuick, true, 0},
    };
    const fs::path folder = fs::temp_directory_path() / ("deepline-wipe-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The loop variable is a reference into the array, so subtracting the array's start gives
        // the index of the case. Each case gets its own file, and no run sees values left by
        // another.
        const fs::path file = folder / (std::to_string(&c - cases) + ".json");
        {
            // The inner block ends the run before the file is read. Anything the writer still puts
            // down on its way out is therefore part of what the checks below see.
            WipeRun run(file);
            run.TapAt(c.taps);
            EXPECT_EQ(run.engine.quitRequested(), c.wipes);
            if (!c.wipes) {
                EXPECT_EQ(run.wipe->count, c.count);
            }
        }
        engine::PreferenceStore disk(file);
        disk.load();
        // Both directions matter: a wipe removes both keys from the file, and too few or too slow
        // taps leave both in place.
        EXPECT_EQ(disk.hasKey("Gold"), !c.wipes);
        EXPECT_EQ(disk.hasKey("PLAYER_DATA"), !c.wipes);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST_F(DebugToolsTest, WhatTheGameSavesAfterTheWipeNeverReachesTheFile) {
    store->setInt("Gold", 500);
    engine.runFrame(0.1);
    // The value must be seen on disk first, or its absence at the end would prove nothing.
    ASSERT_EQ(GoldOnDisk(), 500);
    // All taps fall into one frame, so they are inside the time window.
    for (int i = 0; i < DebugPerfomance::kTapsToWipe; ++i) tools->ResetData();
    ASSERT_TRUE(engine.quitRequested());
    // The level unload and the record save on the way out.
    store->setInt("Gold", 500);
    engine.runFrame(0.1);
    // Ending the writer gives it its last chance to save. The store in memory holds 500 again by
    // now, yet the file must still have no gold.
    writer.reset();
    EXPECT_EQ(GoldOnDisk(), -1);
}

TEST_F(DebugToolsTest, EachSwitchFlipsItsFlagAndAsksTheGameForItsEffect) {
    using D = DebugPerfomance;
    using Press = void (D::*)();
    struct Case {
        const char* what;
        // A null second press marks a case with a single button; the loop below stops there.
        std::array<Press, 2> presses;
        std::array<const char*, 2> calls;
        bool playerFlag; // the shared flag afterwards
    };
    const Case cases[] = {
        {"fish away, and back", {&D::DisableFish, &D::DisableFish}, {"UnloadFishes", "InitializateFishes"}, false},
        {"rivals away, and back", {&D::DisableFishers, &D::DisableFishers}, {"DeleteFishers", "CreateFishers"}, false},
        {"the player off and on", {&D::DisablePlayer, &D::DisablePlayer}, {"player off", "player on"}, false},
        {"the effects off", {&D::DisableEffects, nullptr}, {"effects off", nullptr}, true},
        // One flag for both: right after the player button the effects stay on.
        {"the player, then the effects", {&D::DisablePlayer, &D::DisableEffects}, {"player off", "effects on"}, false},
        {"the effects, then the player", {&D::DisableEffects, &D::DisablePlayer}, {"effects off", "player on"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the flags clear, the first press of a button takes its part of the game away and
        // sets the flag, and the second brings it back. Resetting them makes each case independent
        // of the order in the table.
        tools->isFish = tools->isDivers = tools->isPlayer = false;
        targets->calls.clear();
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < c.presses.size() && c.presses[i]; ++i) {
            // Through a reference: the sanitizer build of g++ 12 loses `this` in
            // `tools->*press` on a fixture member.
            D& target = *tools;
            (target.*c.presses[i])();
            expected.push_back(c.calls[i]);
        }
        EXPECT_EQ(targets->calls, expected);
        // The fish and rival buttons leave this flag alone, so those cases expect false. In the
        // others it is set after one press and clear after two, whichever of the two buttons was
        // used.
        EXPECT_EQ(tools->isPlayer, c.playerFlag);
    }
}

TEST_F(DebugToolsTest, TheWaterSharesThePlayersFlag) {
    engine::Object* top = engine.world().create("Water Top");
    engine::Object* bottom = engine.world().create("water_bottom");
    targets->water = {top, bottom};
    tools->DisableWater();
    EXPECT_FALSE(top->activeSelf());
    EXPECT_FALSE(bottom->activeSelf());
    tools->DisableWater();
    EXPECT_TRUE(top->activeSelf());
    // The shared flag was clear after two water presses. This press sets it, so the next water
    // press counts as the second flip and switches the surfaces on instead of off.
    tools->DisablePlayer();
    tools->DisableWater();
    EXPECT_TRUE(top->activeSelf()) << "the player button set the flag: the water stays";
    EXPECT_TRUE(bottom->activeSelf());
}

TEST_F(DebugToolsTest, TilesFoliageAndMaterialsGoToEveryTerrain) {
    std::vector<engine::render::Terrain*> tiles;
    for (int i = 0; i < 9; ++i) tiles.push_back(engine.world().create("Tile " + std::to_string(i))->addComponent<engine::render::Terrain>());
    // The choice of current tile shows only at the end: foliage and materials change on all nine
    // tiles, while DisableTerrains leaves just this one active.
    targets->current = &tiles[4]->object();

    tools->DisableTrees();
    EXPECT_TRUE(std::none_of(tiles.begin(), tiles.end(), [](auto* t) { return t->drawFoliage; }));
    tools->DisableTrees();
    EXPECT_TRUE(std::all_of(tiles.begin(), tiles.end(), [](auto* t) { return t->drawFoliage; }));

    // Has to come before the first press, since the expected materials are looked up by path in
    // this shared library.
    RegisterTerrainMaterials(engine::render::MaterialLibrary::shared());
    const char* names[] = {"TerrainMobile0", "TerrainNatureDiffuse", "TerrainNatureSpecular", "TerrainNatureStandard", "TerrainMobile0"};
    std::vector<engine::render::MaterialPtr> applied;
    // Five presses over four materials show the wrap: the last press uses index 4 % 4 = 0 and
    // brings back the first name and the first material.
    for (int press = 0; press < 5; ++press) {
        SCOPED_TRACE(press);
        tools->ChangeMaterials();
        EXPECT_EQ(tools->materialBtn, names[press]);
        const auto expected = engine::render::MaterialLibrary::shared().find(kTerrainMaterialPaths[press % 4]);
        ASSERT_NE(expected, nullptr);
        EXPECT_TRUE(std::all_of(tiles.begin(), tiles.end(), [&](auto* t) { return t->material == expected; }));
        applied.push_back(expected);
    }
    // The index already points at the next material to apply: five presses starting from 0 end at
    // 5 % 4 = 1.
    EXPECT_EQ(tools->material, 1);
    // Four different looks, of different shaders or settings.
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            const bool sameLook = applied[a]->shader() == applied[b]->shader() &&
                                  applied[a]->getFloat("_Glossiness") == applied[b]->getFloat("_Glossiness") &&
                                  applied[a]->getFloat("_FlatShading") == applied[b]->getFloat("_FlatShading");
            EXPECT_FALSE(sameLook) << names[a] << " and " << names[b];
        }
    }

    tools->DisableTerrains();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(tiles[i]->object().activeSelf(), i == 4) << i;
}

TEST_F(DebugToolsTest, GoldAndGemsAreSetExperienceIsAddedAndFixedKindsAreNeverMade) {
    // The starting values tell setting from adding: gold goes from 5 to 100, not 105, while two
    // grants take experience from 1 to 401.
    targets->record.SetGold(5);
    targets->record.SetExperience(1);
    grants->AddGold();
    EXPECT_EQ(targets->record.Gold(), 100);
    // One amount serves both buttons, and gold is replaced again: 100 becomes 250, not 350.
    grants->moneyCount = 250;
    grants->AddGold();
    grants->AddGems();
    EXPECT_EQ(targets->record.Gold(), 250);
    EXPECT_EQ(targets->record.Gems(), 250);
    grants->AddExperience();
    grants->AddExperience();
    EXPECT_EQ(targets->record.Experience(), 401);

    for (EquipmentType fixed : {EquipmentType::None, EquipmentType::Person, EquipmentType::Pocket, EquipmentType::Scene, EquipmentType::Hand}) {
        SCOPED_TRACE(EquipmentTypeName(fixed));
        grants->_equipmentType = fixed;
        EXPECT_FALSE(grants->AddEquipment());
        EXPECT_TRUE(Logged("has a fixed place in the equipment tree"));
    }
    // The five fixed kinds are refused before the game is asked, and the money and experience
    // grants change the record directly, so nothing has been logged.
    EXPECT_TRUE(targets->calls.empty());

    grants->_equipmentType = EquipmentType::Speargun2;
    EXPECT_TRUE(grants->AddEquipment());
    // This time the refusal comes from the game and not from the tool, so the request is still
    // made and the log ends with two equal entries.
    targets->addResult = DebugTargets::AddResult::NoRoom;
    EXPECT_FALSE(grants->AddEquipment());
    EXPECT_TRUE(Logged("the pocket is full; no Speargun2 added"));
    EXPECT_EQ(targets->calls, (std::vector<std::string>{"add Speargun2", "add Speargun2"}));
}

TEST_F(DebugToolsTest, TheAtlasPictureIsDescribedOrAMissingOneWarned) {
    engine::ui::SpriteAtlas atlas;
    // Four bytes for each of 8 by 4 pixels, 128 in all.
    const std::vector<std::uint8_t> pixels(8 * 4 * 4, 255);
    atlas.add("dot", 8, 4, pixels.data());
    const std::string line = SriteAtlasDebug::Describe(atlas, "dot");
    // With a start position of 0, rfind can match only at the beginning, so this tests how the
    // line starts.
    EXPECT_EQ(line.rfind("bounds.center (", 0), 0u) << line;
    EXPECT_NE(line.find(" min.x: 8 rect (x:"), std::string::npos) << line;
    EXPECT_NE(line.find("width:8, height:4)"), std::string::npos) << line;
    // Checked before the missing name is asked for, so the warning found below must come from that
    // lookup.
    EXPECT_FALSE(Logged("has no picture"));

    EXPECT_EQ(SriteAtlasDebug::Describe(atlas, "nowhere"), "");
    EXPECT_TRUE(Logged("the sprite atlas has no picture \"nowhere\""));
}

} // namespace
} // namespace game
