/*
 * Describes the stored fields of an item kind in one table and builds the copying and by-name
 * editing of descriptors around it. An edit goes out to JSON, changes one member there and is read
 * back through the same table, so a field missing from the table can't be set by name.
 */
#include "game/equipment/EquipmentPassport1.h"

#include "engine/core/Log.h"
#include "engine/store/RecordTable.h"
#include "game/equipment/EquipmentData.h"

namespace game {

using engine::field;

const engine::RecordTable<EquipmentPassport1>& EquipmentPassport1::fields() {
    using P = EquipmentPassport1;
    static const engine::RecordTable<P> table{
        field("equipmentCategory", &P::equipmentCategory),
        field("equipmentType", &P::equipmentType),
        field("icon", &P::icon),
        field("iconPerson", &P::iconPerson),
        field("iconPersonAdditional", &P::iconPersonAdditional),
        field("num", &P::num),
        field("goldPrice", &P::goldPrice),
        field("gemsPrice", &P::gemsPrice),
        field("special_offer", &P::special_offer),
        field("prefab", &P::prefab),
        field("canCombine", &P::canCombine, true),
        field("nearAlertDist", &P::nearAlertDist),
        field("fishSpeed", &P::fishSpeed),
        field("minLevel", &P::minLevel),
        field("locationId", &P::locationId),
        field("experience", &P::experience),
        field("shootingLenght", &P::shootingLenght),
        field("shootingRadius", &P::shootingRadius),
        field("playerSpeed", &P::playerSpeed),
        field("stealth", &P::stealth),
        field("oxygenLevel", &P::oxygenLevel),
        field("reloadingTime", &P::reloadingTime),
        field("isEnemy", &P::isEnemy),
        field("hideInShop", &P::hideInShop),
        field("eqSer", &P::eqSer),
    };
    return table;
}

std::shared_ptr<EquipmentPassport1> EquipmentPassport1::Clone() const {
    auto copy = std::make_shared<EquipmentPassport1>(*this);
    copy->eqSer = eqSer.Clone();
    return copy;
}

namespace {

// Sets one member of a record through its JSON form, so the field table decides what fits.
template <class R>
bool SetMember(R& record, const std::string& name, const nlohmann::ordered_json& value) {
    // The whole record makes the round trip, though only one member differs.
    nlohmann::ordered_json json = engine::toJson(record);
    // False means only that the name is unknown. A value that doesn't fit is logged and still
    // returns true, so the caller stops looking elsewhere.
    if (!json.contains(name)) return false;
    json[name] = value;
    const engine::ReadResult result = engine::fromJson(json, record);
    if (!result.ok()) engine::Log::warning("Can't set field " + name + ": " + result.error);
    return true;
}

} // namespace

void EquipmentPassport1::SetIntAttribute(const std::string& name, const AttributeValue& value) {
    const auto json = std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
    // The descriptor is tried first and wins when both records have the name. "eqSer" itself is
    // held back, because it names the nested record and a plain value must not replace that.
    if (name != "eqSer" && SetMember(*this, name, json)) return;
    if (SetMember(eqSer, name, json)) return;
    engine::Log::warning("Can't find field " + name + " for " + TitleKey());
}

std::optional<std::vector<std::pair<std::string, EquipmentType>>> EquipmentPassport1::EquipmentTypes() const {
    const std::vector<EquipmentType>& kinds = EquipmentData::KindsOf(equipmentCategory);
    // KindsOf gives an empty list for an unlisted category, which becomes an absent result here.
    if (kinds.empty()) return std::nullopt;
    std::vector<std::pair<std::string, EquipmentType>> choices;
    for (const EquipmentType kind : kinds) choices.emplace_back(std::string(EquipmentTypeName(kind)), kind);
    return choices;
}

} // namespace game
