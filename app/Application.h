#pragma once

#include "app/Options.h"

namespace app {

// Sets up the data directory, store, engine, platform and game, then runs the frame loop
// until the script ends, the frame limit is reached or the game quits. Returns the exit code.
int runApplication(const Options& options);

} // namespace app
