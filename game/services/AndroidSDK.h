#pragma once

#include "game/localization/Languages.h"
#include "game/services/IPlatformSDK.h"

#include <string>
#include <string_view>

namespace game {

// The phone provider: the record lives in the preference store under "PLAYER_DATA", put
// there on every save; the store's writer brings it to disk at the end of the frame.
class AndroidSDK final : public IPlatformSDK {
public:
    static constexpr const char* kPlayerDataKey = "PLAYER_DATA";

    // The device's language as a locale text; set by the game from the command line or
    // the process locale.
    static inline std::string systemLanguage;

    bool isPlayerDataRecieved = false;

    void Init() override;
    void SetScoreToLeaderboard(int /*value*/) override {}
    void SavePlayerInfo() override;
    void RateGameButton() override {}

    void GetLanguage(std::string_view language);
    void GetPlatformDevice(std::string_view deviceType);
    void GetPlayerInfo();
};

} // namespace game
