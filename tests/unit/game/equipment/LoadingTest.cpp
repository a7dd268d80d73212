/*
 * Drives level loads from saved text to live items and back. Tests either play a first level and
 * reload what it wrote, or build the saved text by hand with Entry() and Text(), put it into the
 * player record and load that. The outcome is compared as a flattened tree, as parsed saved
 * entries and, for damaged input, as log lines and the kept previous record. Later tests cover the
 * real objects: made for active items, taken over from pick-ups placed in the scene, and destroyed
 * on unload. Tests that swap the saved text unload the level first.
 */
#include "LoadingFixture.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/store/RecordTable.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/PickUpCreator.h"

#include <algorithm>
#include <map>
#include <set>

namespace game::testing {
namespace {

using enum EquipmentType;

// A saved entry of the diver's with the catalog's starting state.
EquipmentPassSer Entry(const LoaderEquipment& loader, EquipmentType kind, std::string id, std::string parent) {
    EquipmentPassSer entry;
    entry.equipmentType = static_cast<int>(kind);
    // The id goes into both the entry and its state; this plain copy has to come first, since the
    // move below may empty the string.
    entry.id = id;
    entry.isPlayerOwn = true;
    entry.eqSer = loader.catalog.Find(kind)->eqSer;
    entry.eqSer.id = std::move(id);
    entry.eqSer.parentStr = std::move(parent);
    return entry;
}

std::string Text(const std::vector<EquipmentPassSer>& entries) { return engine::toJsonText(EquipPassStruct{entries}); }

bool Logged(const std::string& part) {
    const auto lines = engine::Log::recent();
    return std::ranges::any_of(lines, [&](const engine::LogLine& line) { return line.text.find(part) != std::string::npos; });
}

class LoadingTest : public LoadingFixture {};

TEST_F(LoadingTest, ANewPlayerGetsADiverWithOnePocketAndBothAreSaved) {
    system->LoadLevel();
    ASSERT_TRUE(person());
    const auto tree = DiverTree();
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].kind, Person);
    EXPECT_EQ(tree[1].kind, Pocket);
    EXPECT_EQ(tree[1].parentStr, tree[0].id);
    EXPECT_TRUE(engine::isGuidText(tree[0].id) && engine::isGuidText(tree[1].id));
    EXPECT_EQ(pocket()->eqSer.id, tree[1].id);
    // A new player counts as renewed, so the one-time durability renewal does not run at a later
    // load.
    EXPECT_TRUE(info.RenewPassStruct());
    EXPECT_EQ(readyCount, 1);
    const EquipPassStruct saved = Saved();
    ASSERT_EQ(saved.objects.size(), 2u) << "the scene item is never written";
    EXPECT_EQ(saved.objects[0].id, tree[0].id);
    EXPECT_EQ(saved.objects[1].eqSer.parentStr, tree[0].id);
    EXPECT_TRUE(NodeOf(person().get())->parent() == &loader().factory.netPersContainer());
}

TEST_F(LoadingTest, ANestedTreeSurvivesAReloadWithItsIdsOrderAndStates) {
    system->LoadLevel();
    const Item backpack = Create(BackPack, person());
    // The parent stays the same; the move is made because ChangeParent() onto the diver is what
    // fills containers.backpack.
    ASSERT_TRUE(controller().ChangeParent(backpack, person(), false));
    const Item speargun = Create(Speargun1, pocket());
    // Direct writes raise no event and so save nothing by themselves; the position change further
    // down gets them written.
    speargun->eqSer.healthAmount = 17;
    speargun->eqSer.state = EquipmentState::PutOn;
    const Item box = Create(Box, pocket());
    const Item fish = Create(Cobia, box);
    fish->eqSer.fishWeight = 3.25f;
    const Item arrows = Create(Arrow1, backpack);
    arrows->eqSer.amount = 7;
    controller().ChangeItemPosition(arrows, {0, 0, 0}); // a recorded change, so the live states are written

    const auto before = DiverTree();
    std::map<std::string, EqPassSerializable> states;
    // Copies of the states, not handles, since unloading ends the items they came from.
    for (const Item& item : {speargun, box, fish, arrows, backpack}) states[item->eqSer.id] = item->eqSer;
    const std::string text = info.PlayersData();

    // Runs the swap first and the restart second; the state checks after the loop therefore look
    // at the tree read by the fresh saver.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "the next start parses the text" : "a level swap reuses what it wrote");
        system->UnloadLevel();
        EXPECT_FALSE(person());
        if (restarted) system->onInit(); // a new saver, as in a new process
        // Both rounds load the same text, whatever the unload or the round before left in the
        // record.
        info.SetPlayersData(text);
        system->LoadLevel();
        EXPECT_EQ(DiverTree(), before);
        // A new process records the entries in tree order, so only a swap keeps the text as is.
        if (!restarted) {
            EXPECT_EQ(info.PlayersData(), text) << "an unchanged tree is not rewritten";
        }
    }
    ASSERT_TRUE(system->containers.backpack.lock());
    EXPECT_EQ(system->containers.backpack.lock()->eqSer.id, backpack->eqSer.id);
    for (const auto& [id, state] : states) {
        const Item reloaded = controller().GetEquipmentFromSceneById(id);
        ASSERT_TRUE(reloaded) << id;
        EXPECT_EQ(reloaded->eqSer, state) << EquipmentTypeName(reloaded->equipmentType);
    }

    // Changed without an event: the next write still takes it.
    controller().GetEquipmentFromSceneById(speargun->eqSer.id)->eqSer.healthAmount = 3;
    system->saverEquipment.SaveStruct();
    // Compares the text pieced together from reused entries with a full encoding, so an outdated
    // entry text would show as a difference.
    EXPECT_EQ(info.PlayersData(), engine::toJsonText(system->saverEquipment.PlayerStruct()))
        << "the reused entry texts make the same text as encoding the whole tree";
    // The comma ends the number, so a value such as 30 does not match.
    EXPECT_NE(info.PlayersData().find("\"healthAmount\":3,"), std::string::npos);
}

TEST_F(LoadingTest, TheOneTimeRenewalTakesTheCatalogDurabilityOnlyWhileTheFlagIsUnset) {
    const auto catalogSpeargun = loader().catalog.Find(Speargun1)->eqSer;
    for (const bool renewed : {false, true}) {
        SCOPED_TRACE(renewed ? "flag already set" : "flag unset");
        system->UnloadLevel();
        auto entry = Entry(loader(), Speargun1, "s", "k");
        entry.eqSer.healthAmount = 1;
        entry.eqSer.damage = 1;
        entry.eqSer.maxHealth = 1;
        info.PlayerInfoSave.RenewPassStruct = renewed;
        info.PlayerInfoSave.PlayersData = Text({Entry(loader(), Person, "p", ""), Entry(loader(), Pocket, "k", "p"), entry});
        system->LoadLevel();
        const Item speargun = controller().GetEquipmentFromSceneById("s");
        ASSERT_TRUE(speargun);
        // With the flag unset the three saved 1s give way to the catalog values; with it set they
        // stay.
        EXPECT_EQ(speargun->eqSer.healthAmount, renewed ? 1 : catalogSpeargun.healthAmount);
        EXPECT_EQ(speargun->eqSer.damage, renewed ? 1 : catalogSpeargun.damage);
        EXPECT_EQ(speargun->eqSer.maxHealth, renewed ? 1 : catalogSpeargun.maxHealth);
        EXPECT_TRUE(info.RenewPassStruct());
    }
}

TEST_F(LoadingTest, ADamagedTreeKeepsEveryPlaceableEntryAndPlacesEachOnce) {
    struct Case {
        const char* what;
        std::string text;
        // Kind and depth below the diver of what the diver ends up holding, in order.
        std::vector<std::pair<EquipmentType, int>> tree;
        // Whether the record stored before the load must turn up in PLAYER_DATA_prev. In this
        // table that goes together with an expected log line; the cases without one leave the
        // backup empty.
        bool previousKept;
        const char* logged;
    };
    const LoaderEquipment& l = loader();
    auto unknown = Entry(l, Carp, "u", "k");
    unknown.equipmentType = 999;
    nlohmann::ordered_json unreadable = engine::toJson(EquipPassStruct{
        {Entry(l, Person, "p", ""), Entry(l, Pocket, "k", "p"), Entry(l, Carp, "bad", "k"), Entry(l, Cobia, "c", "k")}});
    // Text where a number belongs breaks this one entry; index 2 is also the number the log line
    // gives, counted from 0.
    unreadable["objects"][2]["eqSer"]["amount"] = "lots";
    // Laid out by hand: spaces, members moved and one the game does not know.
    nlohmann::ordered_json edited =
        engine::toJson(EquipPassStruct{{Entry(l, Person, "p", ""), Entry(l, Pocket, "k", "p"), Entry(l, Carp, "c", "k")}});
    edited["note"] = "kept by hand";
    // ordered_json keeps insertion order, so erasing and adding again moves the member to the end.
    edited["objects"][2].erase("scene");
    edited["objects"][2]["scene"] = 0;
    // Depths count from the diver at 0. In the duplicate case the first box b gets the carp and
    // the second stays empty. In the loop case x names y and y names x, so one box goes into the
    // pocket at depth 2 and the other stays inside it at 3; the carp with the lost container and
    // the cobia naming itself follow at 2.
    const std::vector<Case> cases{
        {"no pocket: a new one", Text({Entry(l, Person, "p", ""), Entry(l, Speargun1, "s", "p")}),
         {{Person, 0}, {Speargun1, 1}, {Pocket, 1}}, false, nullptr},
        {"an unknown kind is dropped alone",
         Text({Entry(l, Person, "p", ""), Entry(l, Pocket, "k", "p"), unknown, Entry(l, Carp, "c", "k")}),
         {{Person, 0}, {Pocket, 1}, {Carp, 2}}, true, "has a kind the catalog lacks (999)"},
        {"an unreadable entry is dropped alone", unreadable.dump(), {{Person, 0}, {Pocket, 1}, {Cobia, 2}}, true,
         "saved item 2 is unreadable"},
        {"duplicate ids: the children are placed once",
         Text({Entry(l, Person, "p", ""), Entry(l, Pocket, "k", "p"), Entry(l, Box, "b", "k"), Entry(l, Box, "b", "k"),
               Entry(l, Carp, "c", "b")}),
         {{Person, 0}, {Pocket, 1}, {Box, 2}, {Carp, 3}, {Box, 2}}, false, nullptr},
        {"a loop and a lost container go into the pocket",
         Text({Entry(l, Person, "p", ""), Entry(l, Pocket, "k", "p"), Entry(l, Box, "x", "y"), Entry(l, Box, "y", "x"),
               Entry(l, Carp, "c", "gone"), Entry(l, Cobia, "self", "self")}),
         {{Person, 0}, {Pocket, 1}, {Box, 2}, {Box, 3}, {Carp, 2}, {Cobia, 2}}, true, "lost its container"},
        {"a second diver is dropped",
         Text({Entry(l, Person, "p", ""), Entry(l, Pocket, "k", "p"), Entry(l, Person, "p2", "")}),
         {{Person, 0}, {Pocket, 1}}, true, "the diver's tree has no place for it"},
        {"an unreadable tree", "{\"objects\": [", {{Person, 0}, {Pocket, 1}}, true, "the saved equipment tree is unreadable"},
        {"a tree laid out by hand reads as the game's own", edited.dump(2), {{Person, 0}, {Pocket, 1}, {Carp, 2}}, false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        system->UnloadLevel();
        // Cases share the fixture, so a line logged by an earlier one must not satisfy this one.
        engine::Log::clear();
        info.PlayerInfoSave.PlayersData = c.text;
        // This marker is no equipment tree; finding it in PLAYER_DATA_prev shows that the backup
        // takes the old stored value, not the text being loaded.
        const std::string stored = "the record as stored before this load: " + std::string(c.what);
        store.setString("PLAYER_DATA", stored);
        store.setString("PLAYER_DATA_prev", "");
        system->LoadLevel();

        std::vector<std::pair<EquipmentType, int>> tree;
        std::set<std::string> ids;
        for (const Row& row : DiverTree()) {
            tree.emplace_back(row.kind, row.depth);
            // In the duplicate case both boxes came in as b, so one must have been given a new id.
            EXPECT_TRUE(ids.insert(row.id).second) << "ids are unique after the save pass: " << row.id;
        }
        EXPECT_EQ(tree, c.tree);
        EXPECT_EQ(Saved().objects.size(), c.tree.size());
        EXPECT_EQ(store.getString("PLAYER_DATA_prev"), c.previousKept ? stored : "");
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.logged;
        }
    }
}

TEST_F(LoadingTest, ActiveItemsGetRealObjectsFromTemplatesExceptOnTheMap) {
    system->LoadLevel();
    const Item speargun = Create(Speargun1, pocket(), true);
    ASSERT_TRUE(speargun->gO);
    EXPECT_EQ(speargun->gO->name(), "Speargun1");
    // The object goes under goContainer, not under anything of the pocket's; nesting is kept by
    // the nodes.
    EXPECT_EQ(speargun->gO->parent(), loader().goContainer.get());
    ASSERT_TRUE(speargun->gO->getComponent<Equipment>());
    EXPECT_EQ(speargun->gO->getComponent<Equipment>()->equipment.lock(), speargun);
    EXPECT_EQ(system->registry().GetObjectList(Speargun1)->size(), 1u);
    EXPECT_FALSE(Create(Speargun1, pocket(), false)->gO) << "an inactive item has no object";

    const engine::Handle<engine::Object> object = speargun->gO;
    system->UnloadLevel();
    // A frame is run so that objects marked for destruction are gone before the handle is tested.
    engine.runFrame(0.02);
    EXPECT_FALSE(object) << "unloading destroys the real objects";
    // After an unload there is no list for the kind at all, unlike the empty list that stays when
    // a single loot container vanishes.
    EXPECT_FALSE(system->registry().GetObjectList(Speargun1).has_value());

    scene = SceneNames::Map;
    system->LoadLevel();
    EXPECT_FALSE(Create(Speargun1, pocket(), true)->gO);
}

TEST_F(LoadingTest, ASceneItemIsSavedAtItsRoundedPositionButNeverAsThePlayers) {
    system->LoadLevel();
    const Item box = Create(Box, loader().scene, true);
    ASSERT_TRUE(box->gO);
    // Moves the object alone; the item's state learns of it in the scene save below, rounded to
    // three decimals: 1.23456 becomes 1.235 and -2.0004 becomes -2.
    box->gO->transform().setPosition({1.23456f, -2.0004f, 0.5f});
    system->saverEquipment.SaveEquipmentFromScene();
    EXPECT_FLOAT_EQ(box->eqSer.pos.x, 1.235f);
    EXPECT_FLOAT_EQ(box->eqSer.pos.y, -2.0f);
    const auto saved = Saved();
    EXPECT_TRUE(std::ranges::none_of(saved.objects, [&](const auto& e) { return e.id == box->eqSer.id; }));

    // No save is requested from here on: creating, moving and destroying bring the record up to
    // date by themselves.
    const Item fish = Create(Carp, pocket());
    EXPECT_EQ(Saved().objects.back().id, fish->eqSer.id) << "a new item is written at once";
    ASSERT_TRUE(controller().ChangeParent(fish, loader().scene, false));
    EXPECT_TRUE(std::ranges::none_of(Saved().objects, [&](const auto& e) { return e.id == fish->eqSer.id; }))
        << "dropped in the scene, it is written out no more";
    const Item hand = Create(Hand, pocket());
    const Item arrows = Create(Arrow1, pocket());
    controller().DestroyItem(arrows);
    for (const auto& e : Saved().objects) {
        EXPECT_NE(e.id, hand->eqSer.id) << "a hand is never recorded";
        EXPECT_NE(e.id, arrows->eqSer.id) << "a destroyed item leaves the saved tree";
    }
}

TEST_F(LoadingTest, ALevelStartWithoutAnUnloadRebuildsTheTreeOnce) {
    system->LoadLevel();
    const auto first = DiverTree();
    // The second load reads back what the first saved; rows compare ids, so a freshly made diver
    // would not match.
    system->LoadLevel();
    EXPECT_EQ(DiverTree(), first);
    // That is 2 + 1 = 3 passports; leftovers from the first load would push the number up.
    EXPECT_EQ(system->registry().LivePassports().size(), first.size() + 1) << "the diver's items and one scene item";
    EXPECT_EQ(readyCount, 2);
}

TEST_F(LoadingTest, PickUpsAreMadeOnTheFirstVisitOnlyAndHiddenLater) {
    const auto build = [this] {
        engine::World& world = engine.world();
        engine::Object* root = world.create(PickUpLoader::kContainerName);
        engine::Object* group = world.create("Group", root);
        engine::Object* crate = world.create("Crate01", group);
        auto* creator = crate->addComponent<PickUpCreator>();
        creator->mainPass = loader().catalog.Find(ThingsContainer);
        creator->containerPass = {loader().catalog.Find(Carp), loader().catalog.Find(Cobia)};
        return root;
    };
    engine::Object* first = build();
    system->LoadLevel();
    const auto crates = controller().GetEquipmentsFromContainer(loader().scene.get());
    ASSERT_EQ(crates.size(), 1u);
    const Item crate = crates[0];
    EXPECT_EQ(crate->eqSer.capacity, 2);
    EXPECT_EQ(crate->eqSer.prefabName, "Crate01");
    EXPECT_EQ(crate->gO.get(), first->findChild("Group/Crate01"));
    const auto contents = controller().GetEquipmentsFromContainer(crate.get());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0]->eqSer.order, 1);
    EXPECT_EQ(contents[1]->equipmentType, Cobia);
    EXPECT_EQ(info.PickUpList(), std::vector{SceneNames::Level1});

    system->UnloadLevel();
    // The old container has to be gone before a second one of the same name is built, so that the
    // load finds the new one.
    engine.world().destroy(first);
    engine.runFrame(0.02);
    engine::Object* second = build();
    system->LoadLevel();
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(controller().GetEquipmentsFromContainer(loader().scene.get()).empty());
    EXPECT_EQ(info.PickUpList(), std::vector{SceneNames::Level1});
}

TEST_F(LoadingTest, AnItemNamingAPickUpTakesItsObjectOrGetsItsOwnWhenThatFails) {
    engine::Object* root = engine.world().create(PickUpLoader::kContainerName);
    engine::Object* crate = engine.world().create("Crate01", engine.world().create("Group", root));
    crate->addComponent<PickUpCreator>()->mainPass = loader().catalog.Find(Box);
    system->LoadLevel();
    int made = 0;
    const auto naming = [this, &made] {
        // A clone, since the descriptor in the catalog must not take on the id and prefab name.
        Item item = loader().catalog.Find(Box)->Clone();
        item->eqSer.id = "saved-" + std::to_string(++made);
        item->eqSer.isActive = true;
        item->eqSer.prefabName = "Crate01";
        loader().factory.MakeNode(item, NodeOf(loader().scene.get()), false);
        return item;
    };
    engine::Log::clear();
    const Item refused = naming();
    EXPECT_TRUE(Logged("name: Crate01 equipmentType: Box")) << "the crate is already the pick-up's own";
    ASSERT_TRUE(refused->gO);
    EXPECT_NE(refused->gO.get(), crate) << "a new object is made instead";

    const Item pickUp = controller().GetEquipmentsFromContainer(loader().scene.get()).front();
    controller().DestroyItem(pickUp);
    engine.runFrame(0.02);
    crate = engine.world().create("Crate01", root);
    crate->addComponent<PickUpCreator>();
    // No load runs after this crate is built, so the list of pick-ups is filled by hand for the
    // item to find it.
    loader().pickUps = {crate->getComponent<PickUpCreator>()};
    const Item rebound = naming();
    EXPECT_EQ(rebound->gO.get(), crate);
    EXPECT_EQ(crate->parent(), loader().goContainer.get());
    // The crate was built without an Equipment component, so the rebinding must have added it.
    EXPECT_EQ(crate->getComponent<Equipment>()->equipment.lock(), rebound);
}

} // namespace
} // namespace game::testing
