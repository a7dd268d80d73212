#pragma once

#include <cstdint>

namespace game {

// The store platforms a build can be made for.
enum class CurrentPlatform : std::int32_t {
    Android = 0,
    Yandex = 1,
    CrazyGame = 2,
    GamePush = 3,
    VK = 4,
    GameDistribution = 5,
    OK = 6,
    RuStore = 7,
    Amazon = 8,
};

} // namespace game
