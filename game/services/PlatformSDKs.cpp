#include "game/services/PlatformSDKs.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/RecordTable.h"

#include <string>
#include <utility>

namespace game {

namespace {
// Anything shorter cannot be a record: a new player starts.
constexpr std::size_t kShortestRecord = 5;

// Money and experience never go below zero in play; a stored debt is damage, not progress.
void RaiseNegativeAmounts(game::PlayerInfoSave& save) {
    for (auto [name, amount] : {std::pair{"Gold", &save.Gold}, {"Gems", &save.Gems}, {"Experience", &save.Experience}}) {
        if (*amount >= 0) continue;
        engine::Log::warning(std::string("platform: the stored ") + name + " of " + std::to_string(*amount) +
                             " is below zero; raised to 0");
        *amount = 0;
    }
}

std::string NumberedBackupKey(int number) {
    std::string key = PlatformSDKs::kCorruptRecordKey;
    key.append("_").append(std::to_string(number));
    return key;
}
} // namespace

void PlatformSDKs::awake() {
    if (!claimInstance(true)) return;
    provider = object().getComponent<IPlatformSDK>();
}

void PlatformSDKs::onEnable() {
    if (Instance() != this) return; // a copy about to destroy itself
    deviceTypeSubscription_ = IPlatformSDK::onCurrentDeviceType.subscribe([this](game::DeviceType type) { OnCurrentDeviceType(type); });
    playerDataSubscription_ = IPlatformSDK::onPlayersDataRecieved.subscribe([this](const std::string& text) { OnPlayersDataRecieved(text); });
    platformSubscription_ = IPlatformSDK::OnPlatformInited.subscribe([this] { OnPlatformInited(); });
    dataChangedSubscription_ = game::PlayerInfo::OnDataChanged.subscribe([this] { SavePlayerInfo(); });
}

void PlatformSDKs::onDisable() {
    deviceTypeSubscription_.reset();
    playerDataSubscription_.reset();
    platformSubscription_.reset();
    dataChangedSubscription_.reset();
}

void PlatformSDKs::Init() {
    if (provider) {
        provider->Init();
        return;
    }
    // Without a provider nothing can be read or saved, but the game must still start.
    engine::Log::error("platform: no platform provider; playing with a new player that is not saved");
    OnPlayersDataRecieved({});
}

void PlatformSDKs::SavePlayerInfo() {
    if (provider) provider->SavePlayerInfo();
}

void PlatformSDKs::SetScoreToLeaderboard(int value) {
    if (provider) provider->SetScoreToLeaderboard(value);
}

void PlatformSDKs::RateGameButton() {
    if (provider) provider->RateGameButton();
}

void PlatformSDKs::OnCurrentDeviceType(game::DeviceType type) {
    DeviceType = type;
    OnDeviceType.raise();
}

void PlatformSDKs::OnPlayersDataRecieved(const std::string& text) {
    recordAsLoaded = text;
    PlayerInfo = ReadRecord(text);
    const bool newPlayer = !PlayerInfo;
    if (newPlayer) PlayerInfo = NewPlayer();
    PlayerInfo->onInit();
    PlayerInfo->AddExperience(1);
    if (!PlayerInfo->isNotFirstStart()) {
        // The starting purse goes to a new player only: a saved player who has not yet met
        // the first-shot lesson keeps what they earned or bought.
        if (newPlayer) {
            PlayerInfo->SetGold(5);
            PlayerInfo->SetGems(0);
        }
        isFirstStart.raise();
    }
    isPlayerDataRecieved = true;
    OnDataRecieved.raise();
    game::PlayerInfo::OnMoneyChanged.raise();
}

std::unique_ptr<game::PlayerInfo> PlatformSDKs::ReadRecord(const std::string& text) {
    auto info = std::make_unique<game::PlayerInfo>();
    if (text.size() >= kShortestRecord) {
        const engine::ReadResult read = engine::fromJsonText(text, info->PlayerInfoSave);
        if (read.ok()) {
            RaiseNegativeAmounts(info->PlayerInfoSave);
            return info;
        }
        KeepCorruptRecord(text, read.error);
    }
    return nullptr;
}

std::unique_ptr<game::PlayerInfo> PlatformSDKs::NewPlayer() {
    auto info = std::make_unique<game::PlayerInfo>();
    info->PlayerInfoSave.Gold = 1;
    return info;
}

void PlatformSDKs::KeepCorruptRecord(const std::string& text, const std::string& problem) {
    recordWasCorrupt = true;
    engine::PreferenceStore* store = engine::prefs();
    if (!store) {
        engine::Log::error("platform: the player record is unreadable (" + problem + "); starting a new player");
        return;
    }
    if (store->hasKey(kCorruptRecordKey)) {
        int number = 2;
        while (store->hasKey(NumberedBackupKey(number))) ++number;
        store->setString(NumberedBackupKey(number), store->getString(kCorruptRecordKey));
    }
    // In the store before the new player's record can replace it, so no write ever has one
    // without the other.
    store->setString(kCorruptRecordKey, text);
    engine::Log::error("platform: the player record is unreadable (" + problem + "); kept as " +
                       std::string(kCorruptRecordKey) + ", starting a new player");
}

} // namespace game
