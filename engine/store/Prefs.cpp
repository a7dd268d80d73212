/*
 * Holds one process-wide store pointer, borrowed from the caller and null until set.
 */
#include "engine/store/Prefs.h"

namespace engine {

namespace {
PreferenceStore* currentStore = nullptr;
}

PreferenceStore* prefs() { return currentStore; }
void setPrefs(PreferenceStore* store) { currentStore = store; }

} // namespace engine
