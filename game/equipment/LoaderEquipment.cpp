/*
 * Builds a level's equipment from saved items and the catalog. Saved items first gather in eqScene
 * without nodes; GetPersonEquipment then orders the diver's part and mends broken links, and
 * MakeNodes turns that order into nodes. The factory calls back into MakeRealObject for each node,
 * which takes over a matching pick-up or instantiates the item's prefab. CreateContainers replaces
 * the node roots, so it has to run before the nodes are made. UnLoadEquipment empties the level's
 * state but keeps the catalog for the next level.
 */
#include "game/equipment/LoaderEquipment.h"

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/IEqInit.h"
#include "game/equipment/PickUpCreator.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <unordered_map>

namespace game {
namespace {

std::string Describe(const EquipmentPassport1& item) {
    return std::string(EquipmentTypeName(item.equipmentType)) + " " + item.eqSer.id;
}

// Links both ways: the object's marker refers to the item weakly, so it does not keep it alive,
// and the item gets a handle to the object. An existing marker is reused, so a rebound object
// never carries two.
void BindObject(const LoaderEquipment::Item& item, engine::Object& object) {
    auto* marker = object.getComponent<Equipment>();
    if (!marker) marker = object.addComponent<Equipment>();
    marker->equipment = item;
    item->gO = &object;
}

void InitFromItem(const LoaderEquipment::Item& item, engine::Object& object) {
    if (auto* init = object.getComponent<IEqInit>()) init->Init(item);
}

} // namespace

// The factory is declared before registry_ and random_ and so is built first; it must take the
// parameters, not those members.
LoaderEquipment::LoaderEquipment(EnvObjectManager& registry, engine::Random& random)
    : factory(registry, random), registry_(registry), random_(random) {
    // The hook captures this, so a loader that is copied or moved would still call the old one.
    factory.nodeMade = [this](const Item& item, bool announced) { MakeRealObject(item, announced); };
}

std::vector<std::string> LoaderEquipment::LoadCatalog(const std::filesystem::path& folder) {
    catalog.eqRes.clear();
    std::vector<std::string> problems = catalog.LoadFromFolder(folder);
    // Set even when some files were left out; the returned lines are the only sign of that.
    isLoaded1 = true;
    return problems;
}

void LoaderEquipment::AddSavedItems(const Items& items, bool playerOwn) {
    for (const Item& item : items) {
        eqScene.push_back(item);
        // Raw pointers, valid only while eqScene owns the items, so both must be cleared together.
        if (playerOwn) savedPlayerItems_.insert(item.get());
    }
}

LoaderEquipment::Item LoaderEquipment::CreateEquipment(const EquipmentPassport1& descriptor, bool isActive,
                                                       EquipmentNode* parent, bool transferOverNetwork) {
    return factory.Create(descriptor, isActive, parent, transferOverNetwork);
}

LoaderEquipment::Item LoaderEquipment::CreateEquipmentByType(EquipmentType kind, bool isActive, EquipmentNode* parent,
                                                             bool transferOverNetwork) {
    const EquipmentCatalog::Descriptor descriptor = catalog.Find(kind);
    return descriptor ? CreateEquipment(*descriptor, isActive, parent, transferOverNetwork) : nullptr;
}

// A created item gets a new id but neither node nor registration. It joins eqScene, so a second
// call for the same kind returns it again. Null means the catalog lacks the kind.
LoaderEquipment::Item LoaderEquipment::LoadOrCreateEquip(EquipmentType kind) {
    const auto found = std::ranges::find(eqScene, kind, [](const Item& item) { return item->equipmentType; });
    if (found != eqScene.end()) return *found;
    const EquipmentCatalog::Descriptor descriptor = catalog.Find(kind);
    if (!descriptor) return nullptr;
    Item item = descriptor->Clone();
    item->eqSer.id = engine::newGuid(random_);
    eqScene.push_back(item);
    return item;
}

void LoaderEquipment::CreateContainers() {
    factory.ResetContainers();
    scene = LoadOrCreateEquip(EquipmentType::Scene);
    if (scene) {
        // The parent is given outright because the scene node is itself the default parent that
        // announced items will get.
        EquipmentNode& node = factory.MakeNode(scene, &factory.virtualContainer(), false);
        node.setName("SceneContainer");
        factory.sceneContainer = node.weak_from_this();
    } else {
        engine::Log::error("Scene is null. EqRes contains Scene?: " +
                           std::string(catalog.Find(EquipmentType::Scene) ? "True" : "False") +
                           " count: " + std::to_string(catalog.eqRes.size()));
    }
    if (engine::Engine::exists()) goContainer = engine::Engine::current().world().create("GOContainer");
}

std::vector<LoaderEquipment::Placement> LoaderEquipment::CollectBelow(
    const Item& root, std::unordered_set<const EquipmentPassport1*>& placed) const {
    std::vector<Placement> out;
    if (!root) return out;
    // The root is marked first, so a loop that leads back to it cannot place it again.
    placed.insert(root.get());
    // Children are indexed once by parent id. The keys view the items' own parentStr, which must
    // not change during the walk.
    std::unordered_map<std::string_view, std::vector<const Item*>> children;
    for (const Item& item : eqScene) {
        if (!item->eqSer.parentStr.empty()) children[item->eqSer.parentStr].push_back(&item);
    }
    // Depth first, parents first, children in saved order; an item already placed (met
    // through a duplicate id or a loop) is never placed again.
    std::vector<Placement> stack{{root, nullptr}};
    while (!stack.empty()) {
        Placement next = std::move(stack.back());
        stack.pop_back();
        if (next.item != root) out.push_back(next);
        const auto found = children.find(next.item->eqSer.id);
        if (found == children.end()) continue;
        // Pushed in reverse because the stack pops the last one first: children A, B are pushed as
        // B, A, so A and all below it come out before B.
        for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
            const Item& child = **it;
            if (placed.insert(child.get()).second) stack.push_back({child, next.item});
        }
    }
    return out;
}

// Works in three passes that share one placed set: what hangs below the diver, then a pocket if
// that gave none, then the diver's saved items still left over. With no saved diver a new one is
// made; its id matches no saved parent, so the old belongings arrive through the last pass.
std::vector<LoaderEquipment::Placement> LoaderEquipment::GetPersonEquipment(std::vector<std::string>& repairs) {
    const Item person = LoadOrCreateEquip(EquipmentType::Person);
    if (!person) return {};
    std::unordered_set<const EquipmentPassport1*> placed{person.get()};
    std::vector<Placement> out{{person, nullptr}};
    const auto addBelow = [&](const Item& root) {
        std::vector<Placement> below = CollectBelow(root, placed);
        out.insert(out.end(), below.begin(), below.end());
    };
    addBelow(person);

    const auto isPocket = [](const Placement& p) { return p.item->equipmentType == EquipmentType::Pocket; };
    if (std::ranges::none_of(out, isPocket)) {
        const Item pocket = LoadOrCreateEquip(EquipmentType::Pocket);
        if (pocket) {
            // A pocket found in eqScene may still name another parent, so it is tied to this diver
            // before it is laid out.
            pocket->eqSer.parentStr = person->eqSer.id;
            placed.insert(pocket.get());
            out.push_back({pocket, person});
            addBelow(pocket);
        }
    }
    const auto pocketPlace = std::ranges::find_if(out, isPocket);
    const Item pocket = pocketPlace != out.end() ? pocketPlace->item : nullptr;

    for (const Item& item : eqScene) {
        // Leftovers that were not saved as the diver's are skipped without a repair line; they
        // belong to the scene.
        if (placed.contains(item.get()) || !savedPlayerItems_.contains(item.get())) continue;
        placed.insert(item.get());
        if (item->equipmentType == EquipmentType::Person || !pocket) {
            repairs.push_back(Describe(*item) + " was dropped: the diver's tree has no place for it");
            continue;
        }
        repairs.push_back(Describe(*item) + " lost its container; it was moved into the pocket");
        // The new parent also breaks loops: if A and B name each other as parent, A moves into the
        // pocket, addBelow places B under A, and B is skipped when its turn comes.
        item->eqSer.parentStr = pocket->eqSer.id;
        out.push_back({item, pocket});
        addBelow(item);
    }
    return out;
}

void LoaderEquipment::MakeNodes(const std::vector<Placement>& placements) {
    // Each parent's node must exist by the time its child is reached, hence the parents-first
    // order.
    for (const Placement& p : placements) factory.MakeNode(p.item, NodeOf(p.parent.get()), false);
}

void LoaderEquipment::MakeRealObject(const Item& item, bool announced) {
    if (currentScene == SceneNames::Map || !item->eqSer.isActive || item->prefab.empty()) return;
    if (!engine::Engine::exists() || RebindPickUp(item)) return;
    engine::Object* object = engine::Engine::current().templates().instantiate(item->prefab, goContainer.get());
    if (!object) return;
    BindObject(item, *object);
    registry_.AddObject(item);
    InitFromItem(item, *object);
    const SerializableVector3& pos = item->eqSer.pos;
    const glm::vec3 position(pos.x, pos.y, pos.z);
    // A saved position within about 0.00001 of the origin counts as not set: the object then keeps
    // its template's place, and the saved rotation is ignored too. For example (0.001, 0, 0) has a
    // squared length of 1e-6 and is applied.
    if (glm::dot(position, position) >= 1e-10f) {
        object->transform().setPosition(position);
        const SerializableVector3& rot = item->eqSer.rot;
        object->transform().setEulerAngles({rot.x, rot.y, rot.z});
    }
    if (announced && item->equipmentCategory == EquipmentCategory::NPC) onEquipmentGoInit.raise(item);
}

// True means the item now has its real object and no new one may be made.
bool LoaderEquipment::RebindPickUp(const Item& item) {
    const std::string& name = item->eqSer.prefabName;
    // Names of three characters or fewer, or only spaces and tabs, never match: "box" is refused,
    // "box1" is looked up.
    if (name.size() <= 3 || name.find_first_not_of(" \t") == std::string::npos) return false;
    const auto found = std::ranges::find_if(pickUps, [&](const engine::Handle<PickUpCreator>& creator) {
        return creator && creator->object().name() == name;
    });
    if (found == pickUps.end()) return false;
    engine::Object& object = (*found)->object();
    const auto* marker = object.getComponent<Equipment>();
    const Item bound = marker ? marker->equipment.lock() : nullptr;
    // A pick-up whose earlier item has died counts as free, because the weak reference then locks
    // to null.
    if (object.destroyPending() || (bound && bound != item)) {
        // The object is gone or already another item's: this item gets an object of its own.
        engine::Log::error("name: " + name + " equipmentType: " + std::string(EquipmentTypeName(item->equipmentType)));
        return false;
    }
    item->eqSer.parentStr.clear();
    item->eqSer.isActive = true;
    BindObject(item, object);
    // Moved under the common root so that the unload destroys it with the other real objects.
    object.setParent(goContainer.get());
    registry_.AddObject(item);
    InitFromItem(item, object);
    return true;
}

void LoaderEquipment::UnLoadEquipment() {
    eqScene.clear();
    savedPlayerItems_.clear();
    if (engine::Object* object = goContainer.get(); object && engine::Engine::exists()) {
        engine::Engine::current().world().destroy(object);
    }
    goContainer = {};
    factory.ResetContainers();
    registry_.Clear();
    scene.reset();
    pickUps.clear();
}

} // namespace game
