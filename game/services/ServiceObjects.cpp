/*
 * Creates one world object per service and hangs its components on it, so a facade and its
 * provider share an object. The pointers are used only while building; afterwards callers reach a
 * service through its class-wide instance.
 */
#include "game/services/ServiceObjects.h"

#include "engine/core/World.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsSdk.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/AndroidSDK.h"
#include "game/services/FAnalytics.h"
#include "game/services/MediationAds.h"
#include "game/services/PlatformSDKs.h"

namespace game {

void BuildServiceObjects(engine::World& world) {
    // The provider is added before the facade, so it is already on the object when the facade
    // arrives.
    engine::Object* platform = world.create("PlatformSDKs");
    platform->addComponent<AndroidSDK>();
    platform->addComponent<PlatformSDKs>();

    engine::Object* analytics = world.create("FAnalytics");
    analytics->addComponent<AnalyticsProvider>();
    analytics->addComponent<FAnalytics>();

    world.create("LocalizationManager")->addComponent<LocalizationManager>();

    // The ad SDK starts by itself with the application; the provider finds it when enabled.
    world.create("Ads SDK")->addComponent<AdsSdk>();
    engine::Object* ads = world.create("AdsManager");
    ads->addComponent<MediationAds>();
    ads->addComponent<AdsManager>();
}

} // namespace game
