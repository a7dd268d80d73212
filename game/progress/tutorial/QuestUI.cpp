/*
 * Shows the guide's current task and slides the strip in from the side at each change. Tutorial's
 * event brings the task and the companion's event brings the fish count. onEnable asks the
 * tutorial directly, to catch up on changes raised while the strip was disabled. The resting
 * position has to be read once before anything moves the strip, so both start and the first task
 * change go through TakeStartPos.
 */
#include "game/progress/tutorial/QuestUI.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/tutorial/Tutorial.h"
#include "game/progress/tutorial/TutorialOnEquipChange.h"
#include "game/views/UIView.h"

#include <algorithm>
#include <string>

namespace game {

void QuestUI::awake() {
    listenWhileEnabled(Tutorial::tutorialStateChanged, [this](const TutorialData* task) { TutorialStateChanged(task); });
    listenWhileEnabled(TutorialOnEquipChange::GetFishCount, [this](int done, int total) { GetFishCount(done, total); });
}

void QuestUI::onEnable() {
    // The guide may have moved on while the strip was hidden (the first start hides the HUD).
    const GameManager* manager = GameManager::Instance();
    const game::Tutorial* tutorial = manager ? manager->Tutorial.get() : nullptr;
    // Before isInit is set the task list may not be loaded yet; the tutorial's own start then
    // raises the event with the first task.
    if (tutorial && tutorial->isInit) TutorialStateChanged(tutorial->GetUncompletedStep());
}

void QuestUI::start() { TakeStartPos(); }

void QuestUI::TakeStartPos() {
    // The flag keeps a later call from taking the shifted position as the resting one. If a task
    // change comes before start, start finds the work done.
    if (startTaken_ || !rectTransform) return;
    startTaken_ = true;
    startPos = rectTransform->anchoredPosition.x;
    // With a resting x of 40 and an initPos of 600 the strip waits at -560.
    rectTransform->anchoredPosition.x = startPos - initPos;
}

void QuestUI::TutorialStateChanged(const TutorialData* task) {
    const LocalizationManager* localization = LocalizationManager::Instance();
    if (title) title->text = !task ? std::string() : localization ? localization->GetLocalizedValue(task->name) : task->name;
    TakeStartPos();
    if (!rectTransform) return;
    // A slide still running would go on writing the same x as the new one, so it is ended before
    // the strip is put back at its starting point.
    if (slide_) slide_->kill();
    rectTransform->anchoredPosition.x = startPos - initPos;
    slide_ = engine::tween::anchorPosX(*rectTransform, startPos, fadeTime)->setEase(engine::tween::Ease::OutElastic);
}

void QuestUI::GetFishCount(int done, int total) {
    if (fishCount) fishCount->setActive(true);
    if (fishCnt) fishCnt->text = std::to_string(done) + "/" + std::to_string(total);
    // A total of 0 or less empties the bar instead of being divided by; 2 of 5 fills it to 0.4.
    if (fishCntSlider) fishCntSlider->fillAmount = total > 0 ? std::clamp(static_cast<float>(done) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
}

void QuestUI::ShowQuestUI() {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->UiView) manager->UiView->ShowView(EquipViewTypes::Quest);
}

} // namespace game
