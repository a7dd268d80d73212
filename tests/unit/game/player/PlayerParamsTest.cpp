/*
 * Checks how the diver's effective values are built from base values plus the attributes of worn
 * items, and when that result is announced. The fixture feeds the component through its
 * playerEquipments callback, so a test changes the items, triggers a recomputation and compares
 * the six public values. Recomputing raises UpdateParams, while a reset does not.
 */
#include "engine/core/Engine.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/player/PlayerParams.h"
#include "game/screens/ShopsItemUI.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using game::EquipmentState;
using game::PlayerParams;
using Item = std::shared_ptr<game::EquipmentPassport1>;

// The arguments follow the same order as the array from Effective, so a case's item and its
// expected row can be added column by column.
Item Worn(EquipmentState state, float oxygen, float length = 0, float speed = 0, float stealth = 0, float radius = 0,
          float reload = 0) {
    auto item = std::make_shared<game::EquipmentPassport1>();
    item->eqSer.state = state;
    item->oxygenLevel = oxygen;
    item->shootingLenght = length;
    item->playerSpeed = speed;
    item->stealth = stealth;
    item->shootingRadius = radius;
    item->reloadingTime = reload;
    return item;
}

std::array<float, 6> Effective(const PlayerParams& p) {
    return {p.oxygenLevel, p.shootingLenght, p.playerSpeed, p.stealth, p.shootingRadius, p.reloadingTime};
}

class PlayerParamsTest : public ::testing::Test {
protected:
    PlayerParamsTest() : params(*engine.world().create("Player")->addComponent<PlayerParams>()) {
        // The lambda returns a copy of the list as it stands at each call, so a test can replace
        // items at any time before a recomputation.
        params.playerEquipments = [this] { return items; };
        updates = PlayerParams::UpdateParams.subscribe([this] { ++updateCount; });
    }

    // The engine is declared first because params is bound to a component created in its world.
    engine::Engine engine;
    PlayerParams& params;
    std::vector<Item> items;
    int updateCount = 0;
    engine::Subscription updates;
};

// Two tanks stack: 180 + 60 + 60 = 300. Only PutOn counts. Nothing is clamped, so 180 - 200 gives
// -20. One component serves all the cases, so each result must start again from the base and not
// from the previous total.
TEST_F(PlayerParamsTest, WornItemsAddTheirAttributesToTheBase) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::array<float, 6> expected;
    };
    using enum EquipmentState;
    const Case cases[] = {
        {"none worn", {}, {180, 100, 40, 1, 1, 1.5f}},
        {"two air tanks", {Worn(PutOn, 60), Worn(PutOn, 60)}, {300, 100, 40, 1, 1, 1.5f}},
        {"taken off and never worn are ignored", {Worn(PutOff, 60, 5, 5), Worn(None, 60, 5, 5)}, {180, 100, 40, 1, 1, 1.5f}},
        {"every field of a speargun", {Worn(PutOn, 1, 20, 3, 0.5f, 0.25f, -0.5f)}, {181, 120, 43, 1.5f, 1.25f, 1}},
        {"a negative attribute lowers, unclamped", {Worn(PutOn, -200, 0, -50)}, {-20, 100, -10, 1, 1, 1.5f}},
    };
    for (const Case& c : cases) {
        items = c.items;
        const int before = updateCount;
        params.OnInit();
        EXPECT_EQ(Effective(params), c.expected) << c.name;
        EXPECT_EQ(updateCount, before + 1) << c.name << ": every recomputation is announced";
    }
}

TEST_F(PlayerParamsTest, ChangedBaseValuesCountAndResetIsSilent) {
    // Changes the base, not the effective value: 10 + 5 from the item gives 15. The later reset
    // returns to this changed 10, and drops the item's share although it is still worn.
    params.playerSpeed0 = 10;
    items = {Worn(EquipmentState::PutOn, 60, 0, 5)};
    params.ReloadParams();
    EXPECT_FLOAT_EQ(params.playerSpeed, 15);
    EXPECT_FLOAT_EQ(params.oxygenLevel, 240);
    const int before = updateCount;
    params.ResetParams();
    EXPECT_EQ(Effective(params), (std::array<float, 6>{180, 100, 10, 1, 1, 1.5f}));
    EXPECT_EQ(updateCount, before);
}

TEST_F(PlayerParamsTest, TheShopEventRecomputesOnlyWhileEnabled) {
    engine.runFrame(0.02);
    items = {Worn(EquipmentState::PutOn, 60)};
    game::ShopsItemUI::ReloadParams.raise();
    EXPECT_FLOAT_EQ(params.oxygenLevel, 240);
    // While disabled the component ignores the event, so it keeps 240 although the tank is gone.
    // The next event after enabling brings it back to 180.
    params.setEnabled(false);
    items.clear();
    game::ShopsItemUI::ReloadParams.raise();
    EXPECT_FLOAT_EQ(params.oxygenLevel, 240);
    params.setEnabled(true);
    game::ShopsItemUI::ReloadParams.raise();
    EXPECT_FLOAT_EQ(params.oxygenLevel, 180);
}

} // namespace
