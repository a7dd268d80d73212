#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace game {

class DebugTargets;

// Developer switches for measuring what the lake costs a frame: the fish, the rival divers,
// the foliage, the floor's material, the player, the floor tiles, the ambient effects and the
// water; and the wipe of every saved entry. Only the developer panel and scripts call them.
class DebugPerfomance final : public engine::Component {
public:
    bool isFish = false;
    bool isDivers = false;
    bool isTrees = false;
    // Shared by the player, effects and water switches.
    bool isPlayer = false;
    // The floor material applied next, 0 to 3.
    int material = 0;
    // The text of the material button: the name of the material applied last.
    std::string materialBtn = "Material";
    // The wipe gesture: taps so far, and when the window that began with the first one ends.
    int count = 0;
    double timer = 0;

    // How long after the first tap the sixth still wipes.
    static constexpr double kWipeWindowSeconds = 2.0;
    static constexpr int kTapsToWipe = 6;
    // The tapping starts over after this many.
    static constexpr int kMaxTaps = 8;

    std::shared_ptr<DebugTargets> targets;

    void DisableFish();
    void DisableFishers();
    void DisableTrees();
    void ChangeMaterials();
    void DisablePlayer();
    void DisableTerrains();
    void DisableEffects();
    void DisableWater();
    // One tap of the wipe: the sixth within two seconds of the first deletes every saved
    // entry, writes the empty store and quits.
    void ResetData();

private:
    void Wipe();
};

} // namespace game
