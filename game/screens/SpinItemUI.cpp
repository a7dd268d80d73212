/*
 * Stores a wheel segment's prize and count and shows them, writing the number when it is not 0 and
 * accepting a null prize.
 */
#include "game/screens/SpinItemUI.h"

#include "game/equipment/EquipmentPassport1.h"

#include <string>
#include <utility>

namespace game {

void SpinItemUI::Init(std::shared_ptr<const EquipmentPassport1> prize, int _count) {
    passport1 = std::move(prize);
    countVal = _count;
    if (icon) icon->sprite = passport1 ? passport1->icon : "";
    if (count) count->text = _count != 0 ? std::to_string(_count) : "";
}

} // namespace game
