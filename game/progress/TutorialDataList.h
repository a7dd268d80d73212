#pragma once

#include "game/progress/TutorialData.h"

#include <vector>

namespace game {

// The tasks in the order a new player meets them.
struct TutorialDataList {
    std::vector<TutorialData> TutorialTask;
};

} // namespace game
