#pragma once

#include "game/equipment/PassportFiles.h"

namespace game::testing {

// The shipped catalog for a fixture that boots the game, so the diver starts with his kit and
// the lake fills with fish. Listed as a base before the booting fixture, it is set in time.
struct ShippedCatalog {
    ShippedCatalog() { SetContentRoot(DEEPLINE_CONTENT_DIR); }
};

} // namespace game::testing
