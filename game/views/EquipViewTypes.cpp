/*
 * Finds a view kind's name by using its value as an index, so the table must keep the enum's
 * order.
 */
#include "game/views/EquipViewTypes.h"

#include <array>

namespace game {

std::string_view EquipViewTypesName(EquipViewTypes type) {
    static constexpr std::array<std::string_view, kEquipViewTypesCount> names{
        "None",     "Shop",      "GamePlay", "Menu",      "Preloader", "Settings",  "Results", "FishInfo", "Lakes",    "SimplePopup",
        "FishingPond", "Lobby", "Quest",    "HelpScreen", "LuckySpin", "Offer",     "Victory", "Upgrade",  "InAppShop"};
    // A negative value converts to a huge index, so this one check catches it too.
    const auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : names[0];
}

} // namespace game
