/*
 * Registers the developer tools as script actions and reports their state to automation. Each
 * action checks its arguments first, then looks up the tool component in the running world, and
 * only then changes anything, so a bad argument leaves the tools untouched. The lookup happens on
 * each run, so actions can be registered before the components exist. An action returns a message
 * on failure and nothing on success.
 */
#include "game/progress/DebugToolsActions.h"

#include "engine/automation/Automation.h"
#include "engine/automation/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/equipment/EquipmentType.h"
#include "game/progress/DebugActions.h"
#include "game/progress/DebugAddEquipment.h"
#include "game/progress/DebugPerfomance.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace game {

namespace {

using Json = nlohmann::ordered_json;
using Args = std::vector<std::string>;

#ifdef DEEPLINE_DEBUG_TOOLS
// Only reported in the state below; the script actions are registered whichever value it has.
constexpr bool kPanelBuilt = true;
#else
constexpr bool kPanelBuilt = false;
#endif

template <typename T>
T* Tools() {
    // Checks that an engine exists before asking for the current one; callers must handle null,
    // which also covers a world without the component.
    return engine::Engine::exists() ? engine::Engine::current().world().findComponent<T>(true) : nullptr;
}

// An operation of the switches, which takes no argument.
DebugActions::Action Switch(void (DebugPerfomance::*operation)()) {
    // Captures the member function pointer by value, so the returned action stays usable after
    // Switch has returned.
    return [operation](const Args& args) -> std::optional<std::string> {
        if (!args.empty()) return "takes nothing";
        DebugPerfomance* tools = Tools<DebugPerfomance>();
        if (!tools) return "the debug tools are not running";
        (tools->*operation)();
        return std::nullopt;
    };
}

// A grant whose one optional argument first sets its amount field, which keeps the value.
DebugActions::Action Grant(std::int32_t DebugAddEquipment::*amount, void (DebugAddEquipment::*operation)()) {
    return [amount, operation](const Args& args) -> std::optional<std::string> {
        if (args.size() > 1) return "takes at most one amount";
        std::optional<std::int64_t> value;
        if (args.size() == 1) {
            value = engine::parseWholeNumber(args[0]);
            // The value is checked at 64 bits before it is narrowed, so 3000000000 is refused
            // instead of wrapping to a negative amount.
            if (!value || *value < 0 || *value > std::numeric_limits<std::int32_t>::max()) {
                return "takes a whole number from 0 to 2147483647";
            }
        }
        DebugAddEquipment* grants = Tools<DebugAddEquipment>();
        if (!grants) return "the debug tools are not running";
        // The amount stays for later calls, and gold and gems share one field: after "AddGold
        // 500", a plain "AddGems" sets gems to 500 too.
        if (value) grants->*amount = static_cast<std::int32_t>(*value);
        (grants->*operation)();
        return std::nullopt;
    };
}

// Tries the text as a name first and as a number second. The range check comes before the cast to
// int, so a huge number is refused instead of turning into some other kind.
std::optional<EquipmentType> KindNamed(const std::string& text) {
    if (const auto named = EquipmentTypeFromName(text)) return named;
    const auto number = engine::parseWholeNumber(text);
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) return std::nullopt;
    return EquipmentTypeFromNumber(static_cast<int>(*number));
}

// A kind that exists but cannot be added (a fixed role, none in the catalog, no room) is
// logged and changes nothing; only a kind that does not exist is a bad argument.
std::optional<std::string> AddEquipment(const Args& args) {
    if (args.size() != 1) return "takes an item kind, by name or number";
    const auto kind = KindNamed(args[0]);
    if (!kind) return "no item kind \"" + args[0] + "\"";
    DebugAddEquipment* grants = Tools<DebugAddEquipment>();
    if (!grants) return "the debug tools are not running";
    // The chosen kind stays in the field after the call, even when nothing could be added.
    grants->_equipmentType = *kind;
    // The result is dropped on purpose: a refusal has already been logged and is not a script
    // error.
    grants->AddEquipment();
    return std::nullopt;
}

Json DebugState() {
    Json out;
    out["panel"] = kPanelBuilt;
    const DebugPerfomance* tools = Tools<DebugPerfomance>();
    // Without the component the state holds just "panel", so a reader must not count on the other
    // keys.
    if (!tools) return out;
    out["isFish"] = tools->isFish;
    out["isDivers"] = tools->isDivers;
    out["isTrees"] = tools->isTrees;
    out["isPlayer"] = tools->isPlayer;
    out["material"] = tools->material;
    out["materialBtn"] = tools->materialBtn;
    out["count"] = tools->count;
    return out;
}

} // namespace

// The usage texts appear in error messages: "AddGold 1 2" ends with "(usage: debug AddGold [N])".
// One ResetData call counts as a single tap, so a script needs six calls within the window to wipe
// the data.
void AddDebugToolsActions(DebugActions& actions) {
    actions.Add("AddEquipment", "KIND", AddEquipment);
    actions.Add("AddExperience", "[N]", Grant(&DebugAddEquipment::expCount, &DebugAddEquipment::AddExperience));
    actions.Add("AddGold", "[N]", Grant(&DebugAddEquipment::moneyCount, &DebugAddEquipment::AddGold));
    actions.Add("AddGems", "[N]", Grant(&DebugAddEquipment::moneyCount, &DebugAddEquipment::AddGems));
    actions.Add("DisableFish", "", Switch(&DebugPerfomance::DisableFish));
    actions.Add("DisableFishers", "", Switch(&DebugPerfomance::DisableFishers));
    actions.Add("DisableTrees", "", Switch(&DebugPerfomance::DisableTrees));
    actions.Add("ChangeMaterials", "", Switch(&DebugPerfomance::ChangeMaterials));
    actions.Add("DisablePlayer", "", Switch(&DebugPerfomance::DisablePlayer));
    actions.Add("DisableTerrains", "", Switch(&DebugPerfomance::DisableTerrains));
    actions.Add("DisableEffects", "", Switch(&DebugPerfomance::DisableEffects));
    actions.Add("DisableWater", "", Switch(&DebugPerfomance::DisableWater));
    actions.Add("ResetData", "", Switch(&DebugPerfomance::ResetData));
}

// Passes the function itself, not its result, so each call to it reads the values of that moment.
void AddDebugToolsState(engine::Automation& automation) { automation.addState("debug", DebugState); }

} // namespace game
