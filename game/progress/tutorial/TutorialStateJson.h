#pragma once

namespace engine {
class Automation;
}

namespace game {

// The state JSON member "tutorial": whether the tutorial started (`isInit`), the loaded tasks
// (`name`, `cnt`, `rewarded`), the task the guide shows (`guide`, null with none) and why no
// tasks loaded (`error`, null when they did).
void AddTutorialState(engine::Automation& automation);

} // namespace game
