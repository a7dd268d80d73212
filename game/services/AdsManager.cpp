/*
 * Carries requests for advertisements from the game to the IAds provider on the same object, and
 * turns the provider's events back into state changes and reward callbacks. awake() claims the
 * instance and subscribes, onStart() starts the provider, and GetNoAdsDate() decides whether
 * interstitials are allowed once the player's data is there. isAdsShowing refuses a second showing
 * of either format, while showing_ keeps the last format shown, so an event of one format cannot
 * end a showing of the other. Delayed routines ask for new loads, and their handles keep a second
 * wait from starting beside the first.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"
#include "game/services/ServiceNotice.h"
#include "game/sound/SoundManager.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {
// The counter goes up even when there is no FAnalytics instance to log the event.
void CountShowing(const char* event, const char* counter) {
    const std::int32_t count = FAnalytics::IncreaseCounter(counter);
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->LogEvent(event, AnalyticsEvents::kCount, count, false);
}
} // namespace

void AdsManager::awake() {
    if (instance && instance != this) {
        // A duplicate leaves before it subscribes, so it handles none of the provider's events.
        engine().world().destroy(&object());
        return;
    }
    instance = this;
    IAdsManager::instance = this;
    engine().world().markPersistent(&object());
    provider = object().getComponent<IAds>();
    listenWhileEnabled(IAds::InitializationFinished, [this] { InitializationFinished(); });
    listenWhileEnabled(IAds::IsInterstitialLoading, [this](bool loading) { IsInterstitialLoading = loading; });
    listenWhileEnabled(IAds::InterstitialReady, [this] { IsInterstitialLoading = InterstitialFailedToLoad = false; });
    listenWhileEnabled(IAds::InterstitialClosed, [this] { OnInterstitialClosed(); });
    listenWhileEnabled(IAds::InterstitialFailed, [this](const std::string& error) { OnInterstitialFailed(error); });
    listenWhileEnabled(IAds::RewardedVideoRewarded, [this] { OnRewarded(); });
    listenWhileEnabled(IAds::RewardedFailed, [this] { OnRewardedFailed(); });
    listenWhileEnabled(IAds::RewardedClosed, [this] { OnRewardedClosed(); });
    listenWhileEnabled(PlatformSDKs::OnDataRecieved, [this] { OnDataRecieved(); });
}

void AdsManager::onDestroy() { Unregister(); }

AdsManager::~AdsManager() { Unregister(); }

// Both onDestroy() and the destructor come here. The first call clears instance, so the second
// returns at once, and a duplicate does not clear the pointer of the real service.
void AdsManager::Unregister() {
    if (instance != this) return;
    instance = nullptr;
    if (IAdsManager::instance == this) IAdsManager::instance = nullptr;
}


void AdsManager::onStart() {
    if (instance != this) return;
    if (!provider) {
        engine::Log::warning("ads: no ad provider; the game runs without advertisements");
        return;
    }
    provider->Init();
    isAdsShowing = false;
    // canShowAd stays as the player's data left it: false until the data has arrived.
    startRoutine(InitializeDelay());
}

// Fallback for a provider that has not reported within kInitializeDelay; if it has, isInit is
// already true and nothing more happens.
engine::Routine AdsManager::InitializeDelay() {
    co_await engine::real_seconds(kInitializeDelay);
    if (!isInit) InitializationFinished();
}

void AdsManager::InitializationFinished() {
    Debug("initialised");
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->LogEvent(AnalyticsEvents::kAdsInit, AnalyticsEvents::kValue, 1, false);
    RequestInterstitial();
    if (!isRewardedReady()) StartRequestRewardedWithDelay();
    isInit = true;
}

void AdsManager::OnDataRecieved() {
    GetNoAdsDate();
    RequestInterstitial();
    if (!isRewardedReady()) StartRequestRewardedWithDelay();
}

void AdsManager::GetNoAdsDate() {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    // Seconds become nanoseconds here. Without player info noAdsDate keeps its value.
    if (platform && platform->PlayerInfo) noAdsDate = platform->PlayerInfo->NoAdsDateTime() * engine::Clock::kNanosPerSecond;
    const auto& noAds = PlatformSDKs::noAds;
    if (std::find(noAds.begin(), noAds.end(), PlatformSDKs::CurrentPlatform) != noAds.end()) noAdsDate = NowPlus(kNoAdsMarginSeconds);
    // Interstitials stop only while the date is at least a day ahead: two days ahead gives false,
    // twelve hours ahead gives true.
    canShowAd = noAdsDate < NowPlus(kNoAdsMarginSeconds);
    // The interval counts from the arrival of the data: with time0 at 120 the first interstitial
    // waits 121 seconds.
    AdsLastShowTime = NowPlus(kCloseDelaySeconds);
    isGetGlobalAds = true;
    time0 = adsIntervalTime;
    Debug(canShowAd ? "interstitials allowed" : "ad-free: no interstitials");
}

double AdsManager::NextInterstitialIn() const {
    // AdsLastShowTime may lie in the future, which makes elapsed negative and lengthens the wait.
    // Right after a showing starts elapsed is -20, so 120 - (-20) gives 140 seconds.
    const double elapsed = engine::Clock::toSeconds(Now() - AdsLastShowTime);
    return std::max(0.0, static_cast<double>(time0) - elapsed);
}

// More than a query: when the interval and canShowAd would let an interstitial through but none is
// loaded, it asks for a load so that a later call can succeed. The interval comes first, so
// nothing is requested here while it runs.
bool AdsManager::isInterstitialReady() const {
    if (NextInterstitialIn() > 0) return false;
    if (!canShowAd) return false;
    if (!provider || !provider->isInterstitialReady()) {
        RequestInterstitial();
        return false;
    }
    return true;
}

void AdsManager::RequestInterstitial() const {
    if (IAds* ads = provider.get(); ads && !ads->isInterstitialReady()) ads->RequestInterstitial();
}

// Checks neither the interval nor canShowAd; a caller that must respect them asks
// isInterstitialReady() first.
void AdsManager::ShowInterstitial(std::string_view /*callerClassName*/, bool /*showWaiter*/) {
    if (isAdsShowing) return Debug("an advertisement is up; the interstitial is not shown");
    StopSound();
    IAds* ads = provider.get();
    if (!ads || !ads->isInterstitialReady()) return Debug("no interstitial loaded");
    // The state is set before the provider is called, so a failure raised from inside
    // ShowInterstitial() finds isAdsShowing set and can clear it.
    AdsLastShowTime = NowPlus(kShowDelaySeconds);
    showing_ = AdFormat::Interstitial;
    isAdsShowing = true;
    ads->ShowInterstitial();
    CountShowing(AnalyticsEvents::kShowInterstitial, AnalyticsEvents::kInterstitialCounter);
    IsInterstitialLoading = false;
    time0 = adsIntervalTime;
}

void AdsManager::OnInterstitialClosed() {
    OnAdsClosed.raise();
    AdsLastShowTime = NowPlus(kCloseDelaySeconds);
    if (showing_ == AdFormat::Interstitial) isAdsShowing = false;
}

void AdsManager::OnInterstitialFailed(const std::string& error) {
    Debug("interstitial failed: " + error);
    InterstitialFailedToLoad = true;
    // A load failing while a rewarded advertisement is up must not end that showing.
    if (showing_ == AdFormat::Interstitial) isAdsShowing = false;
    // A failure that comes during the wait joins the retry already under way.
    if (interstitialRetry_.running()) return;
    interstitialRetry_ = startRoutine(RequestInterstitialWithDelay());
}

engine::Routine AdsManager::RequestInterstitialWithDelay() {
    co_await engine::real_seconds(kInterstitialRetryDelay);
    InterstitialFailedToLoad = false;
    RequestInterstitial();
}

bool AdsManager::isRewardedReady() const { return provider && provider->isRewardedReady(); }

void AdsManager::ShowRewarded(std::function<void()> onRewarded, std::function<void()> onNotRewarded) {
    // A second tap while one is up must not show, count or pay again.
    if (isAdsShowing) return Debug("an advertisement is up; the rewarded advertisement is not shown");
    StopSound();
    IAds* ads = provider.get();
    if (ads && ads->isRewardedReady()) {
        // Stored before ShowRewarded() is called, so a failure raised inside that call still finds
        // the callbacks and runs onNotRewarded.
        reward_ = PendingReward{std::move(onRewarded), std::move(onNotRewarded)};
        AdsLastShowTime = NowPlus(kShowDelaySeconds);
        showing_ = AdFormat::Rewarded;
        isAdsShowing = true;
        ads->ShowRewarded();
        CountShowing(AnalyticsEvents::kRewardedShow, AnalyticsEvents::kRewardedShow);
        StartRequestRewardedWithDelay();
        return;
    }
    // The callbacks were not moved out on this path, so onNotRewarded can still run below.
    ServiceNotice::Posted.raise({"No Ads", "Ad is not ready", "Close"});
    if (ads) ads->RequestRewarded();
    if (onNotRewarded) onNotRewarded();
}

void AdsManager::OnRewarded() {
    // Taken out first: the reward is paid once, and only to the showing that earned it.
    auto earned = std::exchange(reward_, std::nullopt);
    if (earned && earned->onRewarded) earned->onRewarded();
}

void AdsManager::OnRewardedFailed() {
    Debug("rewarded advertisement failed to show");
    EndRewardedShowing();
    StartRequestRewardedWithDelay();
}

void AdsManager::OnRewardedClosed() {
    OnAdsClosed.raise();
    EndRewardedShowing();
}

// Failure and close both end here. After a paid reward OnRewarded() has already emptied reward_,
// so the close that follows does not run onNotRewarded.
void AdsManager::EndRewardedShowing() {
    if (showing_ == AdFormat::Rewarded) isAdsShowing = false;
    // Emptied before the callback runs, so a callback that starts another rewarded showing keeps
    // the reward it has just stored.
    auto unpaid = std::exchange(reward_, std::nullopt);
    if (unpaid && unpaid->onNotRewarded) unpaid->onNotRewarded();
}

// Initialisation, the player's data, a showing and a failure can each ask within the same 20
// seconds; they share one request.
void AdsManager::StartRequestRewardedWithDelay() {
    if (!rewardedRequest_.running()) rewardedRequest_ = startRoutine(RequestRewardedWithDelay());
}

engine::Routine AdsManager::RequestRewardedWithDelay() {
    co_await engine::real_seconds(kRewardedRequestDelay);
    if (IAds* ads = provider.get()) ads->RequestRewarded();
}

void AdsManager::StopSound() const {
    SoundManager::StopMusic();
    SoundManager::StopAllPausableSounds();
}

std::int64_t AdsManager::Now() const { return engine().wallClock().nowUnixNanos(); }
std::int64_t AdsManager::NowPlus(double seconds) const { return Now() + engine::Clock::toNanos(seconds); }

void AdsManager::Debug(std::string_view line) const {
    if (debugMode) engine::Log::debug("ads: " + std::string(line));
}

} // namespace game
