/*
 * Fills one row of the result table from values its caller has already worked out, skipping each
 * widget whose handle is empty.
 */
#include "game/rivals/ResultItemUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/rivals/NumberText.h"

namespace game {

void ResultItemUI::Init(const std::string& fishersPic, const std::string& fishersName, const std::string& fishsStats, float exp,
                        float fishMass) {
    const LocalizationManager* tables = LocalizationManager::Instance();
    // Without a localization manager the unit falls back to the plain text "kg", so the catch
    // still shows a unit.
    const std::string kg = tables ? tables->GetLocalizedValue("kg") : std::string("kg");
    if (engine::ui::Image* picture = img.get()) picture->sprite = fishersPic;
    if (engine::ui::Text* name = fisherName.get()) name->text = fishersName;
    if (engine::ui::Text* catchText = fishCnt.get()) catchText->text = fishsStats + " x " + NumberText::TwoDecimals(fishMass) + kg;
    if (engine::ui::Text* score = experience.get()) score->text = NumberText::TwoDecimals(exp);
}

} // namespace game
