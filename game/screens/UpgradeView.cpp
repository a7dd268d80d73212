/*
 * Switches the upgrade panel's content on and off; Close goes through UIView rather than hiding
 * the content itself.
 */
#include "game/screens/UpgradeView.h"

#include "game/views/UIView.h"

namespace game {

void UpgradeView::Show() {
    if (content) content->setActive(true);
}

void UpgradeView::Hide() {
    if (content) content->setActive(false);
}

void UpgradeView::Close() {
    if (_uiView) _uiView->HideView(EquipViewTypes::Upgrade);
}

} // namespace game
