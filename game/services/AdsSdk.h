#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SingletonComponent.h"
#include "game/services/AdCard.h"
#include "game/services/AdFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// How our ad SDK behaves, set from the command line: `Ready` fills every load, `None` never
// has an advertisement, `Fail` loads them but fails every showing.
enum class AdsSdkMode { Ready, None, Fail };
std::optional<AdsSdkMode> AdsSdkModeFromName(std::string_view name);
std::string_view AdsSdkModeName(AdsSdkMode mode);

// One advertisement seen, as the SDK reports it for revenue analytics.
struct AdImpression {
    std::string adNetwork;
    std::string instanceName;
    std::string adUnit;
    double revenue = 0; // US dollars
};

// Our stand-in for an ad mediation SDK: it starts by itself a second after the game does,
// loads an advertisement of each kind on request and shows it as a full-screen card for a
// few seconds of wall clock. While the card is up the game stands still behind it, as when
// a phone's advertisement sends the game to the background. Its callbacks come on the main
// thread, from its own routines or at once from the call that caused them.
class AdsSdk final : public engine::SingletonComponent<AdsSdk> {
public:
    static inline AdsSdkMode mode = AdsSdkMode::Ready;
    static constexpr double kInitializeTime = 1.0;
    static constexpr double kLoadTime = 2.0;
    static constexpr double kShowTime = 5.0;
    static constexpr const char* kAdNetwork = "house";
    static constexpr const char* kInterstitialUnit = "deepline_interstitial";
    static constexpr const char* kRewardedUnit = "deepline_rewarded";
    static constexpr double kInterstitialRevenue = 0.0085;
    static constexpr double kRewardedRevenue = 0.0142;

    engine::Event<> onInitializationCompleted;
    engine::Event<> onInterstitialReady;
    engine::Event<const std::string&> onInterstitialLoadFailed;
    engine::Event<const std::string&> onInterstitialShowFailed;
    engine::Event<> onInterstitialOpened;
    engine::Event<> onInterstitialClosed;
    engine::Event<> onRewardedOpened;
    engine::Event<> onRewardedRewarded;
    engine::Event<const std::string&> onRewardedShowFailed;
    engine::Event<> onRewardedClosed;
    engine::Event<const AdImpression&> onImpressionDataReady;

    void awake() override;
    void start() override;
    void onDestroy() override;

    bool initialized() const { return initialized_; }
    bool isInterstitialReady() const { return slot(AdFormat::Interstitial).loaded; }
    bool isRewardedAvailable() const { return slot(AdFormat::Rewarded).loaded; }
    // A load finishes kLoadTime later; asking while one loads or is loaded changes nothing.
    void loadInterstitial() { Load(AdFormat::Interstitial); }
    void loadRewarded() { Load(AdFormat::Rewarded); }
    void showInterstitial() { Show(AdFormat::Interstitial); }
    void showRewarded() { Show(AdFormat::Rewarded); }
    // Logs whether the integration is sound: which mode runs.
    void validateIntegration() const;
    // The application went to the background or came back: a showing's time stands still
    // meanwhile.
    void onApplicationPaused(bool paused);

    // The advertisement on screen, if any.
    std::optional<AdFormat> showing() const { return showing_; }
    // The close button: the showing ends now, a rewarded one without its reward.
    void CloseEarly() { closeRequested_ = true; }

private:
    struct Slot {
        bool loaded = false;
        engine::RoutineHandle loading;
    };
    Slot& slot(AdFormat format) { return format == AdFormat::Rewarded ? rewarded_ : interstitial_; }
    const Slot& slot(AdFormat format) const { return format == AdFormat::Rewarded ? rewarded_ : interstitial_; }

    void Load(AdFormat format);
    void Show(AdFormat format);
    void ShowFailed(AdFormat format, const std::string& error);
    void HoldGame(bool hold);
    engine::Routine Initialize();
    engine::Routine Loading(AdFormat format);
    engine::Routine Showing(AdFormat format);

    Slot interstitial_;
    Slot rewarded_;
    bool initialized_ = false;
    std::optional<AdFormat> showing_;
    engine::Handle<AdCard> card_;
    bool closeRequested_ = false;
    bool inBackground_ = false;
    bool changingPause_ = false; // our own pause, not the application's
};

} // namespace game
