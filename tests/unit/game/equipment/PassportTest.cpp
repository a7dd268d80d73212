/*
 * Exercises the item descriptor EquipmentPassport1, its saved state EqPassSerializable and the
 * tree of EquipmentNode objects that own items. The descriptor tests go from copying and localised
 * text through the JSON round trip to attributes set by name and the kinds offered for a category.
 * The tree tests follow ownership: a node holds its item and its parent holds the node, so
 * detaching a branch and dropping the last pointer frees what is inside. Two tests touch shared
 * state, the Localize hook and the log, and must restore or clear it.
 */
#include "game/equipment/EquipmentNode.h"
#include "engine/store/RecordTable.h"
#include "game/equipment/EquipmentPassport1.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PassportTest, ACopyNeverSharesStateButKeepsTheSourceLinksUntilGivenItsOwn) {
    EquipmentPassport1 descriptor;
    descriptor.equipmentType = EquipmentType::Speargun1;
    descriptor.eqSer.healthAmount = 100;
    const auto node = EquipmentNode::Bind("node", std::make_shared<EquipmentPassport1>(descriptor));
    // Bind was given a copy of the descriptor, so three separate health values exist from here on:
    // the descriptor's, the live item's and, below, each clone's.
    const auto live = node->equipment();

    const auto first = live->Clone();
    const auto second = live->Clone();
    first->eqSer.healthAmount = 7;
    EXPECT_EQ(live->eqSer.healthAmount, 100);
    EXPECT_EQ(second->eqSer.healthAmount, 100);
    EXPECT_EQ(descriptor.eqSer.healthAmount, 100);
    EXPECT_EQ(first->virtualGO.lock(), node) << "its creator replaces the links";
}

TEST(PassportTest, TitlesAndDescriptionsAreLookedUpByTheKindsName) {
    EquipmentPassport1 tuna;
    tuna.equipmentType = EquipmentType::Tuna;
    std::vector<std::string> asked;
    // Localize is one static hook for all passports. It is put back before the last check, because
    // the lambda refers to the local vector and must not outlive this test.
    const auto previous = EquipmentPassport1::Localize;
    EquipmentPassport1::Localize = [&](const std::string& key) {
        asked.push_back(key);
        return "<" + key + ">";
    };
    EXPECT_EQ(tuna.GetTitle(), "<Tuna>");
    EXPECT_EQ(tuna.GetDescription(), "<Tuna_desc>");
    EquipmentPassport1::Localize = previous;
    EXPECT_EQ(asked, (std::vector<std::string>{"Tuna", "Tuna_desc"}));
}

TEST(PassportTest, StateIsSavedWithEveryMemberInOrderAndReadsBack) {
    EqPassSerializable state;
    state.id = "abc";
    state.amount = 3;
    state.state = EquipmentState::PutOn;
    state.fishWeight = 1.23f;
    state.pos = {1.5f, -2, 0.25f};
    // The ordered JSON type keeps members in insertion order. The plain one sorts its keys, and
    // the checks for the first and last member would then say nothing about the saving order.
    const nlohmann::ordered_json json = engine::toJson(state);
    ASSERT_EQ(json.size(), 34u);
    EXPECT_EQ(json.begin().key(), "id");
    EXPECT_EQ(std::prev(json.end()).key(), "scale");
    EXPECT_EQ(json["state"], 1) << "enumerations are saved as numbers";
    EXPECT_EQ(json["pos"].dump(), R"({"x":1.5,"y":-2.0,"z":0.25})");
    // The float has to be written in its shortest form: 1.23f widened to double would print as
    // 1.2300000190734863.
    EXPECT_EQ(json["fishWeight"].dump(), "1.23");

    EqPassSerializable back;
    ASSERT_TRUE(engine::fromJsonText(engine::toJsonText(state), back).ok());
    EXPECT_EQ(back, state);
    EXPECT_EQ(back.Clone(), state);
}

TEST(PassportTest, SettingAnAttributeByNameFindsTheDescriptorThenTheStateField) {
    EquipmentPassport1 p;
    p.equipmentType = EquipmentType::Pike;
    p.SetIntAttribute("goldPrice", 25);
    p.SetIntAttribute("shootingLenght", 2.5f);
    p.SetIntAttribute("healthAmount", 40);
    p.SetIntAttribute("playerName", std::string("Rex"));
    // Emptied just before the failing call, so the last log entry can only come from the unknown
    // name.
    engine::Log::clear();
    p.SetIntAttribute("noSuchField", 1);
    EXPECT_EQ(p.goldPrice, 25);
    EXPECT_FLOAT_EQ(p.shootingLenght, 2.5f);
    EXPECT_EQ(p.eqSer.healthAmount, 40);
    EXPECT_EQ(p.eqSer.playerName, "Rex");
    ASSERT_FALSE(engine::Log::recent().empty());
    EXPECT_EQ(engine::Log::recent().back().text, "Can't find field noSuchField for Pike");
}

TEST(PassportTest, KindChoicesFollowTheCategoryTable) {
    EquipmentPassport1 p;
    p.equipmentCategory = EquipmentCategory::Aqualungs;
    const auto choices = p.EquipmentTypes();
    ASSERT_TRUE(choices.has_value());
    ASSERT_EQ(choices->size(), 3u);
    EXPECT_EQ(choices->front(), std::pair(std::string("Aqualung1"), EquipmentType::Aqualung1));
    p.equipmentCategory = EquipmentCategory::Loot;
    EXPECT_EQ(p.EquipmentTypes()->size(), 1u);
    // A value with no row in the table gives no list at all, which differs from an empty list of
    // choices.
    p.equipmentCategory = static_cast<EquipmentCategory>(99);
    EXPECT_EQ(p.EquipmentTypes(), std::nullopt);
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(EquipmentNodeTest, ATreeNeverLoopsAndDroppingANodeDropsWhatIsInside) {
    const auto root = std::make_shared<EquipmentNode>("root");
    auto outer = EquipmentNode::Bind("outer", std::make_shared<EquipmentPassport1>());
    auto inner = EquipmentNode::Bind("inner", std::make_shared<EquipmentPassport1>());
    ASSERT_TRUE(outer->SetParent(*root));
    ASSERT_TRUE(inner->SetParent(*outer));
    // Inner already hangs under outer, so this would close a loop. The refusal must also leave the
    // existing links alone, as the next checks show.
    EXPECT_FALSE(outer->SetParent(*inner));
    EXPECT_FALSE(outer->SetParent(*outer));
    EXPECT_EQ(inner->parent(), outer.get());
    EXPECT_TRUE(root->IsAncestorOf(*inner));

    // A weak pointer watches the item without keeping it alive, so it shows exactly when the last
    // owner goes.
    const std::weak_ptr<EquipmentPassport1> innerItem = inner->equipment();
    inner.reset();
    EXPECT_FALSE(innerItem.expired()) << "owned through its parent";
    outer->Detach();
    outer.reset();
    EXPECT_TRUE(root->children().empty());
    EXPECT_TRUE(innerItem.expired());
}

} // namespace
} // namespace game
