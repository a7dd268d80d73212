/*
 * Takes a stored player record through the platform's start and checks the live PlayerInfo, the
 * events raised on the way and what ends up saved. All but one of the platform tests go through
 * Start, which puts a record (or none) under kKey, builds the scene and calls Init; Reloaded then
 * gives the saved state to compare with the live one. The second suite needs no scene: it maps
 * device language codes to interface languages and checks where the code comes from when the
 * command line gives none.
 */
#include "ServicesFixture.h"

#include "engine/store/RecordTable.h"
#include "game/services/PlatformSDKs.h"
#include "game/services/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace game {
namespace {

constexpr const char* kKey = AndroidSDK::kPlayerDataKey;

class PlatformSDKsTest : public testing::ServicesFixture {
protected:
    // Seeds the stored record, then starts the platform as the game manager does.
    PlayerInfo& Start(const std::string* storedRecord = nullptr) {
        // A null pointer leaves the key unset, which is the new player's case. The record has to
        // be in the store before Init, which hands it over during the start.
        if (storedRecord) store.setString(kKey, *storedRecord);
        Build();
        PlatformSDKs::Instance()->Init();
        return *PlatformSDKs::Instance()->PlayerInfo;
    }
    // Serializes a real PlayerInfoSave, so members not set here keep their defaults and the member
    // names match what the game reads. With the default experience of 10, one start must give 11.
    static std::string Record(bool isNotFirstStart, int gold, int gems, bool sfx, int experience = 10) {
        PlayerInfoSave save;
        save.isNotFirstStart = isNotFirstStart;
        save.Gold = gold;
        save.Gems = gems;
        save.SFX = sfx;
        save.Experience = experience;
        return engine::toJsonText(save);
    }
};

TEST_F(PlatformSDKsTest, NewPlayerStartsWithTheDefaultsAndTheStartIsSaved) {
    PlayerInfo& info = Start();
    const PlatformSDKs& sdks = *PlatformSDKs::Instance();
    EXPECT_TRUE(sdks.isPlayerDataRecieved);
    EXPECT_EQ(info.Gold(), 5);
    EXPECT_EQ(info.Gems(), 0);
    // 0 from an empty record plus the one point a start adds.
    EXPECT_EQ(info.Experience(), 1);
    EXPECT_TRUE(info.SFX());
    EXPECT_FALSE(info.isNotFirstStart());
    EXPECT_TRUE(info.LevelsData().empty());
    EXPECT_TRUE(info.PlayerInfoSave.EquipmentPassSerrs.empty());
    EXPECT_EQ(sdks.DeviceType, DeviceType::Mobile);
    const std::string started = Reloaded().getString(kKey);
    // ASSERT rather than EXPECT, because parsing an empty text below would throw.
    ASSERT_FALSE(started.empty()) << "the start's money and experience point are saved with the frame's flush";
    EXPECT_EQ(nlohmann::ordered_json::parse(started)["Experience"], 1);

    info.AddGold(7);
    const std::string saved = Reloaded().getString(kKey);
    const auto json = nlohmann::ordered_json::parse(saved);
    EXPECT_EQ(json.size(), 34u);
    // ordered_json keeps members in the order of the text, so its two ends show what was written
    // first and last.
    EXPECT_EQ(json.begin().key(), "playerName");
    EXPECT_EQ(std::prev(json.end()).key(), "LevelStep");
    // The starting purse of 5 plus the 7 just added.
    EXPECT_EQ(json["Gold"], 12);
    EXPECT_EQ(json["Experience"], 1);
}

TEST_F(PlatformSDKsTest, EveryStartAddsExperienceAndASavedPlayerKeepsTheirMoney) {
    // A saved player who has not met the first-shot lesson yet (earned gold from an
    // advertisement, bought gems) keeps it: the starting purse is a new player's only.
    for (const bool isNotFirstStart : {true, false}) {
        SCOPED_TRACE(isNotFirstStart);
        const std::string record = Record(isNotFirstStart, 123, 7, false);
        store.setString(kKey, record);
        int firstStarts = 0;
        // Subscribed anew in each pass together with its counter, so the count belongs to this
        // pass's hand-over alone.
        auto first = PlatformSDKs::isFirstStart.subscribe([&] { ++firstStarts; });
        PlatformSDKs platform; // the hand-over alone, on a facade outside any scene
        platform.OnPlayersDataRecieved(record);
        const PlayerInfo& info = *platform.PlayerInfo;
        EXPECT_EQ(info.Gold(), 123);
        EXPECT_EQ(info.Gems(), 7);
        // Comes out true in both passes although the record stored false.
        EXPECT_TRUE(info.SFX());
        EXPECT_EQ(info.Experience(), 11);
        // The event follows isNotFirstStart and not the money: the pass with false raises it
        // although 123 gold is already there.
        EXPECT_EQ(firstStarts, isNotFirstStart ? 0 : 1) << "the lesson still counts as not yet seen";
    }
}

TEST_F(PlatformSDKsTest, HandOverRaisesItsEventsWhileSavesStaySkippedThenSavesOnce) {
    std::vector<std::string> seen;
    // The suffix is added when the key is already in the store at the moment of the event, so a
    // bare name in the list below shows that nothing had been written by then.
    const auto note = [&](const char* what) { seen.push_back(what + std::string(store.hasKey(kKey) ? " saved" : "")); };
    auto first = PlatformSDKs::isFirstStart.subscribe([&] { note("first"); });
    auto received = PlatformSDKs::OnDataRecieved.subscribe([&] { note("received"); });
    auto money = PlayerInfo::OnMoneyChanged.subscribe([&] { note("money"); });
    // No record is seeded: one would put the key in the store beforehand and mark each entry as
    // saved.
    Start();
    EXPECT_EQ(seen, (std::vector<std::string>{"money", "money", "first", "received", "money"}));
    EXPECT_TRUE(store.hasKey(kKey)) << "saved once the hand-over is done";
}

TEST_F(PlatformSDKsTest, UnreadableRecordIsKeptByteForByteAndANewPlayerStarts) {
    // Unreadable for two reasons: Gold holds text instead of a number, and the closing brace is
    // absent.
    const std::string corrupt = R"({"Gold": "a lot", "Gems": 3)";
    store.setString(PlatformSDKs::kCorruptRecordKey, "an older one");
    PlayerInfo& info = Start(&corrupt);
    EXPECT_TRUE(PlatformSDKs::Instance()->recordWasCorrupt);
    EXPECT_EQ(info.Gold(), 5);
    EXPECT_EQ(info.Experience(), 1);

    const engine::PreferenceStore disk = Reloaded();
    EXPECT_EQ(disk.getString(PlatformSDKs::kCorruptRecordKey), corrupt) << "kept before the new player's record can replace it";
    // The plain key holds the newest unreadable text, while the one that was there before moves to
    // the suffix _2 instead of being overwritten.
    EXPECT_EQ(disk.getString(std::string(PlatformSDKs::kCorruptRecordKey) + "_2"), "an older one");
    EXPECT_EQ(nlohmann::ordered_json::parse(disk.getString(kKey))["Gold"], 5) << "the new player is saved beside the kept one";
}

TEST_F(PlatformSDKsTest, StoredAmountsBelowZeroAreRaisedToZero) {
    const std::string stored = R"({"Gold": -100, "Gems": -7, "Experience": -50, "isNotFirstStart": true, "FishesKilled": -3})";
    const PlayerInfo& info = Start(&stored);
    EXPECT_EQ(info.Gold(), 0);
    EXPECT_EQ(info.Gems(), 0);
    // Proves the order of the two steps: raising first takes -50 to 0 and then 1, while adding
    // first would give -49 and then 0.
    EXPECT_EQ(info.Experience(), 1) << "raised to 0, then the start's point";
    EXPECT_EQ(info.PlayerInfoSave.FishesKilled, -3) << "only money and experience are amounts the player owns";
    EXPECT_FALSE(PlatformSDKs::Instance()->recordWasCorrupt);
}

TEST_F(PlatformSDKsTest, ShortOrEmptyTextIsANewPlayerNotACorruptOne) {
    // Four characters that parse as an empty JSON object. A text this short counts as no record at
    // all, so no copy of it is kept.
    const std::string shortText = "{}  ";
    PlayerInfo& info = Start(&shortText);
    EXPECT_FALSE(PlatformSDKs::Instance()->recordWasCorrupt);
    EXPECT_EQ(info.Gold(), 5);
    EXPECT_FALSE(store.hasKey(PlatformSDKs::kCorruptRecordKey));
}

TEST(SystemLanguageTest, DeviceLanguagesMapToTheInterfaceLanguages) {
    struct Case {
        const char* device;
        Languages shown;
    };
    // Region, encoding, separator and letter case do not matter: "be_BY.UTF-8", "pt-BR" and "TR"
    // are matched by their language part. Codes without an interface language of their own, the
    // "C" locale and an empty text fall back to English.
    for (const Case c : {Case{"uk", Languages::Russian}, Case{"be_BY.UTF-8", Languages::Russian}, Case{"ru-RU", Languages::Russian},
                         Case{"pt", Languages::Portuguese}, Case{"pt_PT", Languages::Portuguese}, Case{"pt-BR", Languages::Portuguese},
                         Case{"es_MX.UTF-8", Languages::Spanish}, Case{"TR", Languages::Turkish}, Case{"id", Languages::Indonesian},
                         Case{"de", Languages::English}, Case{"C", Languages::English}, Case{"", Languages::English}}) {
        EXPECT_EQ(InterfaceLanguageFor(c.device), c.shown) << c.device;
    }
}

TEST(SystemLanguageTest, WithoutACommandLineCodeTheProcessLocaleDecides) {
    struct SavedVariable {
        const char* name;
        // Empty optional means the variable was not set, which is different from being set to an
        // empty text and is restored differently below.
        std::optional<std::string> value;
    };
    std::vector<SavedVariable> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The value is copied into a string before unsetenv, since the pointer from getenv may not
        // survive a change to the environment.
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        ::unsetenv(name);
    }
    ::setenv("LANG", "uk_UA.UTF-8", 1);
    ::setenv("LC_MESSAGES", "", 1);
    EXPECT_EQ(DeviceLanguage(""), "uk_UA.UTF-8") << "an empty variable is skipped";
    ::setenv("LC_ALL", "es_ES.UTF-8", 1);
    // LC_ALL is asked before LANG, which still holds the Ukrainian locale here.
    EXPECT_EQ(DeviceLanguage(""), "es_ES.UTF-8");
    EXPECT_EQ(DeviceLanguage("tr"), "tr") << "the command line wins over the process locale";
    // The environment belongs to the whole process, so later tests would see these values. The
    // checks above are EXPECTs, so a mismatch does not skip this loop.
    for (const SavedVariable& variable : saved) {
        if (variable.value) ::setenv(variable.name, variable.value->c_str(), 1);
        else ::unsetenv(variable.name);
    }
}

} // namespace
} // namespace game
