/*
 * Writes the record's gold and gems as plain digits into whichever labels are set, at each money
 * event, and blanks them when there is no record.
 */
#include "game/screens/PurseView.h"

#include "game/progress/PlayerInfo.h"
#include "game/screens/ScreenServices.h"

#include <string>

namespace game {

void PurseView::awake() {
    listenWhileEnabled(PlayerInfo::OnMoneyChanged, [this] { Refresh(); });
}

void PurseView::Refresh() {
    const PlayerInfo* record = screens::Record();
    if (gold) gold->text = record ? std::to_string(record->Gold()) : "";
    if (gems) gems->text = record ? std::to_string(record->Gems()) : "";
}

} // namespace game
