/*
 * Checks the registry of live items and scene objects together with the inventory fixture's
 * pocket, scene and controller. Items are entered as passports or as objects listed by kind, and
 * the tests follow them through duplicates, locking, removal and clearing. A kind never registered
 * gives no list, while a kind whose items are all locked or removed gives an empty one.
 */
#include "InventoryFixture.h"

#include "game/equipment/Equipment.h"

namespace game::testing {
namespace {

using enum EquipmentType;

TEST_F(InventoryFixture, RegistryKeepsDuplicatesAndRemovesTheFirstOccurrence) {
    const Item gun = Make(Speargun1, pocket);
    const auto before = registry.LivePassports().size();
    // Make has already registered the gun once, so this is a second entry. One removal takes the
    // count back and leaves the gun registered; only the next removal makes it unknown.
    registry.AddPassport(gun);
    registry.RemovePassport(*gun);
    EXPECT_EQ(registry.LivePassports().size(), before);
    EXPECT_TRUE(registry.IsRegistered(*gun));
    registry.RemovePassport(*gun);
    EXPECT_FALSE(registry.IsRegistered(*gun));
}

TEST_F(InventoryFixture, ObjectListsAreAbsentForUnknownKindsAndSkipLockedOrGoneItems) {
    EXPECT_EQ(registry.GetObjectList(Carp), std::nullopt);
    const Item a = Make(Carp, scene);
    const Item b = Make(Carp, scene);
    engine::Object* objectA = engine.world().create("a");
    engine::Object* objectB = engine.world().create("b");
    objectB->addComponent<Equipment>()->equipment = b;
    a->gO = objectA;
    b->gO = objectB;
    registry.AddObject(a);
    registry.AddObject(b);
    // A null item is ignored: the size below stays at two.
    registry.AddObject(nullptr);
    EXPECT_EQ(registry.GetObjectList(Carp)->size(), 2u);

    controller.LockEquipment(a, true);
    ASSERT_EQ(registry.GetObjectList(Carp)->size(), 1u);
    EXPECT_EQ(registry.GetObjectList(Carp)->front().get(), objectB);

    // Item a is still locked and b's object now goes, so nothing is left to list although the kind
    // stays known.
    registry.RemoveObject(*objectB);
    const auto list = registry.GetObjectList(Carp);
    ASSERT_TRUE(list.has_value()) << "the kind was registered: an empty list, not an absent one";
    EXPECT_TRUE(list->empty());
}

TEST_F(InventoryFixture, ClearingForgetsEverythingButKeepsTheMapReady) {
    const Item a = Make(Carp, scene);
    registry.AddObject(a);
    registry.Clear();
    EXPECT_TRUE(registry.LivePassports().empty());
    EXPECT_TRUE(registry.isInitialized());
    EXPECT_EQ(registry.GetObjectList(Carp), std::nullopt);
    EXPECT_EQ(controller.GetEquipmentsFromContainer(scene.get()).size(), 1u)
        << "a query re-registers the children it meets";
}

TEST_F(InventoryFixture, ASecondRegistryRemovesItself) {
    engine::Object* second = engine.world().create("second");
    second->addComponent<EnvObjectManager>();
    // The second manager is looked for only after a frame has run, and the first must still be the
    // instance.
    engine.runFrame(0.02);
    EXPECT_EQ(EnvObjectManager::Instance(), &registry);
    EXPECT_EQ(engine.world().find("second"), nullptr);
}

} // namespace
} // namespace game::testing
