#include "game/ui/LanguageUIItem.h"

#include "game/localization/LocalizationManager.h"
#include "game/ui/Settings.h"

namespace game {

void LanguageUIItem::Init(Languages lng, const std::string& lngSprite, bool isActive, Settings& owner) {
    language_ = lng;
    object().setName("Language " + std::string(LocaleCode(lng)));
    if (active) active->setActive(isActive);
    if (langImg) langImg->sprite = lngSprite;
    settings = &owner;
    if (button) {
        button->onClick.removeAllListeners();
        button->onClick.addListener([this, lng] { ChangeLanguage(lng); });
    }
}

void LanguageUIItem::ChangeLanguage(Languages lng) {
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) return;
    isWaiting = true;
    // Run by the manager, which lives for the whole game: a settings screen closed before
    // the table is in must not stop the switch halfway.
    localization->startRoutine(localization->SetLocale(lng));
}

void LanguageUIItem::onEnable() {
    tableLoaded_ = LocalizationManager::onLoadedLocalizator.subscribe([this] { OnLoadedLocalizator(); });
}

void LanguageUIItem::onDisable() { tableLoaded_.reset(); }

void LanguageUIItem::OnLoadedLocalizator() {
    if (!isWaiting) return;
    isWaiting = false;
    if (settings) settings->RebuildLanguages();
}

} // namespace game
