#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

// The economy screens under the view registry's object: fish pocket, fish guide, equipment
// shop, upgrade panel, lakes, victory, lucky spin and gem shop; and the HUD's money counters
// and rewarded banner.
void BuildFishPocketView(engine::World& world, engine::Object& registry);
void BuildFishInfoView(engine::World& world, engine::Object& registry);
void BuildShopView(engine::World& world, engine::Object& registry);
void BuildUpgradeView(engine::World& world, engine::Object& registry);
void BuildLakesView(engine::World& world, engine::Object& registry);
void BuildVictoryView(engine::World& world, engine::Object& registry);
void BuildLuckySpinView(engine::World& world, engine::Object& registry);
void BuildInAppShopView(engine::World& world, engine::Object& registry);
void BuildHudMoney(engine::World& world, engine::Object& registry);
void BuildScreens(engine::World& world, engine::Object& registry);

} // namespace game
