#include "game/screens/PurseView.h"

#include "game/progress/PlayerInfo.h"
#include "game/screens/ScreenServices.h"

#include <string>

namespace game {

void PurseView::onEnable() {
    moneyChanged_ = PlayerInfo::OnMoneyChanged.subscribe([this] { Refresh(); });
    Refresh();
}

void PurseView::onDisable() { moneyChanged_.reset(); }

void PurseView::Refresh() {
    const PlayerInfo* record = screens::Record();
    if (gold) gold->text = record ? std::to_string(record->Gold()) : "";
    if (gems) gems->text = record ? std::to_string(record->Gems()) : "";
}

} // namespace game
