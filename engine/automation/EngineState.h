#pragma once

namespace engine {

class Automation;
class Engine;
class PreferenceStore;

// The engine's own members of the state JSON: frame, time, wallTime and the open scenes.
void addEngineState(Automation& automation, Engine& engine);
// prefs (every entry) and log (recent lines); added after the game's members.
void addStoreAndLogState(Automation& automation, const PreferenceStore& store);

} // namespace engine
