/*
 * Fills the catch toast from the popup's info, then hands over to the show routine.
 */
#include "game/ui/Congrat.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
// Empty text counts as blank too, since all_of holds on an empty range. The unsigned char keeps
// isspace defined for bytes above 127.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
} // namespace

void Congrat::Open(const PopUpInfo& info) {
    SetActive(true);
    if (fishTitle) fishTitle->text = info.Title;
    if (fishWeight) fishWeight->text = info.Body;
    // An empty image name keeps the picture already shown.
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

} // namespace game
