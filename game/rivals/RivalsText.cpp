/*
 * Looks up texts by key and writes them to panel labels, passing quietly over absent tables or an
 * absent label.
 */
#include "game/rivals/RivalsText.h"

#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"

namespace game {

std::string RivalsText::Localized(const char* key) {
    const LocalizationManager* tables = LocalizationManager::Instance();
    return tables ? tables->GetLocalizedValue(key) : std::string(key);
}

void RivalsText::Set(const engine::Handle<engine::ui::Text>& text, std::string value) {
    // Without a live label the value is dropped.
    if (engine::ui::Text* shown = text.get()) shown->text = std::move(value);
}

} // namespace game
