/*
 * Plays the part of an ad SDK with timed routines. Load() fills a format's slot after kLoadTime;
 * Show() uses the slot up and starts Showing(), which puts up the card, holds the game, counts the
 * time on screen and raises the events. showing_ is set from Show() until the card is gone, and
 * lets one advertisement run at a time. The static mode decides whether loads are filled and
 * showings succeed.
 */
#include "game/services/AdsSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

std::optional<AdsSdkMode> AdsSdkModeFromName(std::string_view name) {
    // A new mode must be added to this list as well, or its name gives nullopt like an unknown
    // one.
    for (AdsSdkMode mode : {AdsSdkMode::Ready, AdsSdkMode::None, AdsSdkMode::Fail}) {
        if (AdsSdkModeName(mode) == name) return mode;
    }
    return std::nullopt;
}

std::string_view AdsSdkModeName(AdsSdkMode mode) {
    switch (mode) {
    case AdsSdkMode::Ready: return "ready";
    case AdsSdkMode::None: return "none";
    case AdsSdkMode::Fail: return "fail";
    }
    return "ready";
}

void AdsSdk::awake() { claimInstance(true); }

void AdsSdk::start() {
    if (Instance() == this) startRoutine(Initialize());
}

// The card sits on its own canvas that survives level loads, and the game is paused behind it, so
// both must be undone here if a showing is cut short.
void AdsSdk::onDestroy() {
    if (card_) card_->Hide();
    if (showing_) HoldGame(false);
}

void AdsSdk::validateIntegration() const {
    engine::Log::debug("ads: integration checked, the house SDK runs in mode " + std::string(AdsSdkModeName(mode)));
}

void AdsSdk::onApplicationPaused(bool paused) {
    // A call made while HoldGame() runs is our own pause. Taken for the background, it would stop
    // the showing's time and the card would not run out.
    if (!changingPause_) inBackground_ = paused;
}

void AdsSdk::Load(AdFormat format) {
    // With no fill a rewarded advertisement simply never becomes available.
    if (mode == AdsSdkMode::None && format == AdFormat::Rewarded) return;
    Slot& wanted = slot(format);
    if (wanted.loaded || wanted.loading.running()) return;
    wanted.loading = startRoutine(Loading(format));
}

void AdsSdk::Show(AdFormat format) {
    if (showing_) return ShowFailed(format, "another advertisement is showing");
    Slot& wanted = slot(format);
    if (!wanted.loaded) return ShowFailed(format, "no advertisement is loaded");
    wanted.loaded = false; // used up, even by a showing that fails
    if (mode == AdsSdkMode::Fail) return ShowFailed(format, "the advertisement could not be shown");
    showing_ = format;
    startRoutine(Showing(format));
}

void AdsSdk::ShowFailed(AdFormat format, const std::string& error) {
    if (format == AdFormat::Rewarded) onRewardedShowFailed.raise(error);
    else onInterstitialShowFailed.raise(error);
}

void AdsSdk::HoldGame(bool hold) {
    changingPause_ = true;
    engine().setApplicationPaused(hold);
    changingPause_ = false;
}

engine::Routine AdsSdk::Initialize() {
    co_await engine::real_seconds(kInitializeTime);
    initialized_ = true;
    onInitializationCompleted.raise();
}

engine::Routine AdsSdk::Loading(AdFormat format) {
    co_await engine::real_seconds(kLoadTime);
    if (mode == AdsSdkMode::None) {
        onInterstitialLoadFailed.raise("no fill");
        co_return;
    }
    // A filled rewarded slot raises no event; it is found by asking isRewardedAvailable().
    slot(format).loaded = true;
    if (format == AdFormat::Interstitial) onInterstitialReady.raise();
}

engine::Routine AdsSdk::Showing(AdFormat format) {
    const bool rewarded = format == AdFormat::Rewarded;
    closeRequested_ = false;
    // The card's callback may outlast this component, so it holds a handle and checks it.
    engine::Handle<AdsSdk> self = this;
    card_ = AdCard::Show(engine().world(), format, [self] {
        if (self) self->CloseEarly();
    });
    HoldGame(true);
    (rewarded ? onRewardedOpened : onInterstitialOpened).raise();
    onImpressionDataReady.raise({kAdNetwork, rewarded ? kRewardedUnit : kInterstitialUnit, std::string(AdFormatName(format)),
                                 rewarded ? kRewardedRevenue : kInterstitialRevenue});

    // Wall-clock time on screen; it stands still while the application is in the background.
    const std::int64_t showNanos = engine::Clock::toNanos(kShowTime);
    std::int64_t shown = 0;
    std::int64_t last = engine().clock().unscaledNanos();
    while (shown < showNanos && !closeRequested_) {
        co_await engine::next_frame();
        const std::int64_t now = engine().clock().unscaledNanos();
        if (!inBackground_) shown += now - last;
        // Moves on even in the background, so time spent there is not added later: after 2 seconds
        // shown and 30 away, 3 of the 5 are still to run.
        last = now;
        HoldGame(true); // the platform may have resumed the game when the window came back
        if (card_) card_->SetProgress(static_cast<float>(static_cast<double>(shown) / static_cast<double>(showNanos)));
    }
    const bool watched = !closeRequested_;
    if (card_) card_->Hide();
    card_.reset();
    // Cleared before the events below, so a listener that calls Show() at once is not refused.
    showing_.reset();
    HoldGame(false);
    // The reward comes before the close, because AdsManager treats a close with the reward still
    // pending as unpaid.
    if (rewarded && watched) onRewardedRewarded.raise();
    (rewarded ? onRewardedClosed : onInterstitialClosed).raise();
}

} // namespace game
