/*
 * Shows and hides the menu by switching its content object.
 */
#include "game/views/MenuUI.h"

namespace game {

void MenuUI::Show() {
    if (content) content->setActive(true);
}

void MenuUI::Hide() {
    if (content) content->setActive(false);
}

} // namespace game
