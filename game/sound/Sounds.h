#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks an object whose children carry a scene's sound sources.
class Sounds final : public engine::Component {};

} // namespace game
