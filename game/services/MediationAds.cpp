#include "game/services/MediationAds.h"

#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsSdk.h"

namespace game {

void MediationAds::onEnable() {
    sdk_ = AdsSdk::Instance();
    AdsSdk* sdk = sdk_.get();
    if (!sdk) return;
    const auto failed = [](const std::string& error) { InterstitialFailed.raise(error); };
    subscriptions_.push_back(sdk->onInitializationCompleted.subscribe([this] { OnSdkInitialized(); }));
    subscriptions_.push_back(sdk->onInterstitialReady.subscribe([] { IsInterstitialLoading.raise(true); }));
    subscriptions_.push_back(sdk->onInterstitialLoadFailed.subscribe(failed));
    subscriptions_.push_back(sdk->onInterstitialShowFailed.subscribe(failed));
    subscriptions_.push_back(sdk->onInterstitialOpened.subscribe([] { InterstitialOpened.raise(); }));
    subscriptions_.push_back(sdk->onInterstitialClosed.subscribe([] { InterstitialClosed.raise(); }));
    subscriptions_.push_back(sdk->onRewardedOpened.subscribe([] { RewardedOpened.raise(); }));
    subscriptions_.push_back(sdk->onRewardedRewarded.subscribe([] { RewardedVideoRewarded.raise(); }));
    subscriptions_.push_back(sdk->onRewardedShowFailed.subscribe([](const std::string&) { RewardedFailed.raise(); }));
    // The service must hear of the close too, or it would think the advertisement still up.
    subscriptions_.push_back(sdk->onRewardedClosed.subscribe([] { RewardedClosed.raise(); }));
    subscriptions_.push_back(sdk->onImpressionDataReady.subscribe(LogImpression));
}

void MediationAds::onDisable() { subscriptions_.clear(); }

void MediationAds::onApplicationPause(bool paused) {
    if (AdsSdk* sdk = sdk_.get()) sdk->onApplicationPaused(paused);
}

void MediationAds::OnSdkInitialized() {
    isInit = true;
    if (AdsSdk* sdk = sdk_.get()) sdk->validateIntegration();
    InitializationFinished.raise();
}

void MediationAds::ShowRewarded() {
    if (AdsSdk* sdk = sdk_.get()) sdk->showRewarded();
}

bool MediationAds::isInterstitialReady() const {
    const AdsSdk* sdk = sdk_.get();
    return sdk && sdk->isInterstitialReady();
}

bool MediationAds::isRewardedReady() const {
    const AdsSdk* sdk = sdk_.get();
    return sdk && sdk->isRewardedAvailable();
}

void MediationAds::RequestInterstitial() {
    if (AdsSdk* sdk = sdk_.get()) sdk->loadInterstitial();
}

void MediationAds::RequestRewarded() {
    if (AdsSdk* sdk = sdk_.get()) sdk->loadRewarded();
}

void MediationAds::ShowInterstitial() {
    if (AdsSdk* sdk = sdk_.get()) sdk->showInterstitial();
}

void MediationAds::LogImpression(const AdImpression& impression) {
    AnalyticsSdk::shared().logEvent(AnalyticsEvents::kAdImpression, {
                                                                         {"ad_platform", std::string(kAdPlatform)},
                                                                         {"ad_source", impression.adNetwork},
                                                                         {"ad_unit_name", impression.instanceName},
                                                                         {"ad_format", impression.adUnit},
                                                                         {"currency", std::string(kCurrency)},
                                                                         {"value", impression.revenue},
                                                                     });
}

} // namespace game
