/*
 * Turns the spawner's fish list into a JSON array with one object per fish that still has its
 * FishNPC; it only reads the spawner and keeps the order of its list.
 */
#include "game/world/FishStateJson.h"

#include "engine/store/JsonValue.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/world/FishNPC.h"
#include "game/world/FishSpawner.h"

namespace game {

nlohmann::ordered_json FishStateJson(const FishSpawner& spawner) {
    using engine::JsonValue;
    // Starts as an array so that a lake without fish gives [] and not null.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& fish : spawner.fishes) {
        const FishNPC* npc = fish ? fish->getComponent<FishNPC>() : nullptr;
        if (!npc) continue;
        const glm::vec3 p = fish->transform().position();
        nlohmann::ordered_json entry;
        // passport1 and kind may be null; the fish is then still listed, with empty text and zero
        // health.
        entry["id"] = npc->passport1 ? npc->passport1->eqSer.id : "";
        entry["kind"] = npc->kind ? EquipmentTypeName(npc->kind->equipmentType) : "";
        entry["state"] = FishStateName(npc->_fishState);
        entry["health"] = npc->passport1 ? npc->passport1->eqSer.healthAmount : 0;
        entry["maxHealth"] = npc->passport1 ? npc->passport1->eqSer.maxHealth : 0;
        entry["position"] = {JsonValue::shortestDouble(p.x), JsonValue::shortestDouble(p.y), JsonValue::shortestDouble(p.z)};
        entry["predator"] = npc->isPredator;
        entry["alert"] = npc->isAlertState;
        entry["speed"] = JsonValue::shortestDouble(npc->fishSpeed);
        entry["damage"] = JsonValue::shortestDouble(npc->damage);
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace game
