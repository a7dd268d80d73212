/*
 * Reads the player's record from the preference store at start-up, hands it to the game as text
 * through a class-wide event, and writes the live record back on later saves. Init starts the
 * language change and reports the device type before it delivers the record. The flag
 * isPlayerDataRecieved separates loading from saving.
 */
#include "game/services/AndroidSDK.h"

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/RecordTable.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/PlatformSDKs.h"
#include "game/services/SystemLanguage.h"

namespace game {

void AndroidSDK::Init() {
    GetLanguage(systemLanguage);
    GetPlatformDevice("mobile");
    GetPlayerInfo();
}

void AndroidSDK::GetLanguage(std::string_view language) {
    const Languages chosen = InterfaceLanguageFor(language);
    engine::Log::debug("platform: device language \"" + std::string(language) + "\", interface language " +
                       std::string(LanguageName(chosen)));
    if (LocalizationManager* localization = LocalizationManager::Instance()) {
        startRoutine(localization->SetLocale(chosen));
    } else {
        engine::Log::warning("platform: there is no localization manager to set the language on");
    }
}

void AndroidSDK::GetPlatformDevice(std::string_view deviceType) {
    engine::Log::debug("platform: device type \"" + std::string(deviceType) + "\"");
    // Any text other than "desktop" counts as mobile, an empty one included.
    onCurrentDeviceType.raise(deviceType == "desktop" ? DeviceType::Desktop : DeviceType::Mobile);
}

void AndroidSDK::GetPlayerInfo() {
    const engine::PreferenceStore* store = engine::prefs();
    // With no store the text is empty, which PlatformSDKs takes as a new player, like anything
    // under five characters.
    const std::string text = store ? store->getString(kPlayerDataKey) : std::string();
    onPlayersDataRecieved.raise(text);
    // Only now: saves asked for during the hand-over above are skipped, and what the hand-over
    // changed (the start's experience point, a new player's gold) is saved in one go instead.
    isPlayerDataRecieved = true;
    SavePlayerInfo();
}

void AndroidSDK::SavePlayerInfo() {
    if (!isPlayerDataRecieved) return;
    const PlatformSDKs* sdks = PlatformSDKs::Instance();
    engine::PreferenceStore* store = engine::prefs();
    // PlatformSDKs fills PlayerInfo while it handles the record event; without that there is
    // nothing to write, and the stored record is left alone.
    if (!sdks || !sdks->PlayerInfo || !store) return;
    store->setString(kPlayerDataKey, engine::toJsonText(sdks->PlayerInfo->PlayerInfoSave));
}

} // namespace game
