/*
 * Builds the help screen's objects under the view registry and hands their handles to a HelpView,
 * which later moves and switches them. BuildContent makes the window with the close button,
 * BuildMask the lesson's shades, ring and arrow, and BuildHand the pointing hand and its starting
 * point. Each of these leaves its part switched off, while the root with the HelpView stays on so
 * that it can listen for events. The registry must exist before BuildHelpView runs, and so must
 * the touch controls if the lesson is to find its fire button.
 */
#include "game/spearfishing/HelpViewBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/player/UICanvasControllerInput.h"
#include "game/spearfishing/ArrowBounce.h"
#include "game/spearfishing/HelpView.h"
#include "game/ui/InterfaceBuilder.h"
#include "game/views/UIView.h"

namespace game {

namespace {

using engine::Object;
using engine::ui::Image;
using engine::ui::RectTransform;

const glm::vec4 kShade{0.0f, 0.02f, 0.05f, 0.72f};
const glm::vec4 kHighlight{1.0f, 0.85f, 0.3f, 0.95f};
const glm::vec4 kHandColour{1.0f, 0.95f, 0.85f, 1.0f};
// Where the hand sets off: left of the fire button, under the tip in the middle of the screen.
const glm::vec2 kHandStart{150.0f, -170.0f};

// `blocks` decides whether the picture catches touches: true for what must cover the controls
// beneath, false for mere decoration.
Image* Picture(RectTransform* rect, const char* sprite, glm::vec4 colour, bool blocks) {
    auto* image = rect->object().addComponent<Image>();
    image->sprite = sprite;
    image->color = colour;
    image->raycastTarget = blocks;
    return image;
}

// The lesson's overlay: shades that frame the fire button and take every touch but its own,
// a ring round it and an arrow hopping above it.
void BuildMask(engine::World& world, Object* root, HelpView& view) {
    RectTransform* mask = ui::Stretch(world, root, "Fire Panel Mask");
    for (std::size_t i = 0; i < view.maskShades.size(); ++i) {
        // Made without size or place, since the fire button's rectangle is not known yet;
        // HelpView::FitMask sets both when the lesson starts. The shades look alike, so the index
        // alone decides which side each one covers.
        RectTransform* shade = ui::Place(world, &mask->object(), "Shade", {0.5f, 0.5f}, {0, 0}, {0, 0});
        Picture(shade, "", kShade, true);
        view.maskShades[i] = shade;
    }
    RectTransform* ring = ui::Place(world, &mask->object(), "Ring", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The ring lies over the fire button and must let touches through, or the player could not
    // shoot during the lesson.
    Picture(ring, "ring", kHighlight, false);
    view.maskRing = ring;
    // The size given here lasts: FitMask moves the arrow but reads its height from it, so a taller
    // arrow also sits higher.
    RectTransform* arrow = ui::Place(world, &mask->object(), "Hint Arrow", {0.5f, 0.5f}, {0, 0}, {120, 120});
    ui::Symbol(world, &arrow->object(), "Sign", "▼", 110)->color = kHighlight;
    auto* bounce = arrow->object().addComponent<ArrowBounce>();
    bounce->arrow = arrow;
    view.hintArrow = arrow;
    view.FirePanelMask = &mask->object();
    // Off until HelpView::PointAtFireButton finds the button on screen; left on, the mask would
    // cover the controls from the start.
    mask->object().setActive(false);
}

void BuildHand(engine::World& world, Object* root, HelpView& view) {
    // The start point has no picture of its own. It shares the hand's first position and gives
    // HelpView a fixed place to return the hand to while the hand itself moves.
    RectTransform* start = ui::Place(world, root, "Start Hand Point", {0.5f, 0.5f}, kHandStart, {40, 40});
    view.startFireHandPoint = start;
    RectTransform* hand = ui::Place(world, root, "Help Hand", {0.5f, 0.5f}, kHandStart, {170, 170});
    ui::Symbol(world, &hand->object(), "Sign", "☛", 160)->color = kHandColour;
    view.helpHand = hand;
    hand->object().setActive(false);
}

// The help screen itself: what the fire button does, and the way into the water.
void BuildContent(engine::World& world, Object* root, HelpView& view) {
    RectTransform* dim = ui::Stretch(world, root, "Content");
    // The dimmed backdrop catches touches, so nothing behind the open window can be pressed.
    Picture(dim, "", ui::kDimColour, true);
    RectTransform* panel = ui::Place(world, &dim->object(), "Panel", {0.5f, 0.5f}, {0, 0}, {760, 560});
    ui::Panel(panel);
    RectTransform* title = ui::Place(world, &panel->object(), "Title", {0.5f, 1}, {0, -30}, {680, 110});
    ui::LocalizedLabel(world, &title->object(), "Text", "Shoot the fish", 60)->bold = true;
    RectTransform* fire = ui::Place(world, &panel->object(), "Fire Picture", {0.5f, 0.5f}, {0, 10}, {190, 190});
    Picture(fire, "circle", {1.0f, 1.0f, 1.0f, 0.35f}, false);
    ui::Symbol(world, &fire->object(), "Sign", "◎", 90);
    RectTransform* close = ui::Place(world, &panel->object(), "Help Close", {0.5f, 0}, {0, 40}, {420, 110});
    // The handler keeps a reference to the view, which holds because the button sits beneath the
    // view's own object.
    ui::MakeButton(close, [&view] { view.CloseView(); });
    ui::LocalizedLabel(world, &close->object(), "Label", "Close", 44);
    view.content = &dim->object();
    dim->object().setActive(false);
}

} // namespace

void BuildHelpView(engine::World& world, GameManager& manager) {
    UIView* registry = manager.UiView.get();
    // Without a registry there is neither a parent for the screen nor a way to close it, so
    // nothing is built.
    if (!registry) return;
    RectTransform* root = ui::Stretch(world, &registry->object(), "HelpScreen");
    auto* view = root->object().addComponent<HelpView>();
    BuildContent(world, &root->object(), *view);
    BuildMask(world, &root->object(), *view);
    BuildHand(world, &root->object(), *view);
    // The button belongs to the touch controls and not to this screen. If it is absent, fireButton
    // stays empty: the lesson still hides the HUD and shows its tip, but the shades keep their
    // zero size and the hand does not appear.
    if (const auto* controls = manager._UiCanvasControllerInput.get(); controls && controls->btnShoot) {
        view->fireButton = controls->btnShoot->getComponent<RectTransform>();
    }
}

} // namespace game
