/*
 * Sets up the equipment system so that tests can save, unload and load levels against a private
 * player record. The system asks for player and scene through callbacks bound to the fixture's
 * members, which lets a test switch the scene between loads. Results are read back from two sides:
 * DiverTree() flattens the live nodes, and Saved() parses the text held in the player record.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/RecordTable.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/EquipPassStruct.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/equipment/PassportFiles.h"
#include "game/progress/PlayerInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace game::testing {

using Item = std::shared_ptr<EquipmentPassport1>;

// The equipment system over the shipped catalog, with its own player record, level scene and
// an in-memory preference store; the log lines it writes are collected.
class LoadingFixture : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side from sharing a path.
    LoadingFixture()
        : store(std::filesystem::temp_directory_path() / ("deepline-eq-" + std::to_string(::getpid()) + ".json")) {
        // Four steps up lead from tests/unit/game/equipment to the root, where content lies.
        SetContentRoot(std::filesystem::path(__FILE__).parent_path() / "../../../../content");
        engine::setPrefs(&store);
        info.onInit();
        engine::Object* object = engine.world().create("EquipmentSystem");
        object->addComponent<EnvObjectManager>();
        system = object->addComponent<EquipmentSystem>();
        system->playerInfo = [this] { return &info; };
        system->currentScene = [this] { return scene; };
        system->onInit();
        subscription = EquipmentSystem::onLoadMainAssets.subscribe([this] { ++readyCount; });
    }
    // The global pointer is cleared before the members go, as it would otherwise outlive the
    // store.
    ~LoadingFixture() override { engine::setPrefs(nullptr); }

    EquipmentControllerExtensions& controller() { return *system->equipmentControllerExt; }
    LoaderEquipment& loader() { return *system->loaderEquipment; }
    Item person() const { return system->containers.person.lock(); }
    Item pocket() const { return system->containers.pocket.lock(); }
    Item Create(EquipmentType kind, const Item& parent, bool active = false) {
        return loader().CreateEquipmentByType(kind, active, NodeOf(parent.get()), true);
    }
    // Kind and id of every node below `root`, depth first, with its depth.
    struct Row {
        int depth;
        EquipmentType kind;
        std::string id;
        std::string parentStr;
        // Compares ids and links too, so equal trees mean the same items in the same places, not
        // just the same kinds.
        bool operator==(const Row&) const = default;
    };
    static void Flatten(const EquipmentNode& node, int depth, std::vector<Row>& out) {
        // A node without an item gives no row, but its children are still visited and its level
        // still counts in their depth.
        if (const Item& item = node.equipment()) out.push_back({depth, item->equipmentType, item->eqSer.id, item->eqSer.parentStr});
        for (const auto& child : node.children()) Flatten(*child, depth + 1, out);
    }
    std::vector<Row> DiverTree() const {
        std::vector<Row> rows;
        // Without a diver, as after an unload, the listing is empty.
        if (const EquipmentNode* node = NodeOf(person().get())) Flatten(*node, 0, rows);
        return rows;
    }
    EquipPassStruct Saved() const {
        EquipPassStruct saved;
        EXPECT_TRUE(engine::fromJsonText(info.PlayersData(), saved).ok());
        return saved;
    }

    engine::PreferenceStore store;
    engine::Engine engine;
    PlayerInfo info;
    SceneNames scene = SceneNames::Level1;
    EquipmentSystem* system = nullptr;
    int readyCount = 0;
    engine::Subscription subscription;
};

} // namespace game::testing
