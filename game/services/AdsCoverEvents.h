#pragma once

#include "engine/core/Event.h"

namespace game {

// An advertisement covers the game and goes away again: the provider raises Opened when an
// interstitial or a rewarded advertisement opens, and Closed when an interstitial closes, a
// rewarded one pays out or fails. What must not run on behind an advertisement (the
// tournament's clock) listens here rather than to a particular provider. Class-wide: one
// advertisement shows at a time.
struct AdsCoverEvents {
    static inline engine::Event<> Opened;
    static inline engine::Event<> Closed;
};

} // namespace game
