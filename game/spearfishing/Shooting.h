#pragma once

#include "engine/core/Event.h"

namespace game {

// The player's speargun. While it follows a fish (true) the swimming controller stands
// still; when the follow ends (false) steering resumes from where the camera looks.
class Shooting {
public:
    static inline engine::Event<bool> onPlayerFollow;
};

} // namespace game
