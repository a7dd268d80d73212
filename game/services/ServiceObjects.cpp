#include "game/services/ServiceObjects.h"

#include "engine/core/World.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/AndroidSDK.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"

namespace game {

void BuildServiceObjects(engine::World& world) {
    // First, so that everything built after it can play sounds from its start.
    world.create(SoundManager::kObjectName)->addComponent<SoundManager>();

    engine::Object* platform = world.create("PlatformSDKs");
    platform->addComponent<AndroidSDK>();
    platform->addComponent<PlatformSDKs>();

    engine::Object* analytics = world.create("FAnalytics");
    analytics->addComponent<AnalyticsProvider>();
    analytics->addComponent<FAnalytics>();

    world.create("LocalizationManager")->addComponent<LocalizationManager>();
}

} // namespace game
