#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// Watches the main camera's height against the water level and announces each crossing of
// the surface: the game manager's flag and the oxygen model follow it.
class ChangePlayerView final : public engine::Component {
public:
    // true: the view went above the water; false: below. Once per crossing. Class-wide: only
    // the player's camera crosses the surface this way.
    static inline engine::Event<bool> isUpperWater;

    bool isUpperWaterVal = false;
    bool isInit = false;

    // At level start; the lake number does not change anything.
    void onStart(int levelNum);
    void UpperWater(bool) {}

    void update() override;
};

} // namespace game
