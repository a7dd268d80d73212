#pragma once

#include "game/sound/SoundsTitles.h"

#include <map>
#include <string>

namespace game {

// Which clip each title plays. The titles with no clip (getHit, attack) are not in it.
struct SoundList {
    static const std::map<SoundsTitles, std::string> SoundTitles;
};

} // namespace game
