/*
 * Fills the popup's texts and picture from the info, hiding the picture when none is named, and on
 * closing raises the closed signal before the base class closes.
 */
#include "game/ui/DialogPopup.h"

namespace game {

void DialogPopup::Open(const PopUpInfo& info) {
    SetActive(true);
    if (title) title->text = info.Title;
    if (body) body->text = info.Body;
    if (pic) {
        pic->object().setActive(!info.Image.empty());
        if (!info.Image.empty()) pic->sprite = info.Image;
    }
    startRoutine(ShowRoutine(false));
}

void DialogPopup::Close() {
    RaiseClosed();
    SideToast::Close();
}

std::vector<engine::Object*> DialogPopup::ShakenParts() const { return Present(pic, title, body); }

} // namespace game
