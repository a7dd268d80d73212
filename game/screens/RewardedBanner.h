#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

// A banner that slides onto the diving screen now and then and offers gold for watching a
// rewarded advertisement. Times are the game clock's seconds since start.
class RewardedBanner final : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> rectTransform;
    engine::Handle<engine::Object> btnRewarded; // carries the banner's button
    engine::Handle<engine::ui::Text> moneyCount;
    float fadeTime = 1.0f;
    float initPos = -500.0f;
    float startPos = 0.0f;
    double lastRewardedShow = 0.0;      // the moment of the next appearance
    double deltaRewardedShowTime = 45.0; // from one appearance to the next
    double rewardedShowTime = 15.0;      // how long it stays out
    bool isRewardedShow = false;
    int rewardedCnt = 0;

    static constexpr double kIntervalAfterTimeout = 25.0;
    static constexpr double kIntervalAfterPayout = 75.0;

    void start() override;
    void update() override;

    // The start at time t: the first appearance is one interval away; the banner waits out of sight.
    void StartAt(double t);
    // The frame's step at time t: come out when due, go in when the time out is up.
    void Tick(double t);
    void Show();
    void Close();
    void AddCoins();
    void OnPressed();

    // The offer: b × (cycle + 1), b from 100 to 199 when p < 36, else from 50 to 99.
    static int Offer(int b, int levelCycle) { return b * (levelCycle + 1); }
    static bool BigOffer(int p) { return p < 36; }

private:
    engine::tween::TweenPtr Slide(float from, float to);
};

} // namespace game
