/*
 * Registers a callback that describes the lucky wheel as JSON; the wheel is looked up on each
 * call, so registration may come before the view exists.
 */
#include "game/screens/ScreensStateJson.h"

#include "engine/store/JsonValue.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/screens/LuckySpinView.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SpinItemUI.h"
#include "game/views/UIView.h"

#include <string>

namespace game {

using json = nlohmann::ordered_json;

namespace {

json SpinState() {
    const UIView* views = screens::Views();
    // No registry, no such view or a view of another class all end in a null section.
    const auto* wheel = views ? dynamic_cast<const LuckySpinView*>(views->Find(EquipViewTypes::LuckySpin)) : nullptr;
    if (!wheel) return json();
    json out;
    out["angle"] = engine::JsonValue::shortestDouble(wheel->Angle());
    out["turning"] = wheel->Turning();
    out["winner"] = wheel->Winner() ? json(*wheel->Winner()) : json();
    json segments = json::array();
    // Empty slots are written too, so a position in the array equals the segment's index. A slot
    // without a passport has a null kind but keeps its count; a missing slot counts 0.
    for (const auto& segment : wheel->itemList) {
        const bool filled = segment && segment->passport1;
        segments.push_back({{"kind", filled ? json(std::string(EquipmentTypeName(segment->passport1->equipmentType))) : json()},
                            {"count", segment ? segment->countVal : 0}});
    }
    out["segments"] = segments;
    return out;
}

} // namespace

void AddScreensState(engine::Automation& automation) { automation.addState("spin", SpinState); }

} // namespace game
