#pragma once

#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PlayerInfo;
class UIView;

// What the shop, pocket and lakes screens reach of the running game; each answers nothing
// (or an empty list) while its service is not there, so a screen's step then does nothing.
namespace screens {

using Item = EquipmentControllerExtensions::Item;
using Items = EquipmentControllerExtensions::Items;
using Descriptor = EquipmentControllerExtensions::Descriptor;

PlayerInfo* Record();
EquipmentControllerExtensions* Inventory();
// Every catalog descriptor, in catalog order.
std::vector<Descriptor> Catalog();
// The catalog's descriptors of one category, in catalog order.
std::vector<Descriptor> CatalogOf(EquipmentCategory category);
Items PlayerItems();
// Whether the item is still one of the player's (a sold or destroyed item is not).
bool Holds(const Item& item);
// Whether the player holds an item of the kind.
bool HoldsKind(EquipmentType kind);
std::string Localized(const std::string& key);
void Log(std::string_view event, bool onlyFirstTime);
// The event with a "count" parameter.
void LogCount(std::string_view event, int count);
// The text-valued event with an empty parameter name and value.
void LogText(std::string_view event);
UIView* Views();
// The refusal of a purchase or trip the player cannot pay for.
void ShowNotEnoughCoins();
// A number as the shop writes it: up to 7 significant digits, no trailing zeros.
std::string Number(float value);

} // namespace screens
} // namespace game
