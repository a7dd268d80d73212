#include "game/ui/Congrat.h"

#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

template <typename... Parts>
std::vector<engine::Object*> Present(const Parts&... parts) {
    std::vector<engine::Object*> found;
    for (engine::Component* part : {static_cast<engine::Component*>(parts.get())...}) {
        if (part) found.push_back(&part->object());
    }
    return found;
}
} // namespace

engine::Routine SideToast::ShowRoutine(bool releaseAtOnce) {
    if (releaseAtOnce) RaiseClosed();
    SetAlpha(0.0f);
    if (rectTransform) rectTransform->anchoredPosition.x = -initPos;
    SlideX(-HalfWidth());
    Fade(1.0f);
    co_await engine::seconds(0.5);
    for (engine::Object* part : ShakenParts()) engine::tween::shakeScale(*part, 0.5f, shakeSize);
    co_await engine::seconds(delay);
    Close();
}

void SideToast::Close() {
    SetAlpha(1.0f);
    if (rectTransform) rectTransform->anchoredPosition.x = -HalfWidth();
    SlideX(initPos);
    Fade(0.0f);
    SetActive(false);
}

void Congrat::Open(const PopUpInfo& info) {
    SetActive(true);
    if (fishTitle) fishTitle->text = info.Title;
    if (fishWeight) fishWeight->text = info.Body;
    if (fishPic && !info.Image.empty()) fishPic->sprite = info.Image;
    const bool experience = !Blank(info.Experience);
    if (experincePanel) experincePanel->setActive(experience);
    if (experience) {
        if (expTxt) expTxt->text = info.Experience;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            if (stars[i]) stars[i]->setEnabled(static_cast<int>(i) <= info.StarsCount);
        }
    }
    // A second catch restarts the panel; the first one's timer still closes it.
    startRoutine(ShowRoutine(true));
}

std::vector<engine::Object*> Congrat::ShakenParts() const { return Present(fishPic, fishTitle, fishWeight); }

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
