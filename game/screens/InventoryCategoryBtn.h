#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/equipment/EquipmentCategory.h"

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace game {

// A category tab of the equipment shop: its picture, and a marker while it is selected.
class InventoryCategoryBtn final : public engine::Component {
public:
    EquipmentCategory category = EquipmentCategory::None;
    engine::Handle<engine::Object> tab;
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::Button> button;
    glm::vec4 categoriesActiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 categoriesNoneActiveColor{0.68235296f, 0.99607843f, 0.9372549f, 1.0f};

    void Init(EquipmentCategory _category, bool isActive, const std::string& _image, std::function<void(EquipmentCategory)> changeCategory);
    void SetActive(bool isActive);

    // The tab's object name and caption key.
    static std::string_view TabName(EquipmentCategory category);
};

} // namespace game
