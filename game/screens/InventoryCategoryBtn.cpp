/*
 * Sets up one category tab: its name, picture, press handler and selected look. Init can be
 * repeated on the same tab, and SetActive alone switches the selection afterwards.
 */
#include "game/screens/InventoryCategoryBtn.h"

#include <utility>

namespace game {

std::string_view InventoryCategoryBtn::TabName(EquipmentCategory category) {
    switch (category) {
    case EquipmentCategory::Spearguns: return "Spearguns";
    case EquipmentCategory::Masks: return "Masks";
    case EquipmentCategory::Fins: return "Fins";
    case EquipmentCategory::WetSuits: return "WetSuits";
    case EquipmentCategory::Aqualungs: return "Aqualungs";
    default: return "Category";
    }
}

void InventoryCategoryBtn::Init(EquipmentCategory _category, bool isActive, const std::string& _image,
                                std::function<void(EquipmentCategory)> changeCategory) {
    category = _category;
    object().setName(std::string(TabName(category)));
    if (image) image->sprite = _image;
    if (button) {
        // Without this, a second Init would leave the old handler in place and one press would
        // report twice.
        button->onClick.removeAllListeners();
        // The closure holds its own copy of the category, so a press doesn't read the field, and
        // an empty callback is ignored.
        button->onClick.addListener([changeCategory = std::move(changeCategory), c = category] {
            if (changeCategory) changeCategory(c);
        });
    }
    SetActive(isActive);
}

void InventoryCategoryBtn::SetActive(bool isActive) {
    if (tab) tab->setActive(isActive);
    if (image) image->color = isActive ? categoriesActiveColor : categoriesNoneActiveColor;
}

} // namespace game
