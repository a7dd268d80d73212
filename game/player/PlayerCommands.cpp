/*
 * Registers text commands that act on the diver. The handlers parse their arguments, look up the
 * live game objects and act, returning nothing on success or a message saying why the command was
 * refused. The stick and look handlers feed the on-screen controls, while swim, wear and air call
 * the player's components directly. They capture nothing and find the manager when they run, so
 * registration does not need a diver to exist yet.
 */
#include "game/player/PlayerCommands.h"

#include "engine/automation/Automation.h"
#include "engine/automation/Script.h"
#include "engine/core/Engine.h"
#include "engine/render/FollowCamera.h"
#include "game/player/UICanvasControllerInput.h"
#include "game/player/UIVirtualTouchZone.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/progress/DebugActions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace game {

namespace {

using Args = std::vector<std::string>;

// The numbers of a command, or why they are not numbers.
std::optional<std::string> ParseNumbers(const Args& args, std::size_t count, float* out) {
    // The count must match exactly: "swim 1 2" is refused with "takes 3 numbers".
    if (args.size() != count) return "takes " + std::to_string(count) + " numbers";
    for (std::size_t i = 0; i < count; ++i) {
        const auto n = engine::parseNumber(args[i]);
        // A NaN would slip past the callers' range checks, since comparing it with a limit is
        // false, so non-finite values stop here.
        if (!n || !std::isfinite(*n)) return "\"" + args[i] + "\" is not a number";
        // After an error the first elements may already be written, so callers use out only when
        // nothing is returned.
        out[i] = static_cast<float>(*n);
    }
    return std::nullopt;
}

Kestrow::UICanvasControllerInput* Controls() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->_UiCanvasControllerInput.get() : nullptr;
}

} // namespace

void AddPlayerCommands(engine::Automation& automation) {
    automation.setCommand("stick", [](const Args& args) -> std::optional<std::string> {
        float v[2];
        if (auto error = ParseNumbers(args, 2, v)) return "stick: " + *error;
        // The limit is per axis, not on the length: 1 1 passes, though that vector is about 1.41
        // long.
        if (std::abs(v[0]) > 1 || std::abs(v[1]) > 1) return "stick: a deflection is between -1 and 1";
        Kestrow::UICanvasControllerInput* controls = Controls();
        if (!controls) return "stick: there are no on-screen controls to drive";
        controls->VirtualMoveInput({v[0], v[1]});
        return std::nullopt;
    });
    automation.setCommand("look", [](const Args& args) -> std::optional<std::string> {
        float v[2];
        if (auto error = ParseNumbers(args, 2, v)) return "look: " + *error;
        Kestrow::UICanvasControllerInput* controls = Controls();
        // Missing controls leave no world to search, so they end in the same message as a missing
        // zone.
        auto* zone = controls ? controls->object().world().findComponent<UIVirtualTouchZone>() : nullptr;
        if (!zone) return "look: there is no look zone to drag";
        zone->Flick({v[0], v[1]});
        return std::nullopt;
    });
}

void AddPlayerDebugActions(DebugActions& actions) {
    actions.Add("swim", "X Y Z", [](const Args& args) -> std::optional<std::string> {
        float v[3];
        if (auto error = ParseNumbers(args, 3, v)) return *error;
        GameManager* manager = GameManager::Instance();
        PlayerController* dive = manager ? manager->playerController.get() : nullptr;
        if (!dive) return "there is no diver";
        // A dive routine still waiting would later set diveProcess and sink the swimmer, so it is
        // stopped before he is moved.
        dive->stopAllRoutines();
        dive->object().transform().setPosition({v[0], v[1], v[2]});
        dive->StartSwimming();
        if (engine::render::FollowCamera* follow = manager->_followCamera.get()) follow->snap();
        return std::nullopt;
    });
    // Puts on or takes off an item the player owns, as the shop's item button does.
    actions.Add("wear", "KIND on|off", [](const Args& args) -> std::optional<std::string> {
        if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) return "takes an item kind and on or off";
        const auto kind = EquipmentTypeFromName(args[0]);
        if (!kind) return "no item kind named \"" + args[0] + "\"";
        GameManager* manager = GameManager::Instance();
        PlayerController* dive = manager ? manager->playerController.get() : nullptr;
        const EquipmentSystem* system = EquipmentSystem::Instance();
        if (!dive || !system || !system->equipmentControllerExt) return "there is no diver";
        const auto items = system->equipmentControllerExt->GetAllPlayerEquipments();
        const auto owned = std::ranges::find_if(items, [&](const auto& item) { return item->equipmentType == *kind; });
        if (owned == items.end()) return "the player owns no " + args[0];
        // Putting on also takes off another worn item of the same category; taking off a speargun
        // leaves the bare hand.
        if (args[1] == "on") dive->PutOnPersonEquipment(*owned);
        else dive->PutOffPersonEquipment(*owned);
        return std::nullopt;
    });
    actions.Add("air", "SECONDS", [](const Args& args) -> std::optional<std::string> {
        float seconds = 0;
        if (auto error = ParseNumbers(args, 1, &seconds)) return *error;
        // Zero is allowed: under water, with the timer running, it drowns the diver at the next
        // health update.
        if (seconds < 0) return "the air left is not negative";
        GameManager* manager = GameManager::Instance();
        PlayerHealth* health = manager ? manager->playerHealth.get() : nullptr;
        if (!health) return "there is no diver's air";
        // Not capped here: under water, 90 seconds on a 60 second tank shows 100% until the
        // surplus is used up.
        health->SetAirLeft(seconds);
        return std::nullopt;
    });
}

} // namespace game
