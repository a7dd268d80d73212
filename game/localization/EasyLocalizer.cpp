/*
 * Writes the localized value of a key into a text element when enabled, and again after each table
 * load until disabled.
 */
#include "game/localization/EasyLocalizer.h"

#include "engine/core/Object.h"
#include "game/localization/LocalizationManager.h"

namespace game {

void EasyLocalizer::onEnable() {
    if (!text) text = object().getComponent<engine::ui::Text>();
    tablesLoaded_ = LocalizationManager::onLoadedLocalizator.subscribe([this] { UpdateTexts(); });
    // A table loaded before this element was enabled raises no further event, so the text is also
    // set here.
    UpdateTexts();
}

void EasyLocalizer::onDisable() { tablesLoaded_.reset(); }

void EasyLocalizer::UpdateTexts() {
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager || !manager->isLocalizerLoaded || !text) return;
    text->text = manager->GetLocalizedValue(LocalizedKey);
}

} // namespace game
