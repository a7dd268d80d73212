#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/views/iSimpleView.h"

namespace game {

// The reward for a completed catch target: a gold figure from the player's level, claimed
// once, or twice over for an ad skip or a rewarded advertisement.
class VictoryView final : public iSimpleView {
public:
    // The kind this view reports (the authored field named after its type).
    EquipViewTypes viewType = EquipViewTypes::Victory;
    engine::Handle<engine::ui::Text> moneyCount;
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> moneyIco, crown;
    engine::Handle<engine::ui::Button> btnClaim, btnX2Claim;
    engine::Handle<UIView> uiView;
    engine::Handle<engine::ui::RectTransform> Frame, Crown, ImageEffect;
    float fadeTime = 0.5f;
    float initPos = 1600.0f;
    float startPosFrame = 0.0f;
    float startPosCrown = 0.0f;
    int prevMoneyVal = 0; // reported to analytics; only ever reset
    // Raised after a single or a double claim.
    static inline engine::Event<EquipViewTypes> OnFirstBtnClick;
    static inline engine::Event<EquipViewTypes> OnSecondBtnClick;
    int lastGoldValue = 0;

    static constexpr float kEffectTurnSeconds = 8.0f;
    static constexpr int kMinimumReward = 10; // added after the entrance to a reward below it

    void Init(UIView& _uiView) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return viewType; }
    // A reward is answered with a claim: the back key leaves it open.
    void OnBackKey(UIView&) override {}

    void BtnClaim();
    void btnClaimX2();
    void AddGoldAfterRewarded();

    // The figure of one showing: level × 0.5 × a in single precision, truncated.
    static int Reward(int userLevel, int a);

private:
    engine::Routine ShowCoroutine();
    // What a double claim pays when its advertisement ends without the reward.
    void PaySingle();
    void HideOwnView();

    bool restCaptured_ = false;
    engine::tween::TweenPtr effectTurn_;
};

} // namespace game
