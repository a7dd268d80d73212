/*
 * Runs the first-shot lesson and the help screen. OnPlayerFollow drives the lesson: the first lock
 * on a fish starts PointAtFireButton, hides part of the HUD and queues a tip, and the end of the
 * lock or a shot undoes it, with needToClose marking a lesson in progress. The routine waits for
 * the fire button, then FitMask lays the shades round it and StartHandAnimation loops the hand.
 * Positions pass from one canvas to another by way of screen pixels. The help screen itself is
 * just `content`, switched by Show and Hide.
 */
#include "game/spearfishing/HelpView.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/PlatformSDKs.h"
#include "game/spearfishing/Shooting.h"
#include "game/ui/GamePlayUI.h"
#include "game/ui/PopupManager.h"
#include "game/views/UIView.h"

#include <algorithm>

namespace game {

namespace {

using engine::ui::RectTransform;
// Serves both as the key into the localization tables and as the text shown when there are none.
constexpr const char* kLessonTip = "Shoot the fish";
// How far above the button's top the hint arrow rests, and the ring's margin round it.
constexpr float kArrowGap = 30.0f;
constexpr float kRingMargin = 24.0f;
// The hole is a square inside the round button, so that the ring hides its corners.
constexpr float kHoleInset = 18.0f;

PlayerInfo* LessonRecord() {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform ? platform->PlayerInfo.get() : nullptr;
}

void HideHud(bool hide) {
    GameManager* manager = GameManager::Instance();
    if (GamePlayUI* hud = manager ? manager->GamePlayUi.get() : nullptr) hud->HideGamePlayUI(hide);
}

void QueueTip() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->popupManager) return;
    const LocalizationManager* tables = LocalizationManager::Instance();
    manager->popupManager->Add(PopupManager::Build(PopupType::MiddleTip).AddTitle(tables ? tables->GetLocalizedValue(kLessonTip) : kLessonTip));
}

// Where a rectangle lies on the screen, in pixels; nothing off any canvas.
std::optional<engine::ui::Rect> OnScreen(const RectTransform& rect) {
    const auto* canvas = rect.object().getComponentInParent<engine::ui::Canvas>();
    if (!canvas) return std::nullopt;
    // Bounds are converted through the root canvas, since a nested canvas shares the root's screen
    // mapping.
    const engine::ui::Canvas& root = canvas->rootCanvas();
    const engine::ui::Rect bounds = rect.canvasBounds();
    const glm::vec2 min = root.canvasToScreen(bounds.min);
    return engine::ui::Rect{min, root.canvasToScreen(bounds.max()) - min};
}

// With anchors and pivot in the middle, the position is the rectangle's centre measured from the
// parent's centre. Corners (-50, 0) and (150, 100) give position (50, 50) and size (200, 100).
// Corners that cross give size zero, not a negative one.
void PlaceAt(RectTransform& rect, glm::vec2 min, glm::vec2 max) {
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = (min + max) * 0.5f;
    rect.sizeDelta = glm::max(max - min, glm::vec2(0.0f));
}

} // namespace

void HelpView::awake() {
    listenWhileEnabled(ISpeargun::onPlayerFollow, [this](bool follow) { OnPlayerFollow(follow); });
    // A shot ends the lesson the same way as a lost lock.
    listenWhileEnabled(Shooting::StartShooting, [this] { OnPlayerFollow(false); });
}

void HelpView::Show() {
    // Only the content is switched, not the view's own object: the view must stay enabled to hear
    // the lock and shot events that start and end the lesson.
    if (engine::Object* shown = content.get()) shown->setActive(true);
}

void HelpView::Hide() {
    if (engine::Object* shown = content.get()) shown->setActive(false);
}

void HelpView::OnPlayerFollow(bool follow) {
    PlayerInfo* record = LessonRecord();
    // A missing record also means no lesson, as there would be nowhere to note that it was shown.
    if (follow && record && !record->isNotFirstStart()) {
        lesson_ = startRoutine(PointAtFireButton());
        HideHud(true);
        QueueTip();
        // Noted when the lesson starts, not when it ends, so a lesson cut short does not come back
        // at the next lock.
        record->SetIsNotFirstStart(true);
        needToClose = true;
        return;
    }
    // Locks and shots outside a lesson stop here, so they leave the HUD and the mask alone.
    if (!needToClose) return;
    // Stopped first: a routine still waiting for the button would otherwise bring up the mask and
    // hand after the lesson is over.
    stopRoutine(lesson_);
    if (engine::Object* mask = FirePanelMask.get()) mask->setActive(follow);
    StopHandAnimation();
    HideHud(false);
    needToClose = false;
}

// The fire button comes up with the lock, at the end of its frame; the mask and the hand are
// laid around it once it is there and laid out.
engine::Routine HelpView::PointAtFireButton() {
    // A missing button counts as shown, or the routine would wait for ever.
    auto shown = [this] { return !fireButton || fireButton->object().activeInHierarchy(); };
    co_await engine::until(shown);
    engine::Object* mask = FirePanelMask.get();
    if (mask) mask->setActive(true);
    for (engine::Object* laidOut : {static_cast<engine::Object*>(fireButton ? &fireButton->object() : nullptr), mask}) {
        // The button and mask have only just become active; the rebuild lays them out now, so
        // FitMask reads their real rectangles.
        if (auto* canvas = laidOut ? laidOut->getComponentInParent<engine::ui::Canvas>() : nullptr) canvas->rebuild();
    }
    FitMask();
    if (RectTransform* from = startFireHandPoint.get(); from && fireButton) StartHandAnimation(*from, *fireButton);
}

void HelpView::CloseView() {
    if (UIView* registry = uiView.get()) registry->HideView(EquipViewTypes::HelpScreen);
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (PlayerController* diver = manager->playerController.get()) diver->InitDiveProcess();
    if (PlayerHealth* air = manager->playerHealth.get()) air->ResetUpTimeWater();
}

void HelpView::StartHandAnimation(RectTransform& from, RectTransform& to) {
    RectTransform* hand = helpHand.get();
    if (!hand) return;
    // Must come before the scale is read below: on a restart it puts the point back to its resting
    // scale, and a half-shaken one would otherwise be remembered as the rest.
    StopHandAnimation();
    hand->object().setActive(true);

    engine::Object& point = from.object();
    shakenPoint_ = &point;
    pointScale_ = point.transform().localScale();
    pointShake_ = engine::tween::sequence()
                      ->append(engine::tween::shakeScale(point, kPointShakeSeconds, kPointShakeStrength))
                      ->append(engine::tween::scale(point, pointScale_, kPointSettleSeconds));
    pointShake_->setTarget(*this);

    const glm::vec2 start = InHandSpace(from) - glm::vec2(0, kHandOffset);
    // For a button centred at (400, -200) in the hand's space, the hand stops at (320, -210),
    // beside the button and not on top of it.
    const glm::vec2 end = InHandSpace(to) - glm::vec2(kHandEndOffset, kHandOffset);
    hand->anchoredPosition = start;
    hand->object().transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    sequence = engine::tween::sequence()
                   ->append(engine::tween::anchorPos(*hand, end, kHandMoveSeconds))
                   ->append(engine::tween::anchorPos(*hand, start, kHandBackSeconds))
                   ->appendInterval(kHandPauseSeconds);
    // One round lasts 1 + 0.1 + 1 = 2.1 s and repeats until StopHandAnimation kills it.
    sequence->setLoops(-1)->setTarget(*this);
}

void HelpView::StopHandAnimation() {
    if (sequence) sequence->kill();
    sequence.reset();
    if (pointShake_) pointShake_->kill();
    pointShake_.reset();
    // Killing the shake leaves the point at whatever scale it had reached, so the remembered one
    // is put back.
    if (engine::Object* point = shakenPoint_.get()) point->transform().setLocalScale(pointScale_);
    shakenPoint_.reset();
    if (RectTransform* hand = helpHand.get()) hand->object().setActive(false);
}

bool HelpView::HandShowing() const {
    const RectTransform* hand = helpHand.get();
    return hand && hand->object().activeSelf();
}

bool HelpView::MaskShowing() const {
    const engine::Object* mask = FirePanelMask.get();
    return mask && mask->activeSelf();
}

glm::vec2 HelpView::InHandSpace(const RectTransform& rect) const {
    const RectTransform* hand = helpHand.get();
    const RectTransform* space = hand ? hand->parentRect() : nullptr;
    // The fire button can lie on another canvas with its own scale, so the centre goes to screen
    // pixels and back into the hand's space. If either step fails, the rectangle's own anchored
    // position is used as it is.
    const auto screen = OnScreen(rect);
    if (!space || !screen) return rect.anchoredPosition;
    return space->screenToLocal(screen->center()).value_or(rect.anchoredPosition);
}

void HelpView::FitMask() {
    const RectTransform* button = fireButton.get();
    const engine::Object* maskObject = FirePanelMask.get();
    const RectTransform* mask = maskObject ? maskObject->getComponent<RectTransform>() : nullptr;
    const auto screen = button ? OnScreen(*button) : std::nullopt;
    if (!mask || !screen) return;
    const auto low = mask->screenToLocal(screen->min);
    const auto high = mask->screenToLocal(screen->max());
    if (!low || !high) return;
    const engine::ui::Rect all = mask->rect();
    // The hole is the button shrunk by 18 on each side: a button from x = 300 to 500 leaves a hole
    // from 318 to 482. Clamping to the mask keeps the shades from getting negative sizes when the
    // button reaches past its edge.
    const glm::vec2 holeMin = glm::clamp(*low + glm::vec2(kHoleInset), all.min, all.max());
    const glm::vec2 holeMax = glm::clamp(*high - glm::vec2(kHoleInset), all.min, all.max());
    // Left and right run the full height; bottom and top fill the column between them.
    const std::array<std::pair<glm::vec2, glm::vec2>, 4> shades{{
        {all.min, {holeMin.x, all.max().y}},
        {{holeMax.x, all.min.y}, all.max()},
        {{holeMin.x, all.min.y}, {holeMax.x, holeMin.y}},
        {{holeMin.x, holeMax.y}, {holeMax.x, all.max().y}},
    }};
    for (std::size_t i = 0; i < shades.size(); ++i) {
        if (RectTransform* shade = maskShades[i].get()) PlaceAt(*shade, shades[i].first, shades[i].second);
    }
    // Measured from the hole, so the inset is added back first: 18 + 24 = 42 outward turns 318 to
    // 482 into 276 to 524, which is 24 beyond the button on each side.
    const glm::vec2 ringMargin(kHoleInset + kRingMargin);
    if (RectTransform* ring = maskRing.get()) PlaceAt(*ring, holeMin - ringMargin, holeMax + ringMargin);
    if (RectTransform* arrow = hintArrow.get()) {
        const glm::vec2 size = arrow->sizeDelta;
        // The arrow's lower edge rests 30 above the ring's top; half its height is added because
        // the position is that of its centre.
        const glm::vec2 centre{(holeMin.x + holeMax.x) * 0.5f, holeMax.y + ringMargin.y + kArrowGap + size.y * 0.5f};
        PlaceAt(*arrow, centre - size * 0.5f, centre + size * 0.5f);
    }
}

} // namespace game
