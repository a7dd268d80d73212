#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/services/AdFormat.h"
#include "game/services/IAds.h"
#include "game/services/IAdsManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace game {

// The game-wide advertisement service every screen calls. It paces interstitials by an
// interval and the player's ad-free date, shows rewarded advertisements and pays each
// reward once to the showing that earned it, retries failed loads and counts showings.
// Pacing reads the wall clock, so it holds across level loads and pauses; nothing of it is
// saved but the two show counters.
class AdsManager final : public engine::Component, public IAdsManager {
public:
    static constexpr double kInitializeDelay = 5.0;
    static constexpr double kInterstitialRetryDelay = 10.0;
    static constexpr double kRewardedRequestDelay = 20.0;
    static constexpr double kShowDelaySeconds = 20.0;   // a showing starts the interval this far ahead
    static constexpr double kCloseDelaySeconds = 1.0;   // and so does a closed interstitial
    static constexpr double kNoAdsMarginSeconds = 86400.0; // an ad-free moment a day ahead stops interstitials

    static inline AdsManager* instance = nullptr;
    engine::Handle<IAds> provider;
    // Class-wide: the game has one advertisement service.
    static inline engine::Event<> OnAdsClosed;
    float time0 = 0;
    float adsIntervalTime = 120;
    std::int64_t noAdsDate = 0;       // unix nanoseconds
    std::int64_t AdsLastShowTime = 0; // unix nanoseconds of the wall clock
    bool IsInterstitialLoading = false;
    bool InterstitialFailedToLoad = false;
    bool debugMode = false;
    bool isInit = false;
    bool isGetGlobalAds = false;
    bool isAdsShowing = false;
    bool canShowAd = false;

    void awake() override;
    void start() override { onStart(); }
    void onDestroy() override;
    // The engine's tear-down frees components without onDestroy: the service must not outlive it.
    ~AdsManager() override;

    void onStart();
    void InitializationFinished();
    void GetNoAdsDate();

    bool isInterstitialReady() const override;
    void ShowInterstitial(std::string_view callerClassName, bool showWaiter) override;
    bool isRewardedReady() const override;
    void ShowRewarded(std::function<void()> onRewarded, std::function<void()> onNotRewarded = {}) override;
    void RequestInterstitial() const;
    void StopSound() const;

    // The advertisement this service has on screen, if any.
    std::optional<AdFormat> showing() const { return isAdsShowing ? showing_ : std::nullopt; }
    // Seconds until the pacing lets an interstitial through (0 when it would).
    double NextInterstitialIn() const;

private:
    void Unregister();
    // The reward of the one rewarded showing under way; each callback runs at most once.
    struct PendingReward {
        std::function<void()> onRewarded;
        std::function<void()> onNotRewarded;
    };

    std::int64_t Now() const;
    std::int64_t NowPlus(double seconds) const;
    void OnDataRecieved();
    void OnInterstitialClosed();
    void OnInterstitialFailed(const std::string& error);
    void OnRewarded();
    void OnRewardedFailed();
    void OnRewardedClosed();
    void EndRewardedShowing();
    void StartRequestRewardedWithDelay();
    void Debug(std::string_view line) const;
    engine::Routine InitializeDelay();
    engine::Routine RequestInterstitialWithDelay();
    engine::Routine RequestRewardedWithDelay();

    std::optional<AdFormat> showing_;
    std::optional<PendingReward> reward_;
    engine::RoutineHandle interstitialRetry_;
    engine::RoutineHandle rewardedRequest_;
};

} // namespace game
