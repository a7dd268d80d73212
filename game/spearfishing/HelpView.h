#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/views/UIView.h"
#include "game/views/iSimpleView.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace engine::ui {
class RectTransform;
}

namespace game {


// The help screen, and the first-shot lesson a new player meets at the first lock on a fish:
// everything but the fire button darkens, a hand points at it, a tip says to shoot, and the
// HUD's task line, top panel, oxygen bar and rise and sink buttons wait until the shot (or
// the end of the lock). The record remembers the lesson, so it is shown once.
class HelpView final : public iSimpleView {
public:
    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> FirePanelMask; // darkens everything but the fire button
    engine::Handle<engine::ui::RectTransform> helpHand, fireButton, startFireHandPoint;
    engine::tween::SequencePtr sequence; // the hand's loop
    bool needToClose = false;
    engine::Handle<UIView> uiView;
    // The mask's parts laid around the fire button when the lesson starts: four shades
    // framing the hole, a ring round the button and the hint arrow above it.
    std::array<engine::Handle<engine::ui::RectTransform>, 4> maskShades;
    engine::Handle<engine::ui::RectTransform> maskRing, hintArrow;

    static constexpr float kHandOffset = 10.0f;    // the hand sits this far below its points
    static constexpr float kHandEndOffset = 80.0f; // and stops this far left of the button
    static constexpr float kHandMoveSeconds = 1.0f;
    static constexpr float kHandBackSeconds = 0.1f;
    static constexpr float kHandPauseSeconds = 1.0f;
    static constexpr float kPointShakeSeconds = 1.0f;
    static constexpr float kPointShakeStrength = 0.2f;
    static constexpr float kPointSettleSeconds = 0.5f;

    void awake() override;
    void Init(UIView& registry) override { uiView = &registry; }
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::HelpScreen; }

    void OnPlayerFollow(bool follow);
    // The help screen's close button: off the boat and into the water with full air.
    void CloseView();

    void StartHandAnimation(engine::ui::RectTransform& from, engine::ui::RectTransform& to);
    void StopHandAnimation();
    bool HandShowing() const;
    bool MaskShowing() const;

private:
    // The centre of a rectangle of any canvas, in the hand's parent's space (where the hand's
    // anchored position lives).
    glm::vec2 InHandSpace(const engine::ui::RectTransform& rect) const;
    // Lays the mask's shades around the fire button and the hint arrow above it.
    void FitMask();
    engine::Routine PointAtFireButton();

    engine::RoutineHandle lesson_;
    engine::tween::SequencePtr pointShake_;
    engine::Handle<engine::Object> shakenPoint_;
    glm::vec3 pointScale_{1.0f};
};

} // namespace game
