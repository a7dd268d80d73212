/*
 * Checks how catches wear out the player's gear, how a broken item is announced and removed, and
 * when a player without money is given gold for a new speargun. A catch is raised as the
 * Shooting::GetFish event, which the wear component listens to; popup, state and durability are
 * checked at once, while model, pocket and sound follow over the next frames. The tests read the
 * saved player record and the log besides the live objects, so the order of frames and log
 * clearing matters.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/equipment/BrokeEquipment.h"
#include "game/sound/SoundManager.h"
#include "unit/game/spearfishing/ShootingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::Item;

// The player's speargun on a level with the wear component, a recording Simple popup, and
// the audio over a folder holding the breaking sound.
class BrokeEquipmentTest : public testing::ShootingFixture {
protected:
    // The order matters: the popup is placed under the popup manager before onStart runs, so the
    // manager can take it in, and the sound file and audio system exist before the SoundManager is
    // created. The log is cleared last, so that setup lines can't satisfy a test.
    BrokeEquipmentTest() {
        simple = engine.world().create("Simple", &manager->popupManager->object())->addComponent<testing::RecordingPopup>();
        simple->kind = PopupType::Simple;
        manager->popupManager->onStart();
        broke = engine.world().create("Level")->addComponent<BrokeEquipment>();
        broke->Listen(Shooting::GetFish);
        std::filesystem::create_directories(soundRoot / "SoundManager/Sounds");
        // 800 samples at 8000 per second give a tenth of a second of sound.
        const auto bytes = engine::audio::encodeWav(std::vector<float>(800, 0.1f), 8000);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the audio system is built.
        std::ofstream(soundRoot / "SoundManager/Sounds/DM-CGS-09.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        audio = std::make_unique<engine::audio::AudioSystem>(engine, std::make_unique<engine::audio::RecordingAudioBackend>(8), resources);
        engine.world().create(SoundManager::kObjectName)->addComponent<SoundManager>();
        engine::Log::clear();
    }
    // The audio goes first because it works on `resources`, which reads from this folder. Left to
    // member destruction, it would outlive the files.
    ~BrokeEquipmentTest() override {
        audio.reset();
        std::filesystem::remove_all(soundRoot);
    }

    // A fish of the lake worth `price`, already in the pocket as a catch leaves it.
    Item Fish(int price, bool hostile = false) {
        Item fish = Create(EquipmentType::Carp, pocket());
        fish->goldPrice = price;
        fish->isEnemy = hostile;
        return fish;
    }
    // The handlers run inside raise(), so a test can check the immediate effects as soon as this
    // returns.
    void Catch(const Item& fish) { Shooting::GetFish.raise(person(), fish, fish->experience); }
    // The equipment tree is written into the equipment system's record.
    bool Saved(const Item& item) const { return info.PlayersData().find(item->eqSer.id) != std::string::npos; }
    // The break sound was asked of the sound manager (its clip then loads in the background).
    static bool SoundPlayed() {
        const SoundManager* sounds = SoundManager::Instance();
        return sounds && std::any_of(sounds->_sounds.begin(), sounds->_sounds.end(),
                                     [](const auto& sound) { return sound && sound->Name == "DM-CGS-09"; });
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        for (const auto& line : engine::Log::recent()) lines.push_back(line.text);
        return lines;
    }
    // Makes the first speargun of the catalog cost `price`.
    void CheapestSpeargunCosts(int price) {
        for (const auto& descriptor : loader().catalog.eqRes) {
            if (descriptor->equipmentCategory == EquipmentCategory::Spearguns) {
                // Descriptors are held as pointers to const, so the cast changes the catalog's own
                // entry in place and the component under test sees the new price.
                std::const_pointer_cast<EquipmentPassport1>(descriptor)->goldPrice = price;
                return;
            }
        }
    }

    // The process id keeps test processes running side by side out of each other's folder.
    // `resources` is initialised from this member and `audio` uses `resources`, so the three must
    // stay declared in this order.
    std::filesystem::path soundRoot = std::filesystem::temp_directory_path() / ("deepline-wear-" + std::to_string(::getpid()));
    engine::Resources resources{soundRoot};
    std::unique_ptr<engine::audio::AudioSystem> audio;
    testing::RecordingPopup* simple = nullptr;
    BrokeEquipment* broke = nullptr;
};

// Durability drops by the fish's goldPrice, and the item breaks only below zero: 10 - 10 = 0 still
// works, 0 - 1 = -1 breaks.
TEST_F(BrokeEquipmentTest, ACatchWearsTheHeldSpeargunByTheFishsPrice) {
    struct Case {
        const char* what;
        int durability;
        int price;
        bool hostile;
        bool bareHand;
        int expected;
        bool breaks;
    };
    const Case cases[] = {
        {"worn down to 0 it still works", 10, 10, false, false, 0, false},
        {"below 0 it breaks", 0, 1, false, false, -1, true},
        {"a hostile fish causes no wear", 10, 500, true, false, 10, false},
        {"the bare hand never wears", 10, 10, false, true, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so popups of an earlier case must not be counted again.
        simple->shown.clear();
        const Item gun = Create(EquipmentType::Speargun1, pocket());
        Wield(gun);
        gun->eqSer.healthAmount = c.durability;
        if (c.bareHand) dive->LoadEmptyHand();
        // Taken after the hand was emptied, so in the bare-hand case this is the hand itself, and
        // the gun in the pocket must keep its 10.
        const Item held = dive->current_equipment;
        const int handDurability = held->eqSer.healthAmount;

        Catch(Fish(c.price, c.hostile));
        // A broken gun leaves the pocket on the second frame, so three frames are enough to see it
        // gone.
        Frames(3);

        EXPECT_EQ(gun->eqSer.healthAmount, c.expected);
        EXPECT_EQ(simple->shown.size(), c.breaks ? 1u : 0u);
        EXPECT_EQ(InPocket(gun), !c.breaks);
        if (c.bareHand) {
            EXPECT_EQ(held->eqSer.healthAmount, handDurability) << "the catalog's own hand is never worn";
        }
        if (!c.breaks && !c.bareHand) {
            EXPECT_EQ(dive->current_equipment, gun);
            EXPECT_TRUE(Saved(gun));
            EXPECT_NE(info.PlayersData().find("\"healthAmount\":" + std::to_string(c.expected)), std::string::npos)
                << "the new durability is saved with the catch";
        }
    }
}

// Breaking is spread over frames: the item is taken off and the popup shown at once, the model is
// destroyed during the first frame, and the item leaves pocket and record in the second.
TEST_F(BrokeEquipmentTest, ABrokenSpeargunComesOffThenLosesItsModelThenGoes) {
    speargun->eqSer.healthAmount = 0;
    // The handle turns false once its object is destroyed, which lets the test watch the model
    // without keeping a pointer to it.
    const engine::Handle<engine::Object> model = shooting->harpoon;
    ASSERT_TRUE(model);
    Catch(Fish(1));

    // At once: taken off and told; heard as soon as the sound manager has its clip.
    ASSERT_EQ(simple->shown.size(), 1u);
    const PopUpInfo& popup = simple->shown[0];
    EXPECT_EQ(popup.Title, "The harpoon is broken");
    EXPECT_EQ(popup.Body, "Buy a new harpoon to continue your hunt");
    ASSERT_EQ(popup.ButtonsActions.size(), 1u);
    EXPECT_EQ(popup.ButtonsActions[0].Name(), "Buy");
    EXPECT_EQ(speargun->eqSer.state, EquipmentState::PutOff);
    EXPECT_EQ(dive->current_equipment->equipmentType, EquipmentType::Hand);
    EXPECT_TRUE(model);

    Frames(1);
    EXPECT_FALSE(model) << "the model is gone at the end of the first frame";
    EXPECT_TRUE(InPocket(speargun));
    EXPECT_TRUE(Saved(speargun));

    Frames(1);
    EXPECT_FALSE(InPocket(speargun));
    EXPECT_FALSE(Saved(speargun)) << "the item leaves the saved tree a frame later";
    EXPECT_TRUE(SoundPlayed());
    // Nothing is left to open: the popup's "Buy" with no shop registered does nothing more.
    EXPECT_NO_FATAL_FAILURE(popup.ButtonsActions[0].Action()());
}

// An arrow is told and kept on until it goes; the speargun in the hand keeps its model.
TEST_F(BrokeEquipmentTest, ABrokenArrowIsToldAndStaysOnUntilItGoes) {
    const Item arrow = Create(EquipmentType::Arrow1, pocket());
    arrow->eqSer.state = EquipmentState::PutOn;
    arrow->eqSer.healthAmount = 0;
    // Called directly because a catch wears the held item, and here the arrow is meant. Its
    // durability goes from 0 to 0 - 3 = -3, so it breaks.
    broke->UpdateEquipHealth(arrow, Fish(3));
    ASSERT_EQ(simple->shown.size(), 1u);
    EXPECT_EQ(simple->shown[0].Title, "The arrow broke");
    EXPECT_EQ(simple->shown[0].Body, "Buy a new harpoon arrow to continue your hunt");
    EXPECT_EQ(arrow->eqSer.healthAmount, -3);
    Frames(1);
    EXPECT_TRUE(SoundPlayed());
    EXPECT_EQ(arrow->eqSer.state, EquipmentState::PutOn);
    EXPECT_TRUE(InPocket(arrow));
    Frames(1);
    EXPECT_FALSE(InPocket(arrow));
    EXPECT_TRUE(shooting->harpoon);
    EXPECT_EQ(dive->current_equipment, speargun);
}

// Gold plus the value of the fish in the pocket is compared with the cheapest speargun. With 3
// gold, 3 + 4 = 7 is below 100, so gold is set to 100 + 5 = 105, not raised by that amount. With
// 96, 96 + 4 = 100 just covers the price and nothing changes.
TEST_F(BrokeEquipmentTest, APennilessPlayerIsGivenTheCheapestSpeargunAndFive) {
    CheapestSpeargunCosts(100);
    // The returned item can be dropped, since Create has already put the fish in the pocket, where
    // GetBalance counts it.
    Fish(4);
    struct Case {
        std::int32_t gold;
        std::int32_t expected;
    };
    for (const Case c : {Case{3, 105}, Case{96, 96}, Case{0, 105}, Case{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()}}) {
        SCOPED_TRACE(c.gold);
        record().SetGold(c.gold);
        engine::Log::clear();
        broke->GetBalance();
        EXPECT_EQ(record().Gold(), c.expected);
        const auto lines = LogLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "playersFish 4"), lines.end());
        // Widened before adding: the largest 32-bit balance plus 4 is 2147483651, which would
        // overflow in 32 bits and could make the richest player look penniless.
        const std::string sum = "playersFish + silver " + std::to_string(static_cast<std::int64_t>(c.gold) + 4) + " haproonPrice 100";
        EXPECT_NE(std::find(lines.begin(), lines.end(), sum), lines.end()) << "the sum never wraps";
    }
}

// With no speargun there is no price to compare with, so even a player with 0 gold gets nothing
// and the log says why.
TEST_F(BrokeEquipmentTest, WithoutAnySpeargunInTheCatalogNothingIsGranted) {
    auto& catalog = loader().catalog.eqRes;
    std::erase_if(catalog, [](const auto& d) { return d->equipmentCategory == EquipmentCategory::Spearguns; });
    record().SetGold(0);
    broke->GetBalance();
    EXPECT_EQ(record().Gold(), 0);
    const auto lines = LogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("no speargun") != std::string::npos; }));
}

} // namespace
} // namespace game
