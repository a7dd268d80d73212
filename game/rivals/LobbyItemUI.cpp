/*
 * Fills one lobby row with a fisher's picture, name and experience; a part whose handle is empty
 * is skipped and the others are still set.
 */
#include "game/rivals/LobbyItemUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rivals/NumberText.h"

namespace game {

void LobbyItemUI::Init(const std::string& fishersPic, const std::string& fishersName, float exp) {
    if (engine::ui::Image* picture = img.get()) picture->sprite = fishersPic;
    if (engine::ui::Text* name = fisherName.get()) name->text = fishersName;
    if (engine::ui::Text* rating = experience.get()) rating->text = NumberText::Plain(exp);
}

} // namespace game
