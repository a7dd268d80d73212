/*
 * Runs the victory reward from the drawn figure to its payment. Init has to come before Show,
 * because it records the rest positions to which ShowCoroutine slides the parts. Show puts the
 * amount in lastGoldValue, and it stays there through hiding until a claim pays it and sets it to
 * 0. The double claim spends an ad skip if there is one; otherwise the advertisement's callbacks
 * pay twice the amount or the single one.
 */
#include "game/screens/VictoryView.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/ScreenServices.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/IAdsManager.h"
#include "game/sound/SoundManager.h"
#include "game/views/UIView.h"

#include <string>

namespace game {

// Level 3 with a = 25 gives 37.5, cut to 37. At level 1 a draw of 20 gives exactly 10, the
// minimum; level 0 gives 0, which ShowCoroutine later raises to 10.
int VictoryView::Reward(int userLevel, int a) {
    return static_cast<int>(static_cast<float>(userLevel) * 0.5f * static_cast<float>(a));
}

void VictoryView::Init(UIView& _uiView) {
    uiView = &_uiView;
    if (btnClaim) {
        // Cleared first so that a repeated Init does not make one press claim twice.
        btnClaim->onClick.removeAllListeners();
        btnClaim->onClick.addListener([this] { BtnClaim(); });
    }
    if (btnX2Claim) {
        btnX2Claim->onClick.removeAllListeners();
        btnX2Claim->onClick.addListener([this] { btnClaimX2(); });
    }
    // Read once: a level start that registers the view again must not push the parts further out.
    if (!restCaptured_ && Frame && Crown) {
        startPosFrame = Frame->anchoredPosition.x;
        startPosCrown = Crown->anchoredPosition.y;
        restCaptured_ = true;
    }
    // The parts wait 1600 units off their rest position: a crown resting at 370 starts from -1230
    // and rises.
    if (Frame) Frame->anchoredPosition.x = startPosFrame - initPos;
    if (Crown) Crown->anchoredPosition.y = startPosCrown - initPos;
}

void VictoryView::Show() {
    PlayerInfo* record = screens::Record();
    const int n = record ? record->victoryCnt() : 0;
    // The record gets the new count, while the analytics call below reports n, the count before
    // this showing.
    if (record) record->SetVictoryCnt(n + 1);
    screens::LogCount(AnalyticsEvents::kShowVictory, n);
    if (content) content->setActive(true);
    const int a = engine().random().range(20, 40);
    lastGoldValue = Reward(record ? record->UserLevel() : 0, a);
    if (moneyCount) moneyCount->text = std::to_string(lastGoldValue);
    // Read before the level steps move the cycle on, so the first victory offers no double.
    if (btnX2Claim) btnX2Claim->object().setActive(record && record->CurrentLevelCycle() > 1);
    startRoutine(ShowCoroutine());
    SoundManager::PlaySound(SoundsTitles::congrat);
}

void VictoryView::Hide() {
    // This also ends the wait in ShowCoroutine, so hiding within the first half second leaves
    // lastGoldValue as drawn.
    stopAllRoutines();
    // The turn loops without end, so it has to be stopped here.
    if (effectTurn_) effectTurn_->kill();
    effectTurn_.reset();
    if (content) content->setActive(false);
}

engine::Routine VictoryView::ShowCoroutine() {
    if (Frame) {
        // Set back at each showing, as the previous entrance left the frame at rest.
        Frame->anchoredPosition.x = startPosFrame - initPos;
        engine::tween::anchorPosX(*Frame, startPosFrame, fadeTime)->setEase(engine::tween::Ease::Linear);
    }
    if (Crown) {
        Crown->anchoredPosition.y = startPosCrown - initPos;
        engine::tween::anchorPosY(*Crown, startPosCrown, fadeTime)->setEase(engine::tween::Ease::Linear);
    }
    if (ImageEffect) {
        // A second showing without a Hide between would otherwise leave two endless turns on one
        // object.
        if (effectTurn_) effectTurn_->kill();
        // Relative and incremental, each loop goes on from where the last one ended: a steady 45
        // degrees a second.
        effectTurn_ = engine::tween::rotateLocal(ImageEffect->object(), {0, 0, 360}, kEffectTurnSeconds)
                          ->setRelative()
                          ->setEase(engine::tween::Ease::Linear)
                          ->setLoops(-1, engine::tween::LoopType::Incremental);
    }
    // A fixed wait, which matches the entrance as long as fadeTime stays 0.5.
    co_await engine::seconds(0.5);
    // The figure on screen keeps the drawn value; a claim from now on pays at least this.
    if (lastGoldValue < kMinimumReward) lastGoldValue += kMinimumReward;
}

void VictoryView::BtnClaim() {
    SoundManager::PlaySound(SoundsTitles::money);
    if (PlayerInfo* record = screens::Record()) record->AddGold(lastGoldValue);
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->EarnVirtualCurrency(AnalyticsEvents::kVictoryCurrency, prevMoneyVal);
    screens::LogText(AnalyticsEvents::kClaimVictory);
    prevMoneyVal = 0;
    HideOwnView();
    // Cleared after paying, so a further press adds no gold.
    lastGoldValue = 0;
    OnFirstBtnClick.raise(viewType);
}

void VictoryView::btnClaimX2() {
    PlayerInfo* record = screens::Record();
    IAdsManager* ads = IAdsManager::instance;
    screens::LogText(AnalyticsEvents::kClaimX2Victory);
    // A skip pays the double at once, without an advertisement.
    if (record && record->SkipAds() > 0) {
        HideOwnView();
        SoundManager::PlaySound(SoundsTitles::money);
        record->SetSkipAds(record->SkipAds() - 1);
        AddGoldAfterRewarded();
        return;
    }
    if (!ads || !ads->isRewardedReady()) {
        // The view stays open under the service's "No Ads" popup, so the single claim is still
        // there to take.
        if (ads) ads->ShowRewarded({}, {});
        return;
    }
    // Hidden before the advertisement starts; the amount must outlast this, since the callbacks
    // pay from it.
    HideOwnView();
    SoundManager::PlaySound(SoundsTitles::money);
    // The callbacks hold a handle and check it, so an advertisement that ends after the view is
    // gone pays nothing and touches nothing.
    engine::Handle<VictoryView> self(this);
    ads->ShowRewarded(
        [self] {
            if (VictoryView* view = self.get()) view->AddGoldAfterRewarded();
        },
        [self] {
            if (VictoryView* view = self.get()) view->PaySingle();
        });
}

void VictoryView::AddGoldAfterRewarded() {
    // Widened before doubling, because twice 1,500,000,000 does not fit in an int.
    if (PlayerInfo* record = screens::Record()) record->AddGold(2 * static_cast<std::int64_t>(lastGoldValue));
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->EarnVirtualCurrency(AnalyticsEvents::kVictoryCurrency, 2 * prevMoneyVal);
    screens::LogText(AnalyticsEvents::kRewardedClaimX2Victory);
    prevMoneyVal = 0;
    lastGoldValue = 0;
    HideOwnView();
    OnSecondBtnClick.raise(viewType);
}

void VictoryView::PaySingle() {
    if (PlayerInfo* record = screens::Record()) record->AddGold(lastGoldValue);
    lastGoldValue = 0;
}

// The check matters for the double claim, where btnClaimX2 hides the view and AddGoldAfterRewarded
// asks for it again.
void VictoryView::HideOwnView() {
    if (uiView && uiView->IsActive(viewType)) uiView->HideView(viewType);
}

} // namespace game
