/*
 * Builds a JSON snapshot of the inventory for the automation state. The three container links are
 * resolved on each request, and each container's tree is then written depth first from its node.
 */
#include "game/equipment/EquipmentStateJson.h"

#include "engine/automation/Automation.h"
#include "engine/store/RecordTable.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

Json Tree(const EquipmentPassport1* item) {
    const EquipmentNode* node = NodeOf(item);
    // An item that is null or has no node gives JSON null; this also covers a container link that
    // has expired.
    if (!node) return Json();
    Json out;
    out["id"] = item->eqSer.id;
    out["kind"] = static_cast<int>(item->equipmentType);
    out["name"] = EquipmentTypeName(item->equipmentType);
    out["amount"] = item->eqSer.amount;
    out["state"] = static_cast<int>(item->eqSer.state);
    out["parent"] = item->eqSer.parentStr;
    out["hasObject"] = static_cast<bool>(item->gO);
    out["eqSer"] = engine::toJson(item->eqSer);
    // Starts as an array so that a leaf shows an empty list, not null.
    Json children = Json::array();
    for (const auto& child : node->children()) {
        // A child node without an item is skipped together with whatever lies below it.
        if (child->equipment()) children.push_back(Tree(child->equipment().get()));
    }
    out["children"] = std::move(children);
    return out;
}

Json InventoryState() {
    const EquipmentSystem* system = EquipmentSystem::Instance();
    if (!system || !system->loaderEquipment) return Json();
    Json out;
    out["loaded"] = system->isLevelLoaded;
    out["catalog"] = system->loaderEquipment->catalog.eqRes.size();
    out["person"] = Tree(system->containers.person.lock().get());
    out["pocket"] = Tree(system->containers.pocket.lock().get());
    out["backpack"] = Tree(system->containers.backpack.lock().get());
    return out;
}

} // namespace

// The function is registered, not its result, so the state is built when asked for.
void AddEquipmentState(engine::Automation& automation) { automation.addState("equipment", InventoryState); }

} // namespace game
