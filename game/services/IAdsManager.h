#pragma once

#include <functional>
#include <string_view>

namespace game {

// What gameplay asks of the advertisement service. The service registers itself as
// `instance` while it runs; with none registered nothing is ever ready, and callers go on
// as if the player had declined the advertisement.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    virtual bool isRewardedReady() const = 0;
    // `onRewarded` runs when the player has watched the advertisement to the end;
    // `onNotRewarded`, when given, runs instead when that showing ends without its reward (none
    // was ready, it failed to show, or the player closed it early). At most one of them runs.
    virtual void ShowRewarded(std::function<void()> onRewarded, std::function<void()> onNotRewarded = {}) = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void ShowInterstitial(std::string_view callerClassName, bool showWaiter) = 0;

    static inline IAdsManager* instance = nullptr;
};

} // namespace game
