#include "game/player/PlayerStateJson.h"

#include "engine/platform/Automation.h"
#include "engine/store/JsonValue.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerParams.h"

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

} // namespace

void AddPlayerState(engine::Automation& automation) { automation.addState("params", ParamsState); }

} // namespace game
