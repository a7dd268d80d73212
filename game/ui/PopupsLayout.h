#pragma once

#include "engine/core/World.h"

namespace game {

class PopupManager;

// The authored popup components under the manager, in registration order: the message box
// comes before the dialog toast, so it is the one that serves Simple.
void BuildPopups(engine::World& world, PopupManager& manager);

} // namespace game
