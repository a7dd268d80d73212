#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// The state JSON member "soundManager": the current track with its fade, the tracks fading
// out, every sound entry, the loading slot and the four player settings; null with no manager.
nlohmann::ordered_json SoundManagerState();

} // namespace game
