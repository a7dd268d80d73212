/*
 * Drives the settings screen: its visibility, the language list and the marks on the chosen sound
 * and graphics buttons. The sound button only flips the switch in the player record; the record's
 * change event then redraws the buttons and brings the effects mute into line. A language choice
 * likewise starts a load, and the titles change when the loaded event arrives. These subscriptions
 * last from onEnable to onDisable.
 */
#include "game/ui/Settings.h"

#include "engine/core/World.h"
#include "game/flow/Global.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/ui/LanguageUIItem.h"
#include "game/views/UIView.h"

#include <string>

namespace game {

namespace {
constexpr glm::vec4 kChosen{0.16f, 0.70f, 0.88f, 1.0f};
constexpr glm::vec4 kNotChosen{0.30f, 0.36f, 0.42f, 1.0f};

// Null while there is no platform object or it holds no record, so callers must check.
PlayerInfo* Record() {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform ? platform->PlayerInfo.get() : nullptr;
}
} // namespace

void Settings::Init(UIView& uiView) { _uiView = &uiView; }

void Settings::Show() {
    if (content) content->setActive(true);
    RebuildLanguages();
    UpdateLng();
    ShowChoices();
}

void Settings::Hide() {
    if (content) content->setActive(false);
}

void Settings::Close() {
    if (_uiView) _uiView->HideView(EquipViewTypes::Settings);
}

// Sprites and languages pair up by index and the shorter list sets the count: three sprites with
// two languages give two entries. Entries are appended, so clear the old ones first, as
// RebuildLanguages does.
void Settings::ShowLanguage() {
    if (!languagePref || !languagePanel) return;
    for (std::size_t i = 0; i < languageSprites.size() && i < languageTitles.size(); ++i) {
        LanguageUIItem* item = languagePref(*languagePanel);
        if (!item) continue;
        const Languages language = languageTitles[i];
        item->Init(language, languageSprites[i], language == LocalizationManager::activeLanguage, *this);
        languageItems.emplace_back(item);
    }
}

void Settings::ClearLanguage() {
    for (const auto& item : languageItems) {
        if (item) engine().world().destroy(&item->object());
    }
    languageItems.clear();
}

void Settings::UpdateLng() {
    const LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) return;
    for (std::size_t i = 0; i < ttl.size(); ++i) {
        // The key is "38" followed by the index, so title 0 reads "380" and title 10 reads "3810".
        if (ttl[i]) ttl[i]->text = localization->GetLocalizedValue("38" + std::to_string(i));
    }
}

void Settings::btnSound() {
    // The record's change reaches FollowSoundSwitch at once.
    if (PlayerInfo* record = Record()) record->SetSFX(!record->SFX());
}

// Muted is the opposite of SFX, so equal values mean the two disagree: muted with SFX on gets
// unmuted, audible with SFX off gets muted.
void Settings::FollowSoundSwitch() {
    const PlayerInfo* record = Record();
    if (!record) return;
    // Only a change is stored, so a start that keeps the effects audible writes nothing.
    if (SoundManager::GetSoundMuted() == record->SFX()) SoundManager::SetSoundMuted(!record->SFX());
}

void Settings::btnLANGUAGE(Languages lang) {
    LocalizationManager* localization = LocalizationManager::Instance();
    if (localization) localization->startRoutine(localization->SetLocale(lang));
    // The titles follow on the table's arrival (onEnable), never before it.
}

void Settings::onEnable() {
    tableLoaded_ = LocalizationManager::onLoadedLocalizator.subscribe([this] { UpdateLng(); });
    dataChanged_ = PlayerInfo::OnDataChanged.subscribe([this] {
        ShowChoices();
        FollowSoundSwitch();
    });
    recordReady_ = PlatformSDKs::OnDataRecieved.subscribe([this] { FollowSoundSwitch(); });
    // Covers a record that is already there; the subscription above covers one that arrives later.
    FollowSoundSwitch();
}

void Settings::onDisable() {
    tableLoaded_.reset();
    dataChanged_.reset();
    recordReady_.reset();
}

void Settings::SetGraphics(int level) {
    Global::SetGraphics(level);
    ShowChoices();
}

void Settings::ShowChoices() {
    const PlayerInfo* record = Record();
    // With no record the sound is drawn as off.
    const bool soundOn = record && record->SFX();
    if (img_sound) img_sound->color = soundOn ? kChosen : kNotChosen;
    if (soundOffMark) soundOffMark->setActive(!soundOn);
    const int graphics = Global::Graphics();
    // The position is the graphics level, so a level outside 0 to 2 highlights no button.
    const engine::Handle<engine::ui::Image> levels[] = {img_graf0, img_graf1, img_graf2};
    for (int i = 0; i < 3; ++i) {
        if (levels[i]) levels[i]->color = graphics == i ? kChosen : kNotChosen;
    }
}

} // namespace game
