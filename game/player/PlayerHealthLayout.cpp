/*
 * Builds everything that shows the diver's air and stores handles to it in the PlayerHealth
 * component added to the diver. The component comes first, because the builders write into its
 * fields. Then follow a canvas with three transparent warning vignettes and one with the drowned
 * panel, which starts inactive. The bar and percentage are not made here but taken from a
 * GamePlayUI already in the world, so the HUD has to be built before BuildPlayerHealth runs.
 */
#include "game/player/PlayerHealthLayout.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiModule.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerHealth.h"
#include "game/ui/GamePlayUI.h"
#include "game/ui/InterfaceBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace game {

namespace {

using namespace engine::ui;
using namespace game::ui;
using engine::Object;

// Over the HUD, under the popups, so a warning's tip reads over its tint; the drowned screen
// over the popups, so the last warnings' tips do not cover it.
constexpr int kWarningsSortingOrder = 5;
constexpr int kDrownedSortingOrder = 20;
// The strongest a warning tints the screen.
constexpr float kWarningStrength = 0.8f;
const glm::vec4 kGiveUpColour{0.62f, 0.22f, 0.2f, 1.0f};
const glm::vec4 kReviveColour{0.2f, 0.66f, 0.34f, 1.0f};

// Returns the "Safe Area" child and not the canvas object. Groups added to the result, and
// setActive on it, therefore act on the child while the canvas object above it stays active.
Object* CanvasRoot(engine::World& world, const char* name, int sortingOrder) {
    Object* root = world.create(name);
    root->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return &Stretch(world, root, "Safe Area")->object();
}

constexpr const char* kVignette = "air vignette";

// White, clear in the middle and thickening toward the edges: tinted, it closes in on the view.
void AddVignetteSprite() {
    auto* ui = engine::ui::UiModule::current();
    // The sprite is registered once by name and reused by later calls. With no UI module the call
    // leaves the name unregistered, though the warning images still refer to it.
    if (!ui || ui->sprites().contains(kVignette)) return;
    constexpr int kSide = 128;
    std::vector<std::uint8_t> pixels(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The half-pixel offset samples pixel centres, which keeps the picture symmetric: x =
            // 0 gives -0.992 and x = 127 gives 0.992.
            const float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
            // Up to a distance of 0.45 from the centre the result is 0, from 1.2 on it is 1. The
            // corners, at about 1.40, are clamped; without that their squared alpha would exceed
            // 255 and not fit a byte. The middle of a side, at about 0.992, gives 0.723 and so an
            // alpha of 133.
            const float edge = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.45f) / 0.75f, 0.0f, 1.0f);
            // Four bytes a pixel, of which only the fourth, alpha, is written. The colour bytes
            // keep the 255 of the vector's fill, so the tint comes from the image's colour alone.
            pixels[(static_cast<std::size_t>(y) * kSide + x) * 4 + 3] = static_cast<std::uint8_t>(255 * edge * edge);
        }
    }
    ui->sprites().add(kVignette, kSide, kSide, pixels.data());
}

// A screen-wide vignette, transparent until its warning fades it in.
Image* Warning(engine::World& world, Object* parent, const char* name, glm::vec4 colour) {
    Image* image = Stretch(world, parent, name)->object().addComponent<Image>();
    image->sprite = kVignette;
    // The alpha passed in is dropped: the 1 in the callers' colours has no effect on the start
    // value.
    image->color = {colour.r, colour.g, colour.b, 0.0f};
    image->raycastTarget = false;
    return image;
}

void BuildWarnings(engine::World& world, PlayerHealth& health) {
    AddVignetteSprite();
    Object* root = CanvasRoot(world, "Air Warnings", kWarningsSortingOrder);
    auto* group = root->addComponent<CanvasGroup>();
    // One group scales all three warnings, so an image faded in to alpha 1 shows at 0.8.
    group->alpha = kWarningStrength;
    // The warnings cover the whole screen above the HUD, so they must let presses through to the
    // controls beneath.
    group->blocksRaycasts = false;
    group->interactable = false;
    health.death1 = Warning(world, root, "Warning 20", {0.95f, 0.55f, 0.2f, 1});
    health.death2 = Warning(world, root, "Warning 10", {0.9f, 0.25f, 0.15f, 1});
    health.death3 = Warning(world, root, "Warning 5", {0.75f, 0.02f, 0.05f, 1});
}

// One answer on the drowned panel: a sign at the left edge and a localized label set right of
// centre to make room for it. The callers pass x as -240 and 240; with buttons 400 wide that
// leaves a gap of 80 between them.
Button* ChoiceButton(engine::World& world, Object* panel, const char* name, float x, const char* key, glm::vec4 colour, const char* sign) {
    RectTransform* rect = Place(world, panel, name, {0.5f, 0.5f}, {x, -250}, {400, 130});
    Button* button = MakeButton(rect, {}, colour);
    RectTransform* icon = Place(world, &rect->object(), "Sign", {0, 0.5f}, {20, 0}, {90, 90});
    Symbol(world, &icon->object(), "Text", sign, 56);
    RectTransform* label = Place(world, &rect->object(), "Label Box", {0.5f, 0.5f}, {40, 0}, {290, 120});
    LocalizedLabel(world, &label->object(), "Label", key, 46);
    return button;
}

void BuildDrownedScreen(engine::World& world, PlayerHealth& health) {
    Object* root = CanvasRoot(world, "Drowned Screen", kDrownedSortingOrder);
    // The group sits on the same object that is switched off at the end, so the handle also leads
    // to the object that shows or hides the screen.
    health.canvasGroup = root->addComponent<CanvasGroup>();
    Panel(Stretch(world, root, "Backdrop"), {0.0f, 0.02f, 0.07f, 0.8f})->sprite.clear();

    RectTransform* panel = Place(world, root, "Drowned Panel", {0.5f, 0.5f}, {0, 0}, {1100, 720});
    Panel(panel, {0.04f, 0.14f, 0.24f, 0.97f});
    health.drownedBG = panel;
    Object* content = &panel->object();

    RectTransform* picture = Place(world, content, "Drowned Picture", {0.5f, 0.5f}, {0, 230}, {220, 220});
    Image* circle = picture->object().addComponent<Image>();
    circle->sprite = "circle";
    circle->color = {0.13f, 0.42f, 0.6f, 1.0f};
    Symbol(world, &picture->object(), "Sign", "\xE2\x98\xA0", 150); // a skull
    // The handle is to the circle; the skull is a child object of it.
    health.drownedPic = circle;

    RectTransform* title = Place(world, content, "Drowned Title Box", {0.5f, 0.5f}, {0, 60}, {980, 110});
    health.drownedTxt = LocalizedLabel(world, &title->object(), "Drowned Title", "Drowned", 80);
    RectTransform* body = Place(world, content, "Drowned Body Box", {0.5f, 0.5f}, {0, -70}, {980, 120});
    LocalizedLabel(world, &body->object(), "Drowned Body", "Drowned desc", 36);

    health.btnCancel = ChoiceButton(world, content, "Give Up", -240, "Give up", kGiveUpColour, "\xE2\x9C\x95");
    health.btnReward = ChoiceButton(world, content, "Revive", 240, "Revive", kReviveColour, "\xE2\x96\xB6");
    // Comes last, once the children are in place. Showing the screen takes activating this very
    // object, as the canvas above it was never switched off.
    root->setActive(false);
}

} // namespace

// Needs manager.player to be set. Without a diver nothing is built and manager.playerHealth is
// left as it was.
void BuildPlayerHealth(engine::World& world, GameManager& manager) {
    engine::Object* diver = manager.player.get();
    if (!diver) return;
    auto* health = diver->addComponent<PlayerHealth>();
    manager.playerHealth = health;
    BuildWarnings(world, *health);
    BuildDrownedScreen(world, *health);
    // Without a HUD the two handles stay empty, while the warnings and the drowned screen exist
    // all the same.
    if (const GamePlayUI* hud = world.findComponent<GamePlayUI>(true)) {
        health->progress = hud->oxygenFill;
        health->oxygenValueTxt = hud->oxygenText;
    }
}

} // namespace game
