/*
 * Checks the shipped texts twice over: first as plain JSON, comparing each language with English
 * and English with the keys the code asks for, then through the manager as the game loads them. A
 * load runs over several frames, so a test starts a switch, steps frames and only then reads.
 * Tests that need a damaged or missing table work on a copy in the test's own folder, and point
 * the manager there before building the services. The active language and the table folder are
 * static, so they belong to no single manager object.
 */
#include "ServicesFixture.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentType.h"
#include "game/localization/EasyLocalizer.h"
#include "engine/core/Culture.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/PlatformSDKs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace game {
namespace {

// Every key the game's code looks up; the authored keys of scene texts come on top.
std::set<std::string> KeysTheCodeLooksUp() {
    // Kept by hand: a lookup added to the game's code has to be added here too, or a table that
    // lacks it goes unnoticed.
    std::set<std::string> keys{
        "10042", "I was bitten by a shark!", "Running out of air", "lb.", "The fish is too far away",
        "The fish swam away", "10043", "Shoot the fish", "You", "List of players", "Press the start",
        "Search for players desc", "Searching for players", "You took", "place", "pc", "kg", "1214", "6", "7",
        "Please wait", "Data loading in progress", "Buy", "The arrow broke",
        "Buy a new harpoon arrow to continue your hunt", "The harpoon is broken",
        "Buy a new harpoon to continue your hunt", "Not enough coins", "Catch fish", "Close", "Firing range",
        "Sight radius", "Speed", "Oxygen supply", "Recharge speed", "Daily Spin", "Congratulations", "You won the",
        "pcs", "Claim", "Cancel", "Insufficient funds", "Money for ads", "You are buying", "confirm your purchase",
        "You do not have enough gold coins", "You don't have enough crystals. Buy crystals from the store.",
        "No Ads", "Ad is not ready", "LuckySpin", "Shop", "Equipment", "Golds", "Gems", "380", "381", "382", "383"};
    // Item kinds: the title is the kind's name, the description the name with "_desc".
    for (const EquipmentType kind : AllEquipmentTypes()) {
        const std::string name(EquipmentTypeName(kind));
        keys.insert(name);
        keys.insert(name + "_desc");
    }
    return keys;
}

nlohmann::json ReadTable(const std::string& code) {
    std::ifstream in(testing::ShippedTables() / (code + ".json"));
    // A file that is missing or malformed makes the parse throw, which fails the calling test.
    return nlohmann::json::parse(in);
}

TEST(ShippedTablesTest, EveryLanguageHasEveryKeyWithARealText) {
    // Copied out by value, because the table it comes from is a temporary that is gone after this
    // statement.
    const nlohmann::json english = ReadTable("en")["entries"];
    for (const std::string& key : KeysTheCodeLooksUp()) EXPECT_TRUE(english.contains(key)) << "English lacks " << key;
    std::set<std::string> folded;
    for (const auto& item : english.items()) {
        // Lookups ignore case, so "Close" and "close" could not be told apart. The insert reports
        // false when the lowered key is already in the set.
        EXPECT_TRUE(folded.insert(engine::StringTable::lowerAscii(item.key())).second) << "two keys differ only in case: " << item.key();
    }
    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string code(LocaleCode(static_cast<Languages>(i)));
        const nlohmann::json table = ReadTable(code);
        EXPECT_EQ(table["table"], "Localization Table") << code;
        const nlohmann::json& entries = table["entries"];
        // Equal sizes, together with every English key being found below, mean that both tables
        // have exactly the same keys.
        EXPECT_EQ(entries.size(), english.size()) << code << " has keys English lacks";
        for (const auto& item : english.items()) {
            // Fatal on purpose: indexing a constant JSON object with a key it lacks is undefined,
            // so the next line must not run.
            ASSERT_TRUE(entries.contains(item.key())) << code << " lacks " << item.key();
            EXPECT_TRUE(entries[item.key()].is_string() && !entries[item.key()].get<std::string>().empty()) << code << " " << item.key();
        }
    }
}

class LocalizationTest : public testing::ServicesFixture {
protected:
    LocalizationManager& Manager() { return *LocalizationManager::Instance(); }
    // Starts a language switch the way the settings buttons do, on the manager's object.
    void Switch(Languages language) { Manager().startRoutine(Manager().SetLocale(language)); }
    // A copy of the shipped tables that a test may break.
    void UseTableCopy() {
        const auto copy = folder() / "tables";
        std::filesystem::copy(testing::ShippedTables(), copy);
        // The folder is static and read when a table is loaded, so it has to be redirected before
        // the first switch.
        LocalizationManager::tablesFolder = copy;
    }
};

TEST_F(LocalizationTest, DeviceLanguageChoosesTheTableAndKeysIgnoreCase) {
    // Set before the services start, as the device language decides the first table. A Ukrainian
    // device gets the Russian one.
    AndroidSDK::systemLanguage = "uk_UA.UTF-8";
    Build();
    EXPECT_EQ(Manager().GetLocalizedValue("Close"), "") << "nothing before the first table";
    PlatformSDKs::Instance()->Init();
    Frames(4);
    ASSERT_TRUE(Manager().isLocalizerLoaded);
    EXPECT_EQ(LocalizationManager::activeLanguage, Languages::Russian);
    EXPECT_EQ(Manager().GetLocalizedValue("CLOSE"), "Закрыть");
    EXPECT_EQ(Manager().GetLocalizedValue("close"), Manager().GetLocalizedValue("Close"));
    // An unknown key gives an empty text rather than the key itself.
    EXPECT_EQ(Manager().GetLocalizedValue("no such key"), "");
    EXPECT_EQ(engine::Culture::current().code(), "ru") << "numbers follow the shown language";
}

TEST_F(LocalizationTest, SwitchingLanguageRewritesEveryLocalizedText) {
    Build();
    auto* title = engine.world().create("Title")->addComponent<engine::ui::Text>();
    title->object().addComponent<EasyLocalizer>()->LocalizedKey = "Daily Spin";
    auto* button = engine.world().create("Button")->addComponent<engine::ui::Text>();
    button->text = "authored";
    // Written in lower case although the table has "Close", so this label also proves that lookups
    // from scene texts ignore case.
    button->object().addComponent<EasyLocalizer>()->LocalizedKey = "close";
    Frames(1);
    EXPECT_EQ(button->text, "authored") << "left alone until a table is in";

    Switch(Languages::English);
    Frames(4);
    EXPECT_EQ(title->text, "Daily Spin");
    EXPECT_EQ(button->text, "Close");
    Switch(Languages::Turkish);
    Frames(4);
    EXPECT_EQ(title->text, "Günlük Çark");
    EXPECT_EQ(button->text, "Kapat");
}

TEST_F(LocalizationTest, ALoadOvertakenByANewerRequestIsDropped) {
    Build();
    std::vector<std::string> shown;
    // Notes the text at each load event, so a Spanish table that came in even briefly would leave
    // an extra entry in the list.
    auto loaded = LocalizationManager::onLoadedLocalizator.subscribe([&] { shown.push_back(Manager().GetLocalizedValue("Close")); });
    Switch(Languages::Spanish);
    // One frame sets the Spanish load going without giving it time to finish, so the next request
    // arrives while it is under way.
    Frames(1);
    Switch(Languages::Indonesian);
    Frames(6);
    EXPECT_EQ(LocalizationManager::activeLanguage, Languages::Indonesian);
    EXPECT_EQ(shown, std::vector<std::string>{"Tutup"}) << "the Spanish table, asked for first, never shows";
}

TEST_F(LocalizationTest, FirstLoadFailureFallsBackToEnglishThenToNoTable) {
    UseTableCopy();
    const auto copy = LocalizationManager::tablesFolder;
    // The temporary stream is closed at the end of the statement, so the broken file is complete
    // on disk before the services are built.
    std::ofstream(copy / "ru.json") << "{broken";
    Build();
    int loadedEvents = 0;
    auto counted = LocalizationManager::onLoadedLocalizator.subscribe([&] { ++loadedEvents; });
    Switch(Languages::Russian);
    Frames(6);
    EXPECT_TRUE(Manager().isLocalizerLoaded);
    EXPECT_EQ(LocalizationManager::activeLanguage, Languages::English);
    EXPECT_EQ(Manager().GetLocalizedValue("Close"), "Close");
    // The failed Russian attempt raises no event of its own; only the English table that replaced
    // it does.
    EXPECT_EQ(loadedEvents, 1);

    // The Russian file is still broken, but now a table is in use. The failure leaves that table
    // alone and tells no listeners, so the count stays at 1.
    Switch(Languages::Russian);
    Frames(6);
    EXPECT_EQ(Manager().GetLocalizedValue("Close"), "Close") << "a later failure keeps the table in use";
    EXPECT_EQ(loadedEvents, 1);
}

TEST_F(LocalizationTest, WithNoUsableTableTheGameStillGetsGoingWithEmptyTexts) {
    UseTableCopy();
    // Both the language asked for and the English fallback are removed, so neither attempt can
    // succeed.
    std::filesystem::remove(LocalizationManager::tablesFolder / "en.json");
    std::filesystem::remove(LocalizationManager::tablesFolder / "tr.json");
    Build();
    Switch(Languages::Turkish);
    // More frames than elsewhere, as two attempts have to fail one after the other.
    Frames(8);
    // The flag means that loading has come to an end, not that a table is there: it is set
    // although the table pointer is null.
    EXPECT_TRUE(Manager().isLocalizerLoaded);
    EXPECT_EQ(Manager().stringTable, nullptr);
    EXPECT_EQ(Manager().GetLocalizedValue("Close"), "");
}

TEST_F(LocalizationTest, GlobalVariablesReachTheTexts) {
    UseTableCopy();
    // Overwrites the copied English table with a single entry that has a placeholder.
    std::ofstream(LocalizationManager::tablesFolder / "en.json")
        << R"({"table": "Localization Table", "entries": {"Greeting": "Hi {name}"}})";
    Build();
    Switch(Languages::English);
    Frames(4);
    // Set after the table is in, so the value has to reach the text without another load.
    Manager().SetVariable("name", "Leo");
    EXPECT_EQ(Manager().GetLocalizedValue("greeting"), "Hi Leo");
}

} // namespace
} // namespace game
