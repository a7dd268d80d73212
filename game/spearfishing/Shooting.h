#pragma once

#include "engine/core/Event.h"

#include <memory>

namespace game {

struct EquipmentPassport1;

// The player's speargun. Its class-wide events tell the rest of the game about shots and
// catches; while it follows a fish (true) the swimming controller stands still; when the
// follow ends (false) steering resumes from where the camera looks.
class Shooting {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;

    static inline engine::Event<bool> onPlayerFollow;
    // Raised on every catch, before GetFish.
    static inline engine::Event<> onPlayerShoot;
    static inline engine::Event<> StartShooting;
    static inline engine::Event<> StartReloading;
    // The catcher's container, the caught fish's item (already in the pocket), its experience.
    static inline engine::Event<const Item&, const Item&, int> GetFish;
};

} // namespace game
