#pragma once

#include "engine/core/Event.h"

namespace game {

// An item button of the equipment shop. Putting an item on or taking it off, here or on the
// diver, raises ReloadParams so the diver's parameters follow what is worn.
class ShopsItemUI {
public:
    // Class-wide: it asks for a recomputation; whichever screen or change raised it, the
    // answer is the same.
    static inline engine::Event<> ReloadParams;
};

} // namespace game
