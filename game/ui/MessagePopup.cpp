/*
 * Fills a message box from a record, runs its entrance as a routine, and on closing strips texts
 * and listeners so that the component can be reused for the next record.
 */
#include "game/ui/MessagePopup.h"

#include "engine/tween/Tweens.h"

namespace game {

void MessagePopup::onStart() {
    CaptureRestHeight();
    if (rectTransform) rectTransform->anchoredPosition.y = startPos - initPos;
}

void MessagePopup::Open(const PopUpInfo& info) {
    SetActive(true);
    if (Title) Title->text = info.Title;
    if (Message) Message->text = info.Body;
    ShowPopupIcon(ImgIcon, info);
    // Fill only adds listeners; Close clears them, so each opening starts with none left over.
    buttons.Fill(info, [this] { Close(); });
    ShowCurrency(info);
    if (close) {
        close->onClick.removeAllListeners();
        // The action is copied, since the listener outlives the record that Open was given by
        // reference.
        close->onClick.addListener([this, dismissed = info.CloseAction] {
            if (dismissed) dismissed();
            Close();
        });
    }
    startRoutine(ShowRoutine());
}

std::vector<engine::ui::Graphic*> MessagePopup::GrowingParts() const { return {ImgIcon.get(), Title.get(), Message.get()}; }

engine::Routine MessagePopup::ShowRoutine() {
    SetAlpha(0.0f);
    for (engine::ui::Graphic* part : GrowingParts()) {
        if (part) part->object().transform().setLocalScale(glm::vec3(0.4f));
    }
    if (rectTransform) rectTransform->anchoredPosition.y = startPos - initPos;
    SlideY(startPos);
    Fade(1.0f);
    co_await engine::seconds(0.5);
    for (engine::ui::Graphic* part : GrowingParts()) {
        if (part) engine::tween::scale(part->object(), 1.0f, 0.5f);
    }
}

void MessagePopup::Close() {
    // A close within the first 0.5 s must also end the routine waiting to grow the parts.
    stopAllRoutines();
    SetActive(false);
    if (Title) Title->text.clear();
    if (Message) Message->text.clear();
    buttons.Clear();
    if (close) close->onClick.removeAllListeners();
    SetAlpha(1.0f);
    SlideY(startPos - initPos);
    Fade(0.0f);
    // Last, because the queue may open its next record from inside this call, even in this same
    // component.
    RaiseClosed();
}

} // namespace game
