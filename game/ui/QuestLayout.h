#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The quest screen under the view registry's object, with its row template.
void BuildQuestView(engine::World& world, engine::Object& registry);
// The guide strip's contents on the HUD's task line, which a tap turns into the quest screen.
void BuildQuestStrip(engine::World& world, engine::ui::RectTransform& line);

} // namespace game
