#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/DeviceType.h"

#include <string>

namespace game {

// What a store platform provides: the player's record, the device language and kind, and
// the leaderboard and rating hooks. Results come back through the class-wide events.
class IPlatformSDK : public engine::Component {
public:
    // Class-wide: one platform SDK serves the one player on the device.
    static inline engine::Event<DeviceType> onCurrentDeviceType;
    static inline engine::Event<const std::string&> onPlayersDataRecieved;
    static inline engine::Event<> OnPlatformInited;

    virtual void Init() = 0;
    virtual void SetScoreToLeaderboard(int value) = 0;
    virtual void SavePlayerInfo() = 0;
    virtual void RateGameButton() = 0;
};

} // namespace game
