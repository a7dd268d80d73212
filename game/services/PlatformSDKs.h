#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SingletonComponent.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/CurrentPlatform.h"
#include "game/services/DeviceType.h"
#include "game/services/IPlatformSDK.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// The game-wide facade over the store platform: it owns the player's record facade, reads
// it at start through its provider and has it saved on every change.
class PlatformSDKs final : public engine::SingletonComponent<PlatformSDKs> {
public:
    // An unreadable record is kept under this key (an earlier one under "..._2", "..._3").
    static constexpr const char* kCorruptRecordKey = "PLAYER_DATA_corrupt";

    engine::Handle<IPlatformSDK> provider;
    static inline game::CurrentPlatform CurrentPlatform = game::CurrentPlatform::RuStore;
    // Platforms whose builds show no advertisements.
    static inline std::vector<game::CurrentPlatform> noAds{game::CurrentPlatform::Amazon};
    game::DeviceType DeviceType = game::DeviceType::Mobile;
    bool isPlayerDataRecieved = false;
    std::unique_ptr<game::PlayerInfo> PlayerInfo;
    // The stored record could not be read and a new player started; the popup queue tells
    // the player once and clears it.
    bool recordWasCorrupt = false;
    // The record's text as the store held it at start, before this run saved anything: the
    // byte-exact original for whoever must keep it beside a repair.
    std::string recordAsLoaded;

    static inline engine::Event<> OnDeviceType;
    static inline engine::Event<> OnDataRecieved;
    static inline engine::Event<> isFirstStart;
    static inline bool isInited = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void Init();
    void SavePlayerInfo();
    void SetScoreToLeaderboard(int value);
    void RateGameButton();

    void OnPlayersDataRecieved(const std::string& text);
    void OnCurrentDeviceType(game::DeviceType type);
    void OnPlatformInited() { isInited = true; }

private:
    // The record facade over the stored text; null when there is none or it cannot be read.
    std::unique_ptr<game::PlayerInfo> ReadRecord(const std::string& text);
    static std::unique_ptr<game::PlayerInfo> NewPlayer();
    void KeepCorruptRecord(const std::string& text, const std::string& problem);

    engine::Subscription deviceTypeSubscription_;
    engine::Subscription playerDataSubscription_;
    engine::Subscription platformSubscription_;
    engine::Subscription dataChangedSubscription_;
};

} // namespace game
