/*
 * Checks the shipped item catalog against its balance rules, and the loader against broken files.
 * The catalog is loaded once for the whole suite, and the tests read it through helpers that pick
 * descriptors by kind, category or lake. Several rules rely on list order: a position in a
 * category stands for a tier, and a position among the locations for a lake. The last test builds
 * its own small folder and does not touch the shared catalog.
 */
#include "game/equipment/EquipmentCatalog.h"
#include "engine/store/RecordTable.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/PassportFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace game {
namespace {

using enum EquipmentType;
using Cat = EquipmentCategory;

// The tables below restate the balance rules of content/Passports/README.md.
constexpr float kBaseRange = 100;
constexpr float kBaseSpeed = 40;
constexpr float kBaseReload = 1.5f;
// This comes to 37.5, so a fish with fishSpeed 1 flees at 37.5, just under the base speed of 40.
constexpr float kFleeSpeedPerFishSpeed = 0.3f * 2.5f * 50; // walk factor x run factor x move scale
// Lakes are numbered 0 to 11, and the number also serves as an index into the Locations category.
constexpr int kLakes = 12;

// Loading is done once because the tests only read the result. A test that changed a descriptor
// would affect those that run after it.
class CatalogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The root is set before DefaultFolder() is asked for. It is found from this source file's
        // own path, four folders up, so it doesn't depend on the working directory.
        SetContentRoot(std::filesystem::path(__FILE__).parent_path() / "../../../../content");
        catalog_ = new EquipmentCatalog();
        // Problems are kept instead of failing here, so that the first test can print them in
        // full.
        problems_ = new std::vector<std::string>(catalog_->LoadFromFolder(EquipmentCatalog::DefaultFolder()));
    }
    static void TearDownTestSuite() {
        delete catalog_;
        delete problems_;
    }

    // A missing kind throws, which fails the test with the kind's name instead of dereferencing
    // null. The reference stays valid after `found` is gone because the catalog keeps the
    // descriptor until the suite is torn down.
    static const EquipmentPassport1& Of(EquipmentType kind) {
        const auto found = catalog_->Find(kind);
        if (!found) throw std::runtime_error("no descriptor of " + std::string(EquipmentTypeName(kind)));
        return *found;
    }
    // Keeps the order of KindsOf, which the tier and lake tests depend on. Reordering the kinds of
    // a category changes what those tests compare.
    static std::vector<const EquipmentPassport1*> OfCategory(Cat category) {
        std::vector<const EquipmentPassport1*> list;
        for (const EquipmentType kind : EquipmentData::KindsOf(category)) list.push_back(&Of(kind));
        return list;
    }
    // Hostile fish are left out, so the price, health and speed rules for a lake's fish don't
    // apply to them.
    static std::vector<const EquipmentPassport1*> FishOfLake(int lake) {
        std::vector<const EquipmentPassport1*> fish;
        for (const auto* f : OfCategory(Cat::Fishes)) {
            if (!f->isEnemy && f->locationId == lake) fish.push_back(f);
        }
        return fish;
    }

    static inline EquipmentCatalog* catalog_ = nullptr;
    static inline std::vector<std::string>* problems_ = nullptr;
};

TEST_F(CatalogTest, EveryKindHasExactlyOneCompleteDescriptor) {
    EXPECT_TRUE(problems_->empty()) << ::testing::PrintToString(*problems_);
    std::set<EquipmentType> seen;
    // A second descriptor of the same kind makes insert() report false. Together with the next
    // loop, which looks for every kind, this gives exactly one each.
    for (const auto& d : catalog_->eqRes) EXPECT_TRUE(seen.insert(d->equipmentType).second) << d->TitleKey();
    for (const EquipmentType kind : AllEquipmentTypes()) EXPECT_TRUE(seen.contains(kind)) << EquipmentTypeName(kind);

    // Every field is authored, none left to a default.
    const nlohmann::ordered_json full = engine::toJson(EquipmentPassport1{});
    // The raw JSON is examined because a loaded descriptor would hide a missing field behind its
    // default. A default-constructed passport, written out as JSON, supplies the list of names to
    // look for.
    for (const PassportFile& file : ReadPassportFiles(EquipmentCatalog::DefaultFolder())) {
        const auto json = nlohmann::ordered_json::parse(file.text);
        for (const auto& [name, value] : full.items()) {
            ASSERT_TRUE(json.contains(name)) << file.name << " lacks " << name;
        }
        for (const auto& [name, value] : full["eqSer"].items()) {
            EXPECT_TRUE(json["eqSer"].contains(name)) << file.name << " lacks eqSer." << name;
        }
        EXPECT_EQ(json["eqSer"]["id"], "") << file.name << ": ids are given to live items only";
    }
}

TEST_F(CatalogTest, EachDescriptorSitsInACategoryThatListsIt) {
    for (const auto& d : catalog_->eqRes) {
        const bool listedSomewhere = std::ranges::any_of(
            EquipmentData::Categories(), [&](const auto& entry) { return EquipmentData::IsIn(entry.first, d->equipmentType); });
        // A kind that no category lists has nothing to agree with, so it is skipped. The rule
        // binds only kinds that are listed somewhere.
        if (!listedSomewhere) continue;
        EXPECT_TRUE(EquipmentData::IsIn(d->equipmentCategory, d->equipmentType)) << d->TitleKey();
    }
}

// Each tier must beat the one below strictly in price and in the main attribute of its line, and
// must not fall behind in any other attribute.
TEST_F(CatalogTest, EquipmentTiersCostMoreAndAreClearlyBetter) {
    struct Line {
        Cat category;
        std::function<float(const EquipmentPassport1&)> main;
    };
    // The values are arranged so that larger is better, which lets one comparison serve for all.
    // Reloading time is negated because less is better: -0.4 against -0.2 becomes 0.4 against 0.2.
    const auto attributes = [](const EquipmentPassport1& p) {
        return std::vector<float>{p.shootingLenght, p.shootingRadius, p.playerSpeed, p.stealth, p.oxygenLevel,
                                  -p.reloadingTime, float(p.eqSer.damage), float(p.eqSer.maxHealth)};
    };
    for (const Line& line : {
             Line{Cat::Spearguns, [](const auto& p) { return float(p.eqSer.damage); }},
             Line{Cat::Arrows, [](const auto& p) { return p.shootingLenght; }},
             Line{Cat::WetSuits, [](const auto& p) { return p.oxygenLevel; }},
             Line{Cat::Aqualungs, [](const auto& p) { return p.oxygenLevel; }},
             Line{Cat::Fins, [](const auto& p) { return p.playerSpeed; }},
             Line{Cat::Masks, [](const auto& p) { return p.shootingRadius; }},
         }) {
        const auto tiers = OfCategory(line.category);
        for (std::size_t i = 0; i < tiers.size(); ++i) {
            const EquipmentPassport1& tier = *tiers[i];
            SCOPED_TRACE(tier.TitleKey());
            EXPECT_GT(tier.goldPrice, 0) << "a shop takes the gold price first, so it must not be free";
            // Gear that can be combined has to come as a single piece; for gear that can't, the
            // amount is not restricted here.
            EXPECT_FALSE(tier.canCombine && tier.eqSer.amount != 1);
            if (i == 0) continue;
            const EquipmentPassport1& below = *tiers[i - 1];
            EXPECT_GT(tier.goldPrice, below.goldPrice);
            EXPECT_GT(line.main(tier), line.main(below));
            const auto better = attributes(tier), worse = attributes(below);
            for (std::size_t a = 0; a < better.size(); ++a) EXPECT_GE(better[a], worse[a]) << "attribute " << a;
        }
    }
    for (const auto* gun : OfCategory(Cat::Spearguns)) {
        // A gun's reloadingTime is added to the base of 1.5, so it may go down to -1: 1.5 - 1 =
        // 0.5 still passes.
        EXPECT_GE(kBaseReload + gun->reloadingTime, 0.5f) << gun->TitleKey();
        EXPECT_EQ(gun->eqSer.healthAmount, gun->eqSer.maxHealth) << gun->TitleKey();
    }
}

// The first speargun without any other gear must do for every peaceful fish of lake 0. If it added
// no range, a fish could notice the diver at just under 0.75 * 100 = 75. At base speed 40,
// fishSpeed must stay below 40 / 37.5, about 1.07.
TEST_F(CatalogTest, TheStartingKitFishesTheFirstLake) {
    const EquipmentPassport1& starter = Of(Speargun1);
    const auto& firstLake = FishOfLake(0);
    // An empty list would let the loop below pass without checking a single fish.
    ASSERT_FALSE(firstLake.empty());
    EXPECT_TRUE(std::ranges::any_of(firstLake, [](const auto* f) { return f->equipmentType == Cobia; }))
        << "the starter fish lives in the first lake";
    for (const auto* fish : firstLake) {
        SCOPED_TRACE(fish->TitleKey());
        EXPECT_GE(starter.eqSer.damage, fish->eqSer.healthAmount) << "one hit";
        EXPECT_GT(0.75f * (kBaseRange + starter.shootingLenght), fish->nearAlertDist) << "locks before it flees";
        EXPECT_GT(kBaseSpeed, kFleeSpeedPerFishSpeed * fish->fishSpeed) << "outswims it";
        EXPECT_EQ(fish->minLevel, 0);
    }
    EXPECT_EQ(Of(Location1).goldPrice, 0);
    EXPECT_EQ(Of(Location1).minLevel, 0);
}

// Every fish is compared with every fish of the lake before, so the cheapest and lightest of one
// lake must still beat the dearest and heaviest of the previous one. Experience, alert distance
// and speed may stay equal.
TEST_F(CatalogTest, FishAreWorthMoreAndHeavierInEveryFurtherLake) {
    for (int lake = 0; lake < kLakes; ++lake) {
        SCOPED_TRACE("lake " + std::to_string(lake));
        const auto fish = FishOfLake(lake);
        ASSERT_FALSE(fish.empty());
        EXPECT_TRUE(std::ranges::any_of(fish, [](const auto* f) { return f->minLevel == 0; }))
            << "a kind the spawner always brings near the diver";
        // The list is a temporary, but its pointers refer to descriptors owned by the catalog, so
        // the reference stays good. The next check confirms that position and locationId agree.
        const EquipmentPassport1& location = *OfCategory(Cat::Locations)[lake];
        EXPECT_EQ(location.locationId, lake);
        for (const auto* f : fish) {
            EXPECT_LE(f->minLevel, location.minLevel) << f->TitleKey() << " opens no later than its lake";
            EXPECT_GT(f->goldPrice, 0);
            EXPECT_EQ(f->eqSer.healthAmount, f->eqSer.maxHealth);
        }
        if (lake == 0) continue;
        for (const auto* f : fish) {
            for (const auto* before : FishOfLake(lake - 1)) {
                SCOPED_TRACE(f->TitleKey() + " after " + before->TitleKey());
                EXPECT_GT(f->goldPrice, before->goldPrice);
                EXPECT_GT(f->eqSer.healthAmount, before->eqSer.healthAmount);
                EXPECT_GT(f->eqSer.fishWeight, before->eqSer.fishWeight);
                EXPECT_GE(f->experience, before->experience);
                EXPECT_GE(f->nearAlertDist, before->nearAlertDist);
                EXPECT_GE(f->fishSpeed, before->fishSpeed);
            }
        }
        const EquipmentPassport1& previous = *OfCategory(Cat::Locations)[lake - 1];
        EXPECT_GT(location.goldPrice, previous.goldPrice);
        // The first location opens at level 0, as the starting kit test requires, so steps of one
        // make lake 5 open at level 5 and lake 11 at level 11.
        EXPECT_EQ(location.minLevel, previous.minLevel + 1);
    }
    std::vector<EquipmentType> hostile;
    for (const auto* f : OfCategory(Cat::Fishes)) {
        if (f->isEnemy) hostile.push_back(f->equipmentType);
    }
    // Comparing the whole list also catches a second hostile kind, which the lake rules above
    // would pass over.
    EXPECT_EQ(hostile, std::vector{Shark});
}

TEST_F(CatalogTest, TheBestGearOfEachLakeReachesItsFish) {
    // The gear a player owns while fishing a lake: every tier that costs no more than the
    // next lake's entry, which is what the player saves up for there.
    for (int lake = 0; lake < kLakes; ++lake) {
        SCOPED_TRACE("lake " + std::to_string(lake));
        // The last lake has no next entry to save for, so its budget is unlimited and the top tier
        // of each line counts as owned.
        const int budget = lake + 1 < kLakes ? OfCategory(Cat::Locations)[lake + 1]->goldPrice : INT32_MAX;
        const auto best = [&](Cat category) -> const EquipmentPassport1* {
            const EquipmentPassport1* owned = nullptr;
            for (const auto* tier : OfCategory(category)) {
                // Tiers rise in price, so the last one within the budget is the best. The first
                // tier is taken even when it costs too much, which keeps the result from being
                // null for a category that has kinds.
                if (tier->goldPrice <= budget || owned == nullptr) owned = tier;
            }
            return owned;
        };
        const float range = kBaseRange + best(Cat::Spearguns)->shootingLenght + best(Cat::Arrows)->shootingLenght;
        const float speed = kBaseSpeed + best(Cat::Fins)->playerSpeed + best(Cat::WetSuits)->playerSpeed;
        for (const auto* fish : FishOfLake(lake)) {
            EXPECT_GT(0.75f * range, fish->nearAlertDist) << fish->TitleKey();
            EXPECT_GT(speed, kFleeSpeedPerFishSpeed * fish->fishSpeed) << fish->TitleKey();
            // At most two hits: with a damage of 30, a fish may have up to 60 health.
            EXPECT_LE(fish->eqSer.healthAmount, 2 * best(Cat::Spearguns)->eqSer.damage) << fish->TitleKey();
        }
    }
}

// Buying gems for gold and turning them back must lose gold. If 10 gems fetch 100 gold at best, a
// gem yields 10; if 10 gems cost 200 gold at least, a gem costs 20. The strict 10 < 20 rules out
// even breaking even.
TEST_F(CatalogTest, GemsAreWorthTheirPriceAndNoExchangeRoundTripPays) {
    float bestGoldPerGem = 0;   // what a gem fetches as gold at best
    float cheapestGemInGold = 1e9f; // what a gem costs in gold at least
    for (const auto& d : catalog_->eqRes) {
        // An offer without a gold price is treated as gold paid for in gems, and one with a gold
        // price as gems paid for in gold, so each offer counts towards the matching rate.
        if (d->equipmentCategory == Cat::Golds || (d->equipmentCategory == Cat::Offers && d->goldPrice == 0)) {
            // Stops the test before the division below could divide by zero.
            ASSERT_GT(d->gemsPrice, 0) << d->TitleKey();
            bestGoldPerGem = std::max(bestGoldPerGem, float(d->eqSer.amount) / d->gemsPrice);
        }
        if (d->equipmentCategory == Cat::Gems || (d->equipmentCategory == Cat::Offers && d->goldPrice > 0)) {
            EXPECT_EQ(d->gemsPrice, d->eqSer.amount) << d->TitleKey() << ": buying gems with gems never gains";
            cheapestGemInGold = std::min(cheapestGemInGold, float(d->goldPrice) / d->eqSer.amount);
        }
    }
    EXPECT_LT(bestGoldPerGem, cheapestGemInGold);

    for (const Cat packs : {Cat::Golds, Cat::Gems}) {
        const auto list = OfCategory(packs);
        for (std::size_t i = 1; i < list.size(); ++i) {
            EXPECT_GT(list[i]->eqSer.amount, list[i - 1]->eqSer.amount) << list[i]->TitleKey();
            // Gold packs are rated by gold per gem. Gem packs use the negated gold per gem, since
            // cheaper is better: a drop from 20 to 15 becomes a rise from -20 to -15.
            const auto rate = [&](const EquipmentPassport1* p) {
                return packs == Cat::Golds ? float(p->eqSer.amount) / p->gemsPrice : -float(p->goldPrice) / p->eqSer.amount;
            };
            EXPECT_GT(rate(list[i]), rate(list[i - 1])) << list[i]->TitleKey() << ": a bigger pack is better value";
        }
    }

    for (const auto& d : catalog_->eqRes) {
        const bool pack = d->equipmentCategory == Cat::Golds || d->equipmentCategory == Cat::Gems ||
                          d->equipmentCategory == Cat::Offers;
        // Packs are exchanges with rules of their own, and an item without a gem price has nothing
        // to convert.
        if (pack || d->gemsPrice <= 0) continue;
        // Gems spent on an item must not be worth more gold than the item costs. At 10 gold per
        // gem, an item for 5 gems needs a gold price of at least 50.
        EXPECT_LE(d->gemsPrice * bestGoldPerGem, float(d->goldPrice)) << d->TitleKey();
    }
}

TEST_F(CatalogTest, ContainersAndDiversAreNeverForSaleAndHoldAFullInventory) {
    for (const Cat category : {Cat::Person, Cat::Containers, Cat::NPC, Cat::Loot}) {
        for (const auto* d : OfCategory(category)) {
            EXPECT_EQ(d->goldPrice, 0) << d->TitleKey();
            EXPECT_EQ(d->gemsPrice, 0) << d->TitleKey();
        }
    }
    for (const EquipmentType kind : {SkipRewarded, ThingsContainer, NakedBody}) {
        EXPECT_EQ(Of(kind).goldPrice, 0) << EquipmentTypeName(kind);
        EXPECT_EQ(Of(kind).gemsPrice, 0) << EquipmentTypeName(kind);
    }
    // Counts one of every kind in the gear and location categories. With 40 such kinds the pocket
    // would need a capacity of at least 60, which leaves 20 places for fish.
    int ownable = 0;
    for (const Cat category : {Cat::Spearguns, Cat::Arrows, Cat::WetSuits, Cat::Fins, Cat::Masks, Cat::Aqualungs,
                               Cat::Locations}) {
        ownable += static_cast<int>(EquipmentData::KindsOf(category).size());
    }
    EXPECT_GE(Of(Pocket).eqSer.capacity, ownable + 20) << "all the gear a player can buy plus a catch";
    EXPECT_EQ(Of(Speargun1).equipmentCategory, Cat::Spearguns);
    // Finds the first speargun in catalog order, which may differ from the order of KindsOf, and
    // compares the descriptors themselves. Moving another speargun ahead of Speargun1 in the
    // catalog would fail here.
    EXPECT_EQ(catalog_->Find(Speargun1), [] {
        for (const auto& d : catalog_->eqRes) {
            if (d->equipmentCategory == Cat::Spearguns) return d;
        }
        return EquipmentCatalog::Descriptor();
    }()) << "the replacement price of a broken speargun is the first speargun's";
    for (EquipmentType kind : EquipmentData::KindsOf(Cat::Spearguns)) {
        EXPECT_LE(Of(Speargun1).goldPrice, Of(kind).goldPrice) << "a penniless player is given the cheapest, not more";
    }
}

TEST(CatalogLoadTest, BadFilesAreReportedAndLeftOut) {
    const auto folder = std::filesystem::temp_directory_path() / "deepline_catalog_test";
    // Clears what an interrupted earlier run may have left, since an extra file could change the
    // counts below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
    };
    // The valid case: 15 is Carp, matching the file name. The same number in Pike.json is what
    // makes that file fail.
    write("Carp.json", R"({"equipmentCategory": 3, "equipmentType": 15, "goldPrice": 8})");
    write("Pike.json", R"({"equipmentType": 15})");
    write("Tuna.json", "{ not json");
    write("Amur.json", R"({"equipmentType": "Amur"})");
    // Neither loaded nor reported: the three problems below come from the three bad JSON files.
    write("notes.txt", "ignored");
    EquipmentCatalog catalog;
    const auto problems = catalog.LoadFromFolder(folder);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(catalog.eqRes.size(), 1u);
    EXPECT_EQ(catalog.Find(Carp)->goldPrice, 8);
    EXPECT_TRUE(catalog.Find(Carp)->canCombine) << "a missing field takes its default";
    ASSERT_EQ(problems.size(), 3u);
    // Problems come in order of file name, not in the order written above. Only the start of the
    // message is compared for Amur and Tuna, so the wording of the error after the name is free to
    // change.
    EXPECT_EQ(problems[0].rfind("Amur: ", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1], "Pike: equipmentType 15 does not match the file name");
    EXPECT_EQ(problems[2].rfind("Tuna: ", 0), 0u) << problems[2];

    // The folder was removed right after the first load, so it now serves as the missing one.
    EquipmentCatalog none;
    EXPECT_EQ(none.LoadFromFolder(folder).size(), 1u) << "a missing folder is reported";
}

} // namespace
} // namespace game
