#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace game {

// What the advertisement service needs of an ad provider. The provider turns its SDK's
// callbacks into these events, all raised on the main thread; they are class-wide because the
// game has one provider, on the advertisement service's object.
class IAds : public engine::Component {
public:
    static inline engine::Event<> InterstitialClosed;
    static inline engine::Event<> InterstitialReady;
    static inline engine::Event<> InterstitialOpened;
    static inline engine::Event<> RewardedOpened;
    static inline engine::Event<> RewardedVideoRewarded;
    static inline engine::Event<> RewardedFailed;
    static inline engine::Event<> InitializationFinished;
    static inline engine::Event<> RewardedClosed;
    static inline engine::Event<const std::string&> InterstitialFailed; // the SDK's error text
    static inline engine::Event<bool> IsInterstitialLoading;

    virtual void Init() = 0;
    virtual void ShowRewarded() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual bool isRewardedReady() const = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestRewarded() = 0;
    virtual void ShowInterstitial() = 0;
};

} // namespace game
