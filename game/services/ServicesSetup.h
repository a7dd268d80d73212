#pragma once

namespace engine {
class Automation;
}

namespace game {

class DebugActions;
struct LaunchOptions;

// Tells the services about the device and the data folder before the first scene is built:
// the device language, where the string tables are and where analytics events are logged.
void ConfigureServices(const LaunchOptions& options);
// State JSON members "record", "platform", "localization", "analytics" and "ads".
void AddServicesState(engine::Automation& automation);
// debug gold|gems|xp N (add, saturating), debug lang CODE (switch the interface language) and
// debug ad rewarded|interstitial (show a loaded advertisement now).
void AddServicesDebugActions(DebugActions& actions);

} // namespace game
