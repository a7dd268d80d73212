/*
 * Passes the values of the on-screen controls on to the diver's input state. The handle to that
 * state is resolved on each call, so a value that arrives while it is empty is dropped. Fire is
 * also throttled by game time. The tutorial highlight runs in two parts: the first hides the rise
 * and sink buttons and blinks one button, then a routine restores the plain picture and shows both
 * again.
 */
#include "game/player/UICanvasControllerInput.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/player/KestrowInputs.h"
#include "game/player/PlayerTrigger.h"

#include <cstdlib>

namespace game::Kestrow {

namespace {
constexpr int kBlinkRepeats = 4;
constexpr float kBlinkSeconds = 1.0f;
constexpr float kHelpSeconds = 4.0f;
constexpr float kWhiteSeconds = 0.1f;

// "#RRGGBB" as a colour; anything else reads as white.
glm::vec4 HexColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return glm::vec4(1.0f);
    char* end = nullptr;
    // Parsing starts after the '#' and end stops at the first character that is not a hex digit,
    // so "#57B3FG" reads as white. "#57B3F5" splits into 87, 179 and 245, giving about (0.34,
    // 0.70, 0.96).
    const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
    if (*end != '\0') return glm::vec4(1.0f);
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}
} // namespace

void UICanvasControllerInput::awake() {
    listenWhileEnabled(PlayerTrigger::onContainerTrigger, [this](bool value) { onContainerTrigger(value); });
}

void UICanvasControllerInput::onContainerTrigger(bool value) { isPlayerInTrigger = value; }

void UICanvasControllerInput::VirtualMoveInput(glm::vec2 value) {
    if (KestrowInputs* inputs = kestrowInputs.get()) inputs->MoveInput(value);
}

void UICanvasControllerInput::VirtualLookInput(glm::vec2 value) {
    if (KestrowInputs* inputs = kestrowInputs.get()) inputs->LookInput(value);
}

void UICanvasControllerInput::VirtualMoveUpInput(bool value) {
    if (KestrowInputs* inputs = kestrowInputs.get()) inputs->MoveUpInput(value);
}

void UICanvasControllerInput::VirtualMoveDownInput(bool value) {
    if (KestrowInputs* inputs = kestrowInputs.get()) inputs->MoveDownInput(value);
}

void UICanvasControllerInput::VirtualFireInput(bool value) {
    const double now = engine::Engine::current().clock().time();
    // A press at 10.0 passes and sets timer to 10.5; a release at 10.2 is dropped, and so is a
    // change at exactly 10.5. The lowest possible starting value lets the first change through.
    if (now <= timer) return;
    timer = now + kFireRepeatSeconds;
    if (KestrowInputs* inputs = kestrowInputs.get()) inputs->FireInput(value);
}

void UICanvasControllerInput::onVisibleAllControls(bool show) {
    if (engine::Object* button = moveUp.get()) button->setActive(show);
    if (engine::Object* button = moveDown.get()) button->setActive(show);
}

void UICanvasControllerInput::ActivateHelpBtn(engine::Object& btn) {
    onVisibleAllControls(false);
    // Must follow the hiding, since btn may itself be the rise or sink button.
    btn.setActive(true);
    auto* image = btn.getComponent<engine::ui::Image>();
    if (!image) return;
    image->sprite = circleHelper;
    engine::tween::sequence()
        ->append(engine::tween::color(*image, HexColor(color1), kBlinkSeconds))
        ->append(engine::tween::color(*image, HexColor(color2), kBlinkSeconds))
        ->setLoops(kBlinkRepeats);
    startRoutine(EnableAllAfter(image, kHelpSeconds));
}

// Takes a handle, not a reference, because the image may be gone by the time the wait ends; then
// nothing is restored.
engine::Routine UICanvasControllerInput::EnableAllAfter(engine::Handle<engine::ui::Image> image, float seconds) {
    co_await engine::seconds(seconds);
    if (engine::ui::Image* target = image.get()) EnableAll(*target);
}

void UICanvasControllerInput::EnableAll(engine::ui::Image& image) {
    image.sprite = normalCircle;
    engine::tween::color(image, glm::vec4(1.0f), kWhiteSeconds);
    onVisibleAllControls(true);
}

} // namespace game::Kestrow
