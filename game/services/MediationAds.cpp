/*
 * Translates the mediation SDK's callbacks into the class-wide events of IAds, and forwards ad
 * requests the other way as single SDK calls. The SDK is looked up once, in awake, so it has to
 * exist by then: otherwise no callback is heard and the requests do nothing. Openings and closings
 * of both ad kinds also raise AdsCoverEvents, and impression data goes to the analytics SDK.
 */
#include "game/services/MediationAds.h"

#include "game/services/AdsCoverEvents.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsSdk.h"

namespace game {

void MediationAds::awake() {
    sdk_ = AdsSdk::Instance();
    AdsSdk* sdk = sdk_.get();
    if (!sdk) return;
    // Load and show failures share this handler, so listeners to InterstitialFailed have just the
    // error text to tell the two apart.
    const auto failed = [](const std::string& error) { InterstitialFailed.raise(error); };
    listenWhileEnabled(sdk->onInitializationCompleted, [this] { OnSdkInitialized(); });
    // Raised with true when the SDK reports an interstitial ready; this class does not raise it
    // with false.
    listenWhileEnabled(sdk->onInterstitialReady, [] { IsInterstitialLoading.raise(true); });
    listenWhileEnabled(sdk->onInterstitialLoadFailed, failed);
    listenWhileEnabled(sdk->onInterstitialShowFailed, failed);
    // What must stand still behind an advertisement (the tournament's clock) hears of the cover
    // from here, whichever kind covers the game.
    listenWhileEnabled(sdk->onInterstitialOpened, [] {
        // The cover opens before the ad's own event and closes after it, so handlers of
        // InterstitialOpened and InterstitialClosed both run between the two cover events.
        AdsCoverEvents::Opened.raise();
        InterstitialOpened.raise();
    });
    listenWhileEnabled(sdk->onInterstitialClosed, [] {
        InterstitialClosed.raise();
        AdsCoverEvents::Closed.raise();
    });
    listenWhileEnabled(sdk->onRewardedOpened, [] {
        AdsCoverEvents::Opened.raise();
        RewardedOpened.raise();
    });
    listenWhileEnabled(sdk->onRewardedRewarded, [] { RewardedVideoRewarded.raise(); });
    // RewardedFailed carries no argument, so the error text ends here.
    listenWhileEnabled(sdk->onRewardedShowFailed, [](const std::string&) { RewardedFailed.raise(); });
    // The service must hear of the close too, or it would think the advertisement still up.
    listenWhileEnabled(sdk->onRewardedClosed, [] {
        RewardedClosed.raise();
        AdsCoverEvents::Closed.raise();
    });
    listenWhileEnabled(sdk->onImpressionDataReady, LogImpression);
}

void MediationAds::onApplicationPause(bool paused) {
    if (AdsSdk* sdk = sdk_.get()) sdk->onApplicationPaused(paused);
}

void MediationAds::OnSdkInitialized() {
    // Set before the event, so a listener to InitializationFinished already finds isInit true.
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
    // Goes past FAnalytics, so there is no queue and no first-time marker: an impression reported
    // while collection is off is dropped by logEvent.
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
