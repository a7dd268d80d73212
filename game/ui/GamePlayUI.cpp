#include "game/ui/GamePlayUI.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/views/UIView.h"

namespace game {

void GamePlayUI::Init(UIView& uiView) {
    uiView_ = &uiView;
    // The rest position is read once: a level start that runs again must not push the
    // closed menu further out.
    if (rectTransform && !restCaptured_) {
        startPos = rectTransform->anchoredPosition.x;
        restCaptured_ = true;
    }
    if (rectTransform) rectTransform->anchoredPosition.x = startPos - initPos;
}

void GamePlayUI::Show() {
    // The registry is complete by the time the HUD shows, which Init (run as each view
    // registers) cannot count on.
    for (const ViewButton& entry : viewButtons) {
        if (entry.button) entry.button->setActive(uiView_ && uiView_->Find(entry.view));
    }
    if (content) content->setActive(true);
}

void GamePlayUI::Hide() {
    if (content) content->setActive(false);
}

void GamePlayUI::ShowLeftMenu() {
    if (!rectTransform) return;
    rectTransform->object().setActive(true);
    rectTransform->anchoredPosition.x = startPos - initPos;
    engine::tween::anchorPosX(*rectTransform, startPos, fadeTime)->setEase(engine::tween::Ease::Linear);
}

void GamePlayUI::CloseLeftMenu() {
    if (!rectTransform) return;
    engine::tween::anchorPosX(*rectTransform, startPos - initPos, fadeTime)->setEase(engine::tween::Ease::Linear);
}

void GamePlayUI::ShowTournament() {
    CloseLeftMenu();
    if (startTournament) startTournament();
}

void GamePlayUI::ShowUiView(EquipViewTypes type) {
    if (uiView_) uiView_->ShowView(type);
    CloseLeftMenu();
}

void GamePlayUI::ShowResults() {
    if (!uiView_) return;
    if (uiView_->IsActive(EquipViewTypes::Menu)) uiView_->HideView(EquipViewTypes::Menu);
    uiView_->ShowView(EquipViewTypes::Results);
}

void GamePlayUI::ShowFishInfo() {
    if (uiView_) uiView_->ShowView(EquipViewTypes::FishInfo);
}

void GamePlayUI::StartGame(bool /*isLakesPressed*/) {
    if (!uiView_) return;
    if (uiView_->IsActive(EquipViewTypes::Menu)) uiView_->HideView(EquipViewTypes::Menu);
    uiView_->ShowView(EquipViewTypes::Lakes);
}

void GamePlayUI::onExit() { engine().quit(0); }

void GamePlayUI::HideGamePlayUI(bool hide) {
    for (const auto& part : {quest, topPanel1, oxygen, btnGetUp, btnGetDown}) {
        if (part) part->setActive(!hide);
    }
}

} // namespace game
