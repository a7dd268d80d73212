#include "game/player/TouchControlsBuilder.h"

#include "game/ui/InterfaceBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/ButtonUI.h"
#include "game/player/KestrowPlayerInput.h"
#include "game/player/MobileDisableAutoSwitchControls.h"
#include "game/player/UICanvasControllerInput.h"
#include "game/player/UIVirtualButton.h"
#include "game/player/UIVirtualJoystick.h"
#include "game/player/UIVirtualTouchZone.h"
#include "game/flow/GameManager.h"

#include <string>

namespace game {

namespace {

using engine::Object;
using engine::World;
using engine::ui::Image;
using engine::ui::RectTransform;

const glm::vec4 kControlColor{1.0f, 1.0f, 1.0f, 0.35f};
const glm::vec4 kHandleColor{1.0f, 1.0f, 1.0f, 0.6f};
// Nearly clear, so the zone still takes the pointer.
const glm::vec4 kZoneColor{1.0f, 1.0f, 1.0f, 0.01f};
// The look zone's unit direction to look input: about 60 degrees a second.
constexpr float kLookMagnitude = 60.0f;
// Below the gameplay interface, which takes the pointer first where they overlap.
constexpr int kSortingOrder = -1;

Image* Element(World& world, Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
               glm::vec2 size, const char* sprite, glm::vec4 color) {
    Object* object = world.create(name, parent);
    auto* rect = object->addComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* image = object->addComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

// Fire needs the click as well; rise and sink only the held state.
template <typename ButtonKind>
Object* HoldButton(World& world, Object* root, const std::string& name, const std::string& sign, glm::vec2 position,
                   float size, void (Kestrow::UICanvasControllerInput::*target)(bool), Kestrow::UICanvasControllerInput* canvas) {
    Image* image = Element(world, root, name, {1, 0}, position, {size, size}, "circle", kControlColor);
    ui::Symbol(world, &image->object(), "Sign", sign, size * 0.45f);
    auto* button = image->object().addComponent<ButtonKind>();
    button->targetGraphic = image;
    button->buttonStateOutputEvent.addAuthoredListener([canvas, target](bool held) { (canvas->*target)(held); });
    return &image->object();
}

} // namespace

void BuildTouchControls(World& world, GameManager& manager) {
    Object* root = world.create("Touch Controls");
    auto* canvas = root->addComponent<engine::ui::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // Sized by the screen's height, the short side a thumb spans: the controls keep their
    // size and their place from the corners on any landscape screen, 16:9 to 20:9.
    canvas->matchWidthOrHeight = 1.0f;
    auto* listener = root->addComponent<Kestrow::UICanvasControllerInput>();
    listener->kestrowInputs = manager._input;
    manager._UiCanvasControllerInput = listener;
    // Touch stays the diver's scheme: a mouse held on a control is that control's finger.
    if (const Object* diver = manager.player.get()) {
        root->addComponent<MobileDisableAutoSwitchControls>()->playerInput = diver->getComponent<Kestrow::KestrowPlayerInput>();
    }

    // The look zone first, so the other controls lie over it.
    Image* zoneImage = Element(world, root, "Look Zone", {0.7f, 0.5f}, {0, 0}, {0, 0}, "", kZoneColor);
    auto* zoneRect = zoneImage->object().getComponent<RectTransform>();
    zoneRect->anchorMin = {0.4f, 0.0f};
    zoneRect->anchorMax = {1.0f, 1.0f};
    auto* zone = zoneImage->object().addComponent<UIVirtualTouchZone>();
    zone->containerRect = zoneRect;
    zone->handleRect = Element(world, &zoneImage->object(), "Look Handle", {0.5f, 0.5f}, {0, 0}, {110, 110}, "ring",
                               kHandleColor)->object().getComponent<RectTransform>();
    zone->magnitudeMultiplier = kLookMagnitude;
    zone->invertYOutputValue = true; // a drag up looks up
    zone->touchZoneOutputEvent.addAuthoredListener([listener](glm::vec2 v) { listener->VirtualLookInput(v); });

    Image* stickImage = Element(world, root, "Joystick", {0, 0}, {300, 280}, {320, 320}, "ring", kControlColor);
    auto* stick = stickImage->object().addComponent<UIVirtualJoystick>();
    stick->containerRect = stickImage->object().getComponent<RectTransform>();
    stick->handleRect = Element(world, &stickImage->object(), "Handle", {0.5f, 0.5f}, {0, 0}, {140, 140}, "circle",
                                kHandleColor)->object().getComponent<RectTransform>();
    stick->joystickRange = 90;
    stick->joystickOutputEvent.addAuthoredListener([listener](glm::vec2 v) { listener->VirtualMoveInput(v); });

    listener->btnShoot = HoldButton<UIVirtualButton>(world, root, "Fire", "◎", {-230, 230}, 220, &Kestrow::UICanvasControllerInput::VirtualFireInput, listener);
    // The fire button shows only while the speargun follows a fish.
    listener->btnShoot->setActive(false);
    listener->moveUp = HoldButton<Kestrow::ButtonUI>(world, root, "Rise", "▲", {-230, 470}, 150, &Kestrow::UICanvasControllerInput::VirtualMoveUpInput, listener);
    listener->moveDown = HoldButton<Kestrow::ButtonUI>(world, root, "Sink", "▼", {-470, 200}, 150, &Kestrow::UICanvasControllerInput::VirtualMoveDownInput, listener);
}

} // namespace game
