#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/store/RecordTableFwd.h"
#include "game/equipment/EqPassSerializable.h"
#include "game/equipment/EquipmentCategory.h"
#include "game/equipment/EquipmentType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// Shop badges as bit flags; a kind may carry several. The numbers are stored in the catalog files.
enum class SpecialOffer : int {
    none = 0,
    cool = 4,
    popular = 8,
    bestValue = 16,
    crown = 32,
    limited = 64,
    new_offer = 128,
    best_offer = 256,
};

constexpr bool HasOffer(SpecialOffer set, SpecialOffer flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class EquipmentNode;

// The description of an item kind, authored once per kind in the catalog; a live item is a
// copy of it with its own eqSer. Pictures and models are named by their resource paths.
struct EquipmentPassport1 {
    EquipmentCategory equipmentCategory = EquipmentCategory::None;
    EquipmentType equipmentType = EquipmentType::None;
    std::string icon;
    std::string iconPerson;
    std::string iconPersonAdditional;
    int num = 0;
    int goldPrice = 0;
    int gemsPrice = 0;
    SpecialOffer special_offer = SpecialOffer::none;
    std::string prefab;
    // A live item's visible object, when it has one.
    engine::Handle<engine::Object> gO;
    // A live item's place in the container tree; the node owns the item.
    std::weak_ptr<EquipmentNode> virtualGO;
    bool canCombine = true;
    float nearAlertDist = 0;
    float fishSpeed = 0;
    int minLevel = 0;
    int locationId = 0;
    int experience = 0;
    float shootingLenght = 0;
    float shootingRadius = 0;
    float playerSpeed = 0;
    float stealth = 0;
    float oxygenLevel = 0;
    float reloadingTime = 0;
    bool isEnemy = false;
    bool hideInShop = false;
    EqPassSerializable eqSer;

    // The authored members, as the catalog files hold them (the two object references are
    // run-time links and are not stored).
    static const engine::RecordTable<EquipmentPassport1>& fields();

    // A copy of every field, links included (its creator replaces them); the state record is
    // copied too, so the copy never shares state with this one.
    std::shared_ptr<EquipmentPassport1> Clone() const;

    std::string TitleKey() const { return std::string(EquipmentTypeName(equipmentType)); }
    std::string DescriptionKey() const { return TitleKey() + "_desc"; }
    std::string GetTitle() const { return Localize(TitleKey()); }
    std::string GetDescription() const { return Localize(DescriptionKey()); }
    // The string lookup of the running game; the localization service installs it when it
    // starts. Until then a key shows as itself.
    static inline std::function<std::string(const std::string& key)> Localize = [](const std::string& key) {
        return key;
    };

    using AttributeValue = std::variant<int, float, std::string>;
    // Authoring aid: stores value into the descriptor field of that name, else into the eqSer
    // field of that name; logs when neither exists or the value does not fit the field.
    void SetIntAttribute(const std::string& name, const AttributeValue& value);

    // Authoring aid: the kinds listed for this descriptor's category, as display name and
    // value; absent when the category has none.
    std::optional<std::vector<std::pair<std::string, EquipmentType>>> EquipmentTypes() const;
};

} // namespace game
