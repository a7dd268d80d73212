#include "game/player/PlayerStateJson.h"

#include "engine/automation/Automation.h"
#include "engine/store/JsonValue.h"
#include "game/flow/GameManager.h"
#include "game/player/KestrowInputs.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerParams.h"
#include "game/player/SwimmerHeading.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/player/ThirdPersonController.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using engine::JsonValue;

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
        out["held"] = dive->current_equipment ? Json(static_cast<int>(dive->current_equipment->equipmentType)) : Json();
    }
    if (const PlayerHealth* health = manager->playerHealth.get()) {
        out["oxygen"] = JsonValue::shortestDouble(health->CurrentAir());
        out["maxOxygen"] = JsonValue::shortestDouble(health->timeToWater);
        out["dead"] = health->isDead;
    }
    if (const auto* controller = diver->getComponent<Kestrow::ThirdPersonController>()) {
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

void AddPlayerState(engine::Automation& automation) {
    automation.addState("player", DiverState);
    automation.addState("params", ParamsState);
}

} // namespace game
