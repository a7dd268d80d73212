/*
 * Draws one standings bar from values its caller has worked out, skipping parts that are not wired
 * up, and reads the fill back from the image itself.
 */
#include "game/rivals/TournamentItemUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rivals/TournamentRules.h"

namespace game {

void TournamentItemUI::Init(const std::string& title, const std::string& bg, const std::string& fishIcon, float progress) {
    if (engine::ui::Text* label = name.get()) label->text = title;
    if (engine::ui::Image* bar = fill.get()) {
        bar->fillAmount = progress;
        bar->sprite = bg;
    }
    engine::ui::RectTransform* icon = fish.get();
    if (!icon) return;
    if (auto* picture = icon->object().getComponent<engine::ui::Image>()) picture->sprite = fishIcon;
    // Just the height changes, so the icon keeps its horizontal place; progress 0.5 puts it at 0.
    glm::vec2 at = icon->anchoredPosition;
    at.y = TournamentRules::IconHeight(progress);
    icon->anchoredPosition = at;
}

float TournamentItemUI::progress() const {
    const engine::ui::Image* bar = fill.get();
    return bar ? bar->fillAmount : 0.0f;
}

} // namespace game
