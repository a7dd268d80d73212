#pragma once

#include "engine/core/Event.h"

#include <string>

namespace game {

// Something a game-wide service has to tell the player, as string-table keys. The popup queue
// shows each one posted as a simple popup whose one button closes it.
struct ServiceNotice {
    std::string titleKey;
    std::string bodyKey;
    std::string buttonKey;

    // Class-wide: whichever service posts, the one popup queue shows it.
    static inline engine::Event<const ServiceNotice&> Posted;
};

} // namespace game
