#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentType.h"
#include "game/equipment/LiveItemFactory.h"
#include "game/flow/SceneNames.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace game {

class EnvObjectManager;
class EquipmentNode;
class PickUpCreator;
struct EquipmentPassport1;

// The catalog, the live items of a level before their nodes exist, and the making of nodes
// and real objects.
class LoaderEquipment {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;
    using Items = std::vector<Item>;

    LoaderEquipment(EnvObjectManager& registry, engine::Random& random);

    EquipmentCatalog catalog; // catalog.eqRes: every kind's descriptor in load order
    bool isLoaded1 = false;
    Items eqScene;
    LiveItemFactory factory;
    engine::Handle<engine::Object> goContainer;
    Item scene;
    // Where real objects are made; none in the map scene.
    SceneNames currentScene = SceneNames::None;
    // The level's pick-up objects, which a saved item may take back as its real object.
    std::vector<engine::Handle<PickUpCreator>> pickUps;

    // A rival diver's real object was made; nothing handles it yet. It carries the rival's
    // item, so each rival is told apart.
    static inline engine::Event<const Item&> onEquipmentGoInit;

    // Adds the items read from the saved trees to eqScene; `playerOwn` tells which of them
    // were saved as the diver's.
    void AddSavedItems(const Items& items, bool playerOwn);

    // Loads the catalog from the folder; the lines say which files were left out.
    std::vector<std::string> LoadCatalog(const std::filesystem::path& folder);

    Item CreateEquipment(const EquipmentPassport1& descriptor, bool isActive, EquipmentNode* parent,
                         bool transferOverNetwork);
    Item CreateEquipmentByType(EquipmentType kind, bool isActive, EquipmentNode* parent, bool transferOverNetwork);
    // The first item of the kind among eqScene, else a new copy of its descriptor added there.
    Item LoadOrCreateEquip(EquipmentType kind);

    void CreateContainers();
    std::shared_ptr<EquipmentNode> sceneContainer() const { return factory.sceneContainer.lock(); }

    // An item laid out for node making, with the item its node goes under (none: a root).
    struct Placement {
        Item item;
        Item parent;
    };
    // The diver and everything saved below it, parents first; a pocket is added when there is
    // none. Entries of the diver's that cannot be reached (their container is gone, or they
    // hang in a loop) go into the pocket; extra divers are dropped. Each entry is placed once.
    std::vector<Placement> GetPersonEquipment(std::vector<std::string>& repairs);
    // Everything of eqScene below `root`, depth first, parents first, each item once.
    std::vector<Placement> CollectBelow(const Item& root, std::unordered_set<const EquipmentPassport1*>& placed) const;
    // Makes the nodes, not announced, in order.
    void MakeNodes(const std::vector<Placement>& placements);

    // Level unload: forgets eqScene, destroys the real objects' root and the node tree.
    void UnLoadEquipment();

private:
    void MakeRealObject(const Item& item, bool announced);
    bool RebindPickUp(const Item& item);

    EnvObjectManager& registry_;
    engine::Random& random_;
    std::unordered_set<const EquipmentPassport1*> savedPlayerItems_;
};

} // namespace game
