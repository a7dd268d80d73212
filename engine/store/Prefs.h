#pragma once

namespace engine {

class PreferenceStore;

// The preference store of the running game, set up by the application at start.
// Null in tests that run without one.
PreferenceStore* prefs();
void setPrefs(PreferenceStore* store);

} // namespace engine
