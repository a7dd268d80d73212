/*
 * Shows a title and a body for a set time: Open stores the deadline, and update starts the
 * fade-out and releases the queue once it passes.
 */
#include "game/ui/TeasingPopup.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace game {

void TeasingPopup::Open(const PopUpInfo& info) {
    if (teasingTitle) teasingTitle->text = info.Title;
    if (count) count->text = info.Body;
    openTime = engine().clock().time() + showSeconds;
    SetActive(true);
    Animate("onShow");
}

void TeasingPopup::update() {
    // openTime is the moment to leave, not the moment of opening; zero means nothing is waiting.
    if (openTime <= 0.0 || engine().clock().time() <= openTime) return;
    openTime = 0.0;
    Animate("onHide");
    RaiseClosed();
}

void TeasingPopup::Animate(std::string_view name) {
    if (!rectTransform) return;
    if (name == "onShow") {
        SetAlpha(0.0f);
        rectTransform->object().transform().setLocalScale(glm::vec3(0.6f));
        engine::tween::scale(rectTransform->object(), 1.0f, fadeTime)->setEase(engine::tween::Ease::OutElastic);
        Fade(1.0f);
    } else if (name == "onHide" && canvasGroup) {
        // The object stays active until the fade ends, though the closed signal is raised before
        // that.
        engine::tween::fade(*canvasGroup, 0.0f, fadeTime)->onComplete([this] { SetActive(false); });
    }
}

} // namespace game
