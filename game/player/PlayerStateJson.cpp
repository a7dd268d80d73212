/*
 * Describes the running game as JSON under two names, "player" and "params". What gets registered
 * are functions, so the values are read at the moment of each call. Both start from
 * GameManager::Instance() and give null when the manager or their main object is missing. Within
 * "player", a part whose component is absent is left out altogether, so a reader has to check that
 * a key exists before using it.
 */
#include "game/player/PlayerStateJson.h"

#include "engine/automation/Automation.h"
#include "engine/store/JsonValue.h"
#include "game/flow/GameManager.h"
#include "game/player/KestrowInputs.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerParams.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/player/ClothesController.h"
#include "game/player/PlayerTrigger.h"
#include "game/player/SwimmerHeading.h"
#include "game/player/ThirdPersonController.h"

#include <string>
#include <utility>

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using engine::JsonValue;

// Reports the effective values, worn items included; the base values do not appear.
Json ParamsState() {
    const GameManager* manager = GameManager::Instance();
    const PlayerParams* params = manager ? manager->playersParams.get() : nullptr;
    if (!params) return Json();
    Json out;
    out["oxygenLevel"] = JsonValue::shortestDouble(params->oxygenLevel);
    out["shootingLenght"] = JsonValue::shortestDouble(params->shootingLenght);
    out["playerSpeed"] = JsonValue::shortestDouble(params->playerSpeed);
    out["stealth"] = JsonValue::shortestDouble(params->stealth);
    out["shootingRadius"] = JsonValue::shortestDouble(params->shootingRadius);
    out["reloadingTime"] = JsonValue::shortestDouble(params->reloadingTime);
    return out;
}

Json Vector(glm::vec2 v) { return Json::array({JsonValue::shortestDouble(v.x), JsonValue::shortestDouble(v.y)}); }
Json Vector(glm::vec3 v) {
    return Json::array({JsonValue::shortestDouble(v.x), JsonValue::shortestDouble(v.y), JsonValue::shortestDouble(v.z)});
}

// Per clothing category the kind a figure shows, null for none; null before it is dressed.
Json ClothesState(const engine::Object* figure) {
    const auto* clothes = figure ? figure->getComponentInChildren<ClothesController>(true) : nullptr;
    if (!clothes || !clothes->isInit()) return Json();
    // The JSON type keeps insertion order, so this table also fixes the order of the keys in the
    // output.
    static constexpr std::pair<EquipmentCategory, const char*> kNames[] = {
        {EquipmentCategory::WetSuits, "WetSuits"}, {EquipmentCategory::Fins, "Fins"},
        {EquipmentCategory::Aqualungs, "Aqualungs"}, {EquipmentCategory::Masks, "Masks"}};
    Json out = Json::object();
    for (const auto& [category, name] : kNames) {
        const EquipmentType kind = clothes->Shown(category);
        out[name] = kind == EquipmentType::None ? Json() : Json(std::string(EquipmentTypeName(kind)));
    }
    return out;
}

Json ItemId(const EquipmentPassport1* item) { return item ? Json(item->eqSer.id) : Json(); }

// "equipTrigger" is the id of the chosen target or null, "triggerObj" the ids of what is inside
// the trigger. Entries whose object or item is gone are skipped, so the list can be shorter than
// the trigger's own. An id can occur twice, since the trigger lists objects and two of them may
// share one item through a parent.
Json InteractionState(const engine::Object& diver, const PlayerController& dive) {
    Json inside = Json::array();
    if (const auto* trigger = diver.getComponentInChildren<PlayerTrigger>(true)) {
        for (const auto& object : trigger->triggerObj) {
            const auto* link = object ? object->getComponentInParent<Equipment>() : nullptr;
            const auto item = link ? link->equipment.lock() : nullptr;
            if (item) inside.push_back(item->eqSer.id);
        }
    }
    // The pointer from lock() lives until the end of this statement, which keeps the item alive
    // while ItemId reads it.
    return {{"equipTrigger", ItemId(dive.equipTrigger.lock().get())}, {"triggerObj", inside}};
}

// Only the position, rotation and "underwater" are certain to be present once there is a diver;
// everything else depends on a component being found.
Json DiverState() {
    const GameManager* manager = GameManager::Instance();
    const engine::Object* diver = manager ? manager->player.get() : nullptr;
    if (!diver) return Json();
    Json out;
    out["position"] = Vector(diver->transform().position());
    out["rotation"] = Vector(diver->transform().eulerAngles());
    // The swimming figure turns inside the body; this is the way the player sees him face.
    if (const SwimmerHeading* figure = diver->getComponentInChildren<SwimmerHeading>(true)) {
        out["figureYaw"] = JsonValue::shortestDouble(figure->WorldYaw());
    }
    out["underwater"] = !manager->isUpperWater;
    if (const PlayerController* dive = manager->playerController.get()) {
        out["onBoat"] = !dive->hasDived;
        out["hasDived"] = dive->hasDived;
        out["diveProcess"] = dive->diveProcess;
        out["finishedDiving"] = dive->finishedDiving;
        // The held item is given as the number of its type, unlike the clothes, which are given by
        // name; null means empty hands.
        out["held"] = dive->current_equipment ? Json(static_cast<int>(dive->current_equipment->equipmentType)) : Json();
        const engine::Object* seated = dive->skin.get();
        const engine::Object* swimmer = dive->swimmer.get();
        // The diver has two figures, one seated on the boat and one swimming. "clothes" follows
        // the seated one while its object is switched on and the swimmer otherwise.
        // "figureClothes" lists both, so a difference in dress between them can be seen.
        const bool onShow = seated && seated->activeSelf();
        out["clothes"] = ClothesState(onShow ? seated : swimmer);
        out["figureClothes"] = {{"boat", ClothesState(seated)}, {"swimming", ClothesState(swimmer)}};
        out["interaction"] = InteractionState(*diver, *dive);
    }
    if (const PlayerHealth* health = manager->playerHealth.get()) {
        // Both numbers are seconds, not percentages: 90 with a maximum of 180 is half a tank.
        out["oxygen"] = JsonValue::shortestDouble(health->CurrentAir());
        out["maxOxygen"] = JsonValue::shortestDouble(health->timeToWater);
        out["dead"] = health->isDead;
    }
    if (const auto* controller = diver->getComponent<Kestrow::ThirdPersonController>()) {
        // Tells whether the swimming controller is enabled, which is separate from "underwater"
        // and "hasDived" above.
        out["swimming"] = controller->enabled();
        out["moveSpeed"] = JsonValue::shortestDouble(controller->MoveSpeed);
        out["cameraYaw"] = JsonValue::shortestDouble(controller->_cameraTargetYaw);
        out["cameraPitch"] = JsonValue::shortestDouble(controller->_cameraTargetPitch);
    }
    if (const Kestrow::KestrowInputs* input = manager->_input.get()) {
        out["input"] = {{"move", Vector(input->move)}, {"look", Vector(input->look)}, {"moveUp", input->moveUp},
                        {"moveDown", input->moveDown}, {"fire", input->fire}};
    }
    return out;
}

} // namespace

// The functions hold no pointer to a world or a diver. They look up the manager anew at each call,
// so registering them does not require a running level.
void AddPlayerState(engine::Automation& automation) {
    automation.addState("player", DiverState);
    automation.addState("params", ParamsState);
}

} // namespace game
