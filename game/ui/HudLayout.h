#pragma once

#include "engine/core/World.h"

namespace game {

class UIView;

// The authored screens under the view registry: the diving HUD, the menu and the settings.
void BuildGamePlayView(engine::World& world, UIView& registry);
void BuildMenuView(engine::World& world, UIView& registry);
void BuildSettingsView(engine::World& world, UIView& registry);

} // namespace game
