#pragma once

namespace engine {
class Automation;
}

namespace game {

class DebugActions;

// The developer tools' operations as `debug` actions, named as the operations, calling the
// same handlers as the panel's buttons.
void AddDebugToolsActions(DebugActions& actions);
// The state member `debug`: the switches, the material button's text, the wipe's count, and
// whether this build has the panel.
void AddDebugToolsState(engine::Automation& automation);

} // namespace game
