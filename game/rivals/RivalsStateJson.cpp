/*
 * Lets automation read the rivals and the tournament as JSON, and adds a debug action that places
 * the camera behind a chosen rival. Both state functions start from the GameManager and collect
 * what they report from live objects on each call, changing nothing. They answer null when the
 * manager, or for the tournament state the tournament, is missing, so a script can tell that apart
 * from an empty list. WatchRival is the one function here that alters the scene.
 */
#include "game/rivals/RivalsStateJson.h"

#include "engine/automation/Automation.h"
#include "engine/automation/Script.h"
#include "engine/store/JsonValue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/flow/GameManager.h"
#include "game/progress/DebugActions.h"
#include "game/rivals/NPCController.h"
#include "game/rivals/NPCShooting.h"
#include "game/rivals/ResultView.h"
#include "game/rivals/Tournament.h"
#include "game/rivals/TournamentItemUI.h"
#include "game/world/FishNPC.h"
#include "game/world/LakeScenery.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

namespace game {

namespace {

using Json = nlohmann::ordered_json;
using engine::JsonValue;

// World positions come out of transform arithmetic, so a rival on a seat may differ from it by a
// rounding error; exact equality would miss it.
constexpr float kOnSeat = 0.01f;

Json Position(const glm::vec3& p) {
    return Json::array({JsonValue::shortestDouble(p.x), JsonValue::shortestDouble(p.y), JsonValue::shortestDouble(p.z)});
}

// Null covers three cases alike: no object, an object that is not a fish, and a fish without a
// passport.
Json FishIdOf(const engine::Object* object) {
    const FishNPC* fish = object ? object->getComponent<FishNPC>() : nullptr;
    return fish && fish->passport1 ? Json(fish->passport1->eqSer.id) : Json();
}

// Gives the index of the first seat closer than kOnSeat, or null when the position is on none, as
// for a rival that has left the boat.
Json SeatOf(const Tournament* tournament, const glm::vec3& at) {
    if (!tournament) return Json();
    for (std::size_t i = 0; i < tournament->boat_places.size(); ++i) {
        const engine::Object* seat = tournament->boat_places[i].get();
        if (seat && glm::distance(seat->transform().position(), at) < kOnSeat) return static_cast<int>(i);
    }
    return Json();
}

Json RivalsState() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return Json();
    const EquipmentSystem* equipment = EquipmentSystem::Instance();
    const EquipmentControllerExtensions* inventory = equipment ? equipment->equipmentControllerExt.get() : nullptr;
    Json out = Json::array();
    for (const auto& handle : manager->npcControllers) {
        const NPCController* rival = handle.get();
        // Rivals that are gone are left out, so an index in this array is not always the number
        // watch-rival takes: if controller 0 is gone, controller 1 is reported as entry 0 but is
        // still watched as 1.
        if (!rival) continue;
        Json entry;
        // A rival without a passport still gets its entry, with empty texts and a rating of 0, so
        // the keys are the same for each rival.
        entry["kind"] = rival->pass ? EquipmentTypeName(rival->pass->equipmentType) : "";
        entry["name"] = rival->pass ? rival->pass->eqSer.playerName : "";
        entry["rating"] = rival->pass ? JsonValue::shortestDouble(rival->pass->eqSer.playerRating) : 0.0;
        entry["status"] = NPCStatusName(rival->npcStatus);
        entry["target"] = FishIdOf(rival->target.get());
        const NPCShooting* gun = rival->_shooting.get();
        // A rival without a gun reports state 0, range 0 and no line, so state 0 alone does not
        // prove that there is a gun.
        entry["harpoon"] = {{"state", gun ? static_cast<int>(gun->_harpoonState) : 0},
                            {"range", gun ? JsonValue::shortestDouble(gun->shootingLength) : 0.0},
                            {"line", gun && gun->lr}};
        const glm::vec3 at = rival->transform().position();
        entry["position"] = Position(at);
        entry["seat"] = SeatOf(manager->tournament.get(), at);
        Json fish = Json::array();
        if (inventory && rival->pass) {
            // The rival's passport acts as the container, so its catch is whatever fish the
            // inventory holds under it.
            for (const auto& item : inventory->GetEquipmentsFromContainer(rival->pass.get())) {
                if (item && item->equipmentCategory == EquipmentCategory::Fishes) {
                    fish.push_back({{"kind", EquipmentTypeName(item->equipmentType)}, {"weight", JsonValue::shortestDouble(item->eqSer.fishWeight)}});
                }
            }
        }
        entry["fish"] = fish;
        out.push_back(entry);
    }
    return out;
}

Json TournamentState() {
    const GameManager* manager = GameManager::Instance();
    const Tournament* tournament = manager ? manager->tournament.get() : nullptr;
    if (!tournament) return Json();
    Json out;
    out["mode"] = tournament->tournament_mode;
    const engine::Object* panel = tournament->content.get();
    out["panel"] = panel && panel->activeInHierarchy();
    // Null outside tournament mode, so that a leftover time is not taken for a running clock.
    out["secondsLeft"] = tournament->tournament_mode ? Json(JsonValue::shortestDouble(tournament->SecondsLeft())) : Json();
    const engine::ui::Text* clock = tournament->roundTime.get();
    out["clock"] = clock ? clock->text : "";
    out["beeps"] = tournament->beeps();
    Json standings = Json::array();
    for (const Mans& entry : tournament->mans) {
        standings.push_back({{"name", entry.nickName},
                             {"kind", entry.Passport1 ? EquipmentTypeName(entry.Passport1->equipmentType) : ""},
                             {"fishCnt", entry.fishCnt},
                             {"score", JsonValue::shortestDouble(entry.fishExperience)},
                             {"mass", JsonValue::shortestDouble(entry.FishMass)}});
    }
    out["standings"] = standings;
    Json bars = Json::array();
    for (const auto& handle : tournament->tournamentItems) {
        const TournamentItemUI* bar = handle.get();
        // Missing bars are skipped, so the bars and the standings can differ in length and are
        // better matched by name than by index.
        if (!bar) continue;
        const engine::ui::Text* name = bar->name.get();
        const engine::ui::RectTransform* icon = bar->fish.get();
        bars.push_back({{"name", name ? name->text : ""},
                        {"fill", JsonValue::shortestDouble(bar->progress())},
                        {"iconHeight", icon ? JsonValue::shortestDouble(icon->anchoredPosition.y) : 0.0}});
    }
    out["bars"] = bars;
    const ResultView* results = manager->ResultView.get();
    out["results"] = results && results->IsShown();
    return out;
}

// Used twice: as the camera's distance behind the rival and as the distance ahead of it to look
// at. For a rival at the origin heading along (0,0,1), the camera stands at (0,1.5,-5) and looks
// at (0,0,5), slightly downward with the rival in view.
constexpr float kWatchBehind = 5.0f;
constexpr float kWatchAbove = 1.5f;

// Follows the convention of the action's return value here: a text says why it failed, and no
// value means that it worked.
std::optional<std::string> WatchRival(const std::vector<std::string>& args) {
    if (args.size() != 1) return "takes a rival number";
    const auto n = engine::parseNumber(args[0]);
    const GameManager* manager = GameManager::Instance();
    // The order matters. The number must exist before it is read, and negatives and fractions are
    // refused before the cast to an index, which would wrap or truncate them. The range check then
    // guards the lookup of the handle. With three controllers 0 to 2 are accepted, while -1, 1.5
    // and 3 are not.
    if (!n || *n < 0 || *n != std::floor(*n) || !manager || static_cast<std::size_t>(*n) >= manager->npcControllers.size() ||
        !manager->npcControllers[static_cast<std::size_t>(*n)]) {
        return "there is no rival " + args[0];
    }
    const NPCController& rival = *manager->npcControllers[static_cast<std::size_t>(*n)];
    LakeScenery* lake = LakeScenery::Find();
    engine::Object* camera = lake ? lake->mainCamera.get() : nullptr;
    if (!camera) return "there is no lake camera";
    const glm::vec3 at = rival.transform().position();
    const glm::vec3 forward = rival.transform().forward();
    // The camera is placed once and does not follow, so a rival that swims on needs the action
    // again.
    camera->transform().setPosition(at - forward * kWatchBehind + glm::vec3(0, kWatchAbove, 0));
    camera->transform().lookAt(at + forward * kWatchBehind);
    return std::nullopt;
}

} // namespace

void AddRivalsDebugActions(DebugActions& actions) { actions.Add("watch-rival", "N", WatchRival); }

// The functions themselves are handed over, not their results, so each call reports the state of
// that moment.
void AddRivalsState(engine::Automation& automation) {
    automation.addState("rivals", RivalsState);
    automation.addState("tournament", TournamentState);
}

} // namespace game
