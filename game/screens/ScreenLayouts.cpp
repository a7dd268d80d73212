/*
 * Builds every economy screen and the HUD money counters under the one registry object, running
 * the builders one after another in a fixed order.
 */
#include "game/screens/ScreenLayouts.h"

namespace game {

void BuildScreens(engine::World& world, engine::Object& registry) {
    BuildFishPocketView(world, registry);
    BuildFishInfoView(world, registry);
    BuildShopView(world, registry);
    BuildUpgradeView(world, registry);
    BuildLakesView(world, registry);
    BuildVictoryView(world, registry);
    BuildLuckySpinView(world, registry);
    BuildInAppShopView(world, registry);
    BuildHudMoney(world, registry);
}

} // namespace game
