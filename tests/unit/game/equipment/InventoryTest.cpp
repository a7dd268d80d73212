/*
 * Checks the inventory rules through the controller's calls: stacking on purchase and pick-up,
 * moving between containers, wearing a backpack, consuming, destroying and looking items up. The
 * usual pattern is to build a small tree with Make(), clear the records, make a call, then compare
 * the tree, the items' own links and the recorded events or tips. Table-driven cases share one
 * fixture, so they empty the pocket before setting up the next stack. Where lifetime matters, a
 * test keeps weak pointers and drops its strong ones first.
 */
#include "InventoryFixture.h"

#include "engine/core/Guid.h"

#include "game/equipment/EquipmentData.h"

namespace game::testing {
namespace {

using enum EquipmentType;
using Listing = std::vector<std::pair<EquipmentType, int>>;

class StackingTest : public InventoryFixture {};

TEST_F(StackingTest, BuyingMergesOnlyKindsThatStackAndNeverAboveTwenty) {
    struct Case {
        const char* what;
        EquipmentType kind;
        int held;
        Listing after;
    };
    // The limit is 20 units a stack: 19 + 1 = 20 still merges, 20 + 1 would not. Speargun1 stays
    // apart although its descriptor allows combining, so that flag alone does not make a kind
    // stack.
    for (const Case& c : {
             Case{"19 + 1 fills the stack", Arrow1, 19, {{Arrow1, 20}}},
             Case{"a full stack starts a new item", Arrow1, 20, {{Arrow1, 20}, {Arrow1, 1}}},
             Case{"a saved 0 counts as one unit", Arrow1, 0, {{Arrow1, 2}}},
             Case{"canCombine true never merges", Speargun1, 3, {{Speargun1, 3}, {Speargun1, 1}}},
         }) {
        SCOPED_TRACE(c.what);
        for (const Item& item : controller.GetEquipmentsFromContainer(pocket.get())) controller.DestroyItem(item);
        const Item stack = Make(c.kind, pocket, c.held);
        // The setup above may have left records; clearing them ties what follows to the purchase
        // alone.
        ClearRecords();
        const auto descriptor = catalog.Find(c.kind);
        const Item bought = controller.CraftOrCreateEquipment(*descriptor);
        ASSERT_TRUE(bought);
        EXPECT_EQ(Contents(pocket), c.after);
        EXPECT_EQ(bought == stack, c.after.size() == 1) << "the stack itself is returned when it grew";
        EXPECT_EQ(descriptor->eqSer.amount, 0) << "the catalog descriptor is never changed";
        EXPECT_TRUE(descriptor->eqSer.parentStr.empty());
        if (bought == stack) {
            EXPECT_EQ(changed, std::vector{stack});
        }
        EXPECT_TRUE(tips.empty());
    }
}

TEST_F(StackingTest, APurchaseGoesToThePocketThenTheWornBackpackAndIsRefusedWhenBothAreFull) {
    // Spearguns do not stack, so four of them use up the four places of the pocket.
    for (int i = 0; i < kPocketCapacity; ++i) Make(Speargun1, pocket);
    ClearRecords();
    EXPECT_EQ(controller.CraftOrCreateEquipment(*catalog.Find(Speargun1)), nullptr);
    EXPECT_EQ(tips, std::vector<std::string>{"7"});

    const Item backpack = Make(BackPack, person);
    // Set by hand because Make() goes round ChangeParent(), the call that otherwise keeps this
    // link current.
    containers.backpack = backpack;
    const Item bought = controller.CraftOrCreateEquipment(*catalog.Find(Speargun1));
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->eqSer.parentStr, backpack->eqSer.id);
    EXPECT_EQ(bought->eqSer.amount, 1);
    // The pocket has nothing free and the backpack holds one of its two, so 0 + 1 = 1.
    EXPECT_EQ(controller.CheckPlayerFreeSpace(), 1);
}

TEST_F(StackingTest, PickingUpMergesWhenTheSumFitsAndOtherwiseMovesTheItem) {
    struct Case {
        const char* what;
        int held, picked;
        Listing after;
    };
    // The sum is held against 20 as a whole: 16 + 5 = 21 moves the five over as their own stack
    // and does not top up the first to 20.
    for (const Case& c : {
             Case{"16 + 5 would pass 20", 16, 5, {{Arrow1, 16}, {Arrow1, 5}}},
             Case{"16 + 4 fits", 16, 4, {{Arrow1, 20}}},
             Case{"a picked 0 is one unit", 19, 0, {{Arrow1, 20}}},
         }) {
        SCOPED_TRACE(c.what);
        for (const Item& item : controller.GetEquipmentsFromContainer(pocket.get())) controller.DestroyItem(item);
        Make(Arrow1, pocket, c.held);
        const Item picked = Make(Arrow1, scene, c.picked);
        const std::weak_ptr<EquipmentPassport1> weakPicked = picked;
        EXPECT_TRUE(controller.PickUpEquipment(picked));
        EXPECT_EQ(Contents(pocket), c.after);
        EXPECT_TRUE(Contents(scene).empty());
        const bool merged = c.after.size() == 1;
        // The test's own handle still holds the passport after a merge, so the missing node is
        // what shows the destruction.
        EXPECT_EQ(NodeOf(picked.get()) == nullptr, merged) << "a merged item is destroyed";
    }
}

TEST_F(StackingTest, PickingUpReportsFailureWhenNeitherContainerHasRoom) {
    for (int i = 0; i < kPocketCapacity; ++i) Make(Carp, pocket);
    const Item picked = Make(Speargun1, scene);
    ClearRecords();
    EXPECT_FALSE(controller.PickUpEquipment(picked));
    EXPECT_EQ(picked->eqSer.parentStr, scene->eqSer.id) << "the item stays where it was";
    EXPECT_EQ(tips, std::vector<std::string>{"6"});
}

TEST_F(InventoryFixture, MovingReparentsRaisesOneChangeAndRefusesImpossibleDestinations) {
    const Item box = Make(ThingsContainer, scene);
    Make(Carp, box); // keeps the loot container from vanishing
    const Item gun = Make(Speargun1, person);
    gun->eqSer.order = 3;
    ClearRecords();

    EXPECT_TRUE(controller.ChangeParent(gun, pocket, true));
    EXPECT_EQ(gun->eqSer.parentStr, pocket->eqSer.id);
    EXPECT_EQ(NodeOf(gun.get())->parent(), NodeOf(pocket.get()));
    EXPECT_EQ(gun->eqSer.order, 0) << "order only means something inside the diver";
    EXPECT_EQ(changed, std::vector{gun});
    EXPECT_EQ(controller.GetItemCount(Speargun1), 1);

    ClearRecords();
    EXPECT_FALSE(controller.ChangeParent(pocket, pocket, true)) << "into itself";
    EXPECT_FALSE(controller.ChangeParent(person, pocket, true)) << "into its own contents";
    EXPECT_FALSE(controller.ChangeParent(gun, nullptr, false));
    EXPECT_EQ(NodeOf(person.get())->parent(), &factory.netPersContainer());
    EXPECT_TRUE(changed.empty());
    // Two tips for three refusals: the moves made with true leave one each, the one made with
    // false leaves none.
    EXPECT_EQ(tips, (std::vector<std::string>{"6", "6"}));

    // Starts at 1 because the gun already takes one place; three carp then make the pocket full at
    // 4.
    for (int i = 1; i < kPocketCapacity; ++i) Make(Carp, pocket);
    const Item spare = Make(Speargun1, scene);
    EXPECT_FALSE(controller.ChangeParent(spare, pocket, false)) << "the pocket is full";
    // Person and NPCdiver have capacity 0 in this catalog and still accept items, so capacity does
    // not limit them.
    EXPECT_TRUE(controller.ChangeParent(spare, person, false)) << "the diver takes any number";
    EXPECT_TRUE(controller.ChangeParent(spare, Make(NPCdiver, scene), false)) << "so does a rival";
}

TEST_F(InventoryFixture, OnlyTheBackpackWornOnTheDiverTakesItems) {
    const Item backpack = Make(BackPack, pocket);
    const Item arrow = Make(Arrow1, pocket);
    containers.backpack = backpack; // even when pointed at, a backpack in the pocket is not worn
    // Room is not the reason: the backpack is empty and could hold two.
    EXPECT_FALSE(controller.ChangeParent(arrow, backpack, false));
    EXPECT_TRUE(controller.GetEquipmentsFromContainer(backpack.get()).empty());

    containers.backpack.reset();
    ASSERT_TRUE(controller.ChangeParent(backpack, person, false));
    EXPECT_EQ(containers.backpack.lock(), backpack);
    EXPECT_TRUE(controller.ChangeParent(arrow, backpack, false));
    EXPECT_EQ(controller.GetAllPlayerEquipments().size(), 3u) << "backpack contents, then the diver's pocket and backpack";

    ASSERT_TRUE(controller.ChangeParent(backpack, scene, false));
    EXPECT_EQ(containers.backpack.lock(), nullptr) << "taking it off forgets it";
    // The arrow is still inside the backpack, which now lies in the scene and no longer counts as
    // the player's.
    EXPECT_EQ(controller.GetItemCount(Arrow1), 0);
}

TEST_F(InventoryFixture, ConsumingTakesStacksInOrderAndRefusesMoreThanIsHeld) {
    const Item first = Make(Arrow1, pocket, 3);
    const Item second = Make(Arrow1, pocket, 4);
    ClearRecords();
    // The amount is checked before anything is taken: with 3 + 4 = 7 held, a request for 8 leaves
    // both stacks as they were.
    EXPECT_FALSE(controller.DecreaseItem(8, Arrow1)) << "only 7 held";
    EXPECT_FALSE(controller.DecreaseItem(0, Arrow1));
    EXPECT_EQ(Contents(pocket), (Listing{{Arrow1, 3}, {Arrow1, 4}}));
    EXPECT_TRUE(changed.empty() && destroyed.empty());

    // Taking 5 uses up the first stack of 3, which is destroyed, and 2 of the second, leaving 4 -
    // 2 = 2.
    EXPECT_TRUE(controller.DecreaseItem(5, Arrow1));
    EXPECT_EQ(Contents(pocket), (Listing{{Arrow1, 2}}));
    EXPECT_EQ(destroyed, std::vector{first});
    EXPECT_EQ(changed, std::vector{second});

    // Passing the item takes from that one, not from the first stack found, so the 2 arrows held
    // earlier remain.
    const Item zero = Make(Arrow1, pocket, 0);
    EXPECT_TRUE(controller.DecreaseItem(1, Arrow1, zero)) << "a saved 0 is one unit to take";
    EXPECT_EQ(NodeOf(zero.get()), nullptr);
    EXPECT_EQ(controller.GetItemCount(Arrow1), 2);
}

TEST_F(InventoryFixture, DestroyingTakesTheContentsAlongAndLeavesOnlyGoneHandles) {
    Item box = Make(ThingsContainer, pocket);
    Item inside = Make(Carp, box);
    const std::weak_ptr<EquipmentPassport1> weakBox = box, weakInside = inside;
    ClearRecords();
    controller.DestroyItem(box);
    EXPECT_EQ(destroyed, (std::vector{box, inside})) << "the saver drops the contents too";
    EXPECT_FALSE(registry.IsRegistered(*box));
    EXPECT_FALSE(registry.IsRegistered(*inside));
    EXPECT_TRUE(Contents(pocket).empty());
    // The record itself owns both items; without clearing it the weak pointers below could not
    // expire.
    destroyed.clear();
    box.reset();
    inside.reset();
    EXPECT_TRUE(weakBox.expired());
    EXPECT_TRUE(weakInside.expired());
}

TEST_F(InventoryFixture, ALootContainerShrinksToItsContentsAndVanishesWhenEmptied) {
    Item loot = Make(ThingsContainer, scene);
    loot->eqSer.capacity = 3;
    const Item a = Make(Carp, loot);
    const Item b = Make(Speargun1, loot);
    registry.AddObject(loot);
    const std::weak_ptr<EquipmentPassport1> weakLoot = loot;
    // Drops the test's own handle, so expiry later shows that registry and tree have let go as
    // well.
    loot.reset();

    ASSERT_TRUE(controller.ChangeParent(a, pocket, false));
    ASSERT_FALSE(weakLoot.expired());
    // Capacity drops from 3 to the one item left, so the carp just taken out cannot be put back.
    EXPECT_EQ(weakLoot.lock()->eqSer.capacity, 1) << "it can never take in more than it held";
    EXPECT_FALSE(controller.ChangeParent(a, weakLoot.lock(), false));

    ASSERT_TRUE(controller.ChangeParent(b, pocket, false));
    EXPECT_TRUE(weakLoot.expired()) << "emptied by the move, gone on that move";
    EXPECT_TRUE(Contents(scene).empty());
    EXPECT_EQ(registry.LivePassports().size(), 5u) << "person, pocket, scene and the two moved items";
    EXPECT_EQ(registry.GetObjectList(ThingsContainer)->size(), 0u);
}

TEST_F(InventoryFixture, LockAndPositionAreChangesToo) {
    const Item gun = Make(Speargun1, scene);
    engine::Object* model = engine.world().create("gun");
    gun->gO = model;
    ClearRecords();
    controller.LockEquipment(gun, true);
    controller.ChangeItemPosition(gun, {1.5f, 2, 3});
    // A null item is ignored and raises nothing, hence two changes for three calls.
    controller.LockEquipment(nullptr, true);
    EXPECT_TRUE(gun->eqSer.isLocked);
    EXPECT_EQ(gun->eqSer.pos, (SerializableVector3{1.5f, 2, 3}));
    EXPECT_EQ(model->transform().position(), glm::vec3(1.5f, 2, 3));
    EXPECT_EQ(changed, (std::vector{gun, gun}));
}

TEST_F(InventoryFixture, QueriesFindByIdAndListADoublyRegisteredItemOnce) {
    const Item gun = Make(Speargun1, pocket);
    registry.AddPassport(gun);
    gun->eqSer.parentStr = "stale";
    EXPECT_EQ(Contents(pocket), (Listing{{Speargun1, 1}}));
    EXPECT_EQ(gun->eqSer.parentStr, pocket->eqSer.id) << "the tree is what counts; the link follows it";
    EXPECT_EQ(controller.GetEquipmentFromSceneById(gun->eqSer.id), gun);
    EXPECT_EQ(controller.GetEquipmentFromSceneById("nope"), nullptr);
    // No carp has been made in this test, so the answer comes from the catalog, which has Carp but
    // not Tuna.
    EXPECT_EQ(controller.GetEquipmentByType(Carp)->equipmentType, Carp);
    EXPECT_EQ(controller.GetEquipmentByType(Tuna), nullptr);
    EXPECT_EQ(controller.GetContainerAvailCapacity(nullptr), 0);
    EXPECT_EQ(controller.GetContainerAvailCapacity(pocket.get()), kPocketCapacity - 1);
}

TEST_F(InventoryFixture, NewItemsGetGuidsTheirParentAndANamedNode) {
    const Item gun = Make(Speargun1, pocket);
    EXPECT_TRUE(engine::isGuidText(gun->eqSer.id));
    EXPECT_NE(gun->eqSer.id, pocket->eqSer.id);
    EXPECT_EQ(gun->eqSer.parentStr, pocket->eqSer.id);
    // The diver has a parent node but no parent item, so its link is empty.
    EXPECT_TRUE(person->eqSer.parentStr.empty());
    EXPECT_EQ(NodeOf(gun.get())->name(), "Speargun1_" + gun->eqSer.id.substr(0, 5));
    EXPECT_EQ(NodeOf(gun.get())->equipment(), gun);
}

} // namespace
} // namespace game::testing
