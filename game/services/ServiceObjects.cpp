#include "game/services/ServiceObjects.h"

#include "engine/core/World.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/AndroidSDK.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"

namespace game {

void BuildServiceObjects(engine::World& world) {
    engine::Object* platform = world.create("PlatformSDKs");
    platform->addComponent<AndroidSDK>();
    platform->addComponent<PlatformSDKs>();

    engine::Object* analytics = world.create("FAnalytics");
    analytics->addComponent<AnalyticsProvider>();
    analytics->addComponent<FAnalytics>();

    world.create("LocalizationManager")->addComponent<LocalizationManager>();
}

} // namespace game
