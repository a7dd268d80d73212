/*
 * Runs a timed offer: Tick brings the banner out when due, draws its reward, and sends it back
 * when the stay is over. A press asks for a rewarded advertisement, whose callback pays through
 * AddCoins and ends the stay early. isRewardedShow decides which half of Tick runs, and
 * lastRewardedShow with deltaRewardedShowTime carries the schedule.
 */
#include "game/screens/RewardedBanner.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/ScreenServices.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/IAdsManager.h"

#include <string>

namespace game {

void RewardedBanner::start() { StartAt(engine().clock().time()); }

void RewardedBanner::update() { Tick(engine().clock().time()); }

// Must run once, before any slide: it takes the laid-out x as the resting place and then moves the
// banner by initPos. A second call would take the shifted x for the resting place.
void RewardedBanner::StartAt(double t) {
    lastRewardedShow = t + deltaRewardedShowTime;
    if (rectTransform) {
        startPos = rectTransform->anchoredPosition.x;
        rectTransform->anchoredPosition.x = startPos + initPos;
        rectTransform->object().setActive(false);
    }
}

void RewardedBanner::Tick(double t) {
    if (!isRewardedShow) {
        if (lastRewardedShow >= t) return;
        // Set on coming out, so intervals run between appearances. Out at 45 with an interval of
        // 45, the next is due at 90 and the stay ends once t passes 60. An interval changed on
        // closing therefore counts from the next appearance on.
        lastRewardedShow = t + deltaRewardedShowTime;
        isRewardedShow = true;
        Show();
        engine::Random& random = engine().random();
        const int p = random.range(0, 100);
        const int b = BigOffer(p) ? random.range(100, 200) : random.range(50, 100);
        const PlayerInfo* record = screens::Record();
        // A b of 120 in cycle 2 offers 360; without a record the cycle counts as 0.
        rewardedCnt = Offer(b, record ? record->CurrentLevelCycle() : 0);
        if (auto* button = btnRewarded ? btnRewarded->getComponent<engine::ui::Button>() : nullptr) {
            // The listener is added at each appearance, so the earlier one has to go or a single
            // press would run OnPressed several times.
            button->onClick.removeAllListeners();
            button->onClick.addListener([this] { OnPressed(); });
        }
        if (moneyCount) moneyCount->text = "+" + std::to_string(rewardedCnt);
        return;
    }
    // Out since lastRewardedShow − deltaRewardedShowTime; the stay is over after rewardedShowTime.
    if (lastRewardedShow < deltaRewardedShowTime - rewardedShowTime + t) {
        isRewardedShow = false;
        Close();
        deltaRewardedShowTime = kIntervalAfterTimeout;
    }
}

engine::tween::TweenPtr RewardedBanner::Slide(float from, float to) {
    if (!rectTransform) return nullptr;
    rectTransform->anchoredPosition.x = from;
    return engine::tween::anchorPosX(*rectTransform, to, fadeTime)->setEase(engine::tween::Ease::OutElastic);
}

void RewardedBanner::Show() {
    if (rectTransform) rectTransform->object().setActive(true);
    Slide(initPos + startPos, startPos);
}

void RewardedBanner::Close() {
    // Out of sight it is switched off, so nothing of it is left to press or read.
    if (const auto slide = Slide(startPos, initPos + startPos)) {
        slide->onComplete([this] {
            // The flag is tested again because the banner may have come out anew while the slide
            // ran.
            if (!isRewardedShow && rectTransform) rectTransform->object().setActive(false);
        });
    }
}

// The press is counted and logged before the advertisement is asked for, so it counts whether or
// not one is watched to the end.
void RewardedBanner::OnPressed() {
    PlayerInfo* record = screens::Record();
    if (!record) return;
    ++record->PlayerInfoSave.RewardedBannerCnt;
    record->SubmitOnDataChangedEvent();
    screens::LogCount(AnalyticsEvents::kRewardedPressed, record->RewardedBannerCnt());
    if (IAdsManager* ads = IAdsManager::instance) {
        // The advertisement answers later, when the banner may be gone; the handle then yields
        // null and nothing is paid.
        engine::Handle<RewardedBanner> self(this);
        ads->ShowRewarded([self] {
            if (RewardedBanner* banner = self.get()) banner->AddCoins();
        });
    }
}

void RewardedBanner::AddCoins() {
    isRewardedShow = false;
    Close();
    deltaRewardedShowTime = kIntervalAfterPayout;
    if (PlayerInfo* record = screens::Record()) record->AddGold(rewardedCnt);
}

} // namespace game
