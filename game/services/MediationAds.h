#pragma once

#include "engine/core/Handle.h"
#include "game/services/AdsSdk.h"
#include "game/services/IAds.h"


namespace game {

// The ad provider over our mediation SDK: each operation is one SDK call, and the SDK's
// callbacks become the provider interface's events. The SDK starts by itself, so Init has
// nothing to do.
class MediationAds final : public IAds {
public:
    static constexpr const char* kAdPlatform = "house";
    static constexpr const char* kCurrency = "USD";

    bool isInit = false;

    void awake() override;
    void onApplicationPause(bool paused) override;

    void Init() override {}
    void ShowRewarded() override;
    bool isInterstitialReady() const override;
    bool isRewardedReady() const override;
    void RequestInterstitial() override;
    void RequestRewarded() override;
    void ShowInterstitial() override;

    // "ad_impression" with its six parameters, straight to the analytics SDK.
    static void LogImpression(const AdImpression& impression);

private:
    void OnSdkInitialized();

    engine::Handle<AdsSdk> sdk_;
};

} // namespace game
