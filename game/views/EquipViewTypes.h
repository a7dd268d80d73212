#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// Kinds of full-screen views. The values are stable: they key the registry and name the
// analytics events ("SHOW_VIEW_<name>").
enum class EquipViewTypes : std::int32_t {
    None = 0,
    Shop = 1,
    GamePlay = 2,
    Menu = 3,
    Preloader = 4,
    Settings = 5,
    Results = 6,
    FishInfo = 7,
    Lakes = 8,
    SimplePopup = 9,
    FishingPond = 10,
    Lobby = 11,
    Quest = 12,
    HelpScreen = 13,
    LuckySpin = 14,
    Offer = 15,
    Victory = 16,
    Upgrade = 17,
    InAppShop = 18,
};

inline constexpr int kEquipViewTypesCount = 19;

// The kind's name as written above; "None" for a value outside the list.
std::string_view EquipViewTypesName(EquipViewTypes type);

} // namespace game
