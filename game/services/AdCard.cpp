/*
 * Builds a full-screen advertisement card in code and lets its owner drive it. Show creates a root
 * object with its own canvas, fills it with the backdrop, the creative, the badge, the close
 * button, the note and the progress bar, and returns the AdCard component. The owner then moves
 * the bar with SetProgress and ends the card with Hide. Pressing the close button runs the
 * callback given to Show and does not remove the card by itself. The small helpers return what
 * they made, so that their calls can be nested.
 */
#include "game/services/AdCard.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/EasyLocalizer.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace game {

namespace {

using engine::Object;
using engine::ui::Alignment;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

const glm::vec4 kCardDeepWater{0.02f, 0.09f, 0.16f, 1.0f};
// The low alpha keeps both discs of light faint, even where they overlap.
const glm::vec4 kCardLightShaft{0.35f, 0.75f, 0.95f, 0.07f};
const glm::vec4 kCardCreative{0.05f, 0.25f, 0.40f, 1.0f};
const glm::vec4 kCardAmber{0.99f, 0.77f, 0.24f, 1.0f};
const glm::vec4 kCardInk{0.03f, 0.11f, 0.19f, 1.0f};
const glm::vec4 kCardFoam{0.84f, 0.94f, 1.0f, 1.0f};
const glm::vec4 kCardMuted{0.62f, 0.77f, 0.87f, 1.0f};
const glm::vec4 kCardCloseBack{0.0f, 0.0f, 0.0f, 0.45f};
const glm::vec4 kCardTrack{1.0f, 1.0f, 1.0f, 0.14f};

// An element placed by one anchor point (its pivot there too), in reference units.
RectTransform* CardRect(engine::World& world, Object* parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = world.create(name, parent)->addComponent<RectTransform>();
    // With the pivot on the anchor, an offset is measured between matching points: anchor {1, 1}
    // with {-48, -32} puts the element's top right corner 48 left of and 32 below the parent's.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// A picture of the atlas ("" for plain colour); only what `takesTouches` stops the pointer.
Image* CardImage(RectTransform* rect, const char* sprite, glm::vec4 colour, bool takesTouches = false) {
    auto* image = rect->object().addComponent<Image>();
    image->sprite = sprite;
    image->color = colour;
    image->raycastTarget = takesTouches;
    return image;
}

// A rounded shape that keeps its corners at any size.
Image* CardRounded(RectTransform* rect, const char* sprite, glm::vec4 colour) {
    Image* image = CardImage(rect, sprite, colour);
    image->type = engine::ui::ImageType::Sliced;
    return image;
}

// Text filling `rect`, shrunk to fit so that every language stays inside it.
Text* CardText(RectTransform* rect, float size, glm::vec4 colour, bool bold = false) {
    auto* text = rect->object().addComponent<Text>();
    text->alignment = Alignment::MiddleCenter;
    text->bestFit = true;
    // The given size is the upper limit, from which best fit shrinks long translations down to 14
    // at the least.
    text->maxSize = text->fontSize = size;
    text->minSize = 14.0f;
    text->color = colour;
    text->bold = bold;
    return text;
}

void LocalizeCard(Text* text, const char* key) {
    auto* localizer = text->object().addComponent<EasyLocalizer>();
    // The key has to be set before UpdateTexts, which fills in the text right away.
    localizer->LocalizedKey = key;
    localizer->UpdateTexts();
}

void AddCardBackdrop(engine::World& world, Object* root) {
    RectTransform* backdrop = CardRect(world, root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop->stretchToParent();
    // The backdrop covers the whole screen and takes touches, so presses beside the close button
    // do not reach what lies beneath the card.
    CardImage(backdrop, "", kCardDeepWater, true);
    // Broad soft discs of light, as the sun looks from under water.
    CardImage(CardRect(world, root, "Light", {0.5f, 1.0f}, {-260, 420}, {1500, 1500}), "circle", kCardLightShaft);
    // Both discs hang from above the top edge: this one starts 300 over it and reaches 600 down
    // into the screen, the larger one 1080.
    CardImage(CardRect(world, root, "Light Far", {0.5f, 1.0f}, {520, 300}, {900, 900}), "circle", kCardLightShaft);
}

void AddCardCreative(engine::World& world, Object* root) {
    RectTransform* panel = CardRect(world, root, "Creative", {0.5f, 0.5f}, {0, 30}, {1180, 620});
    CardRounded(panel, "panel", kCardCreative);
    Object* content = &panel->object();

    // Measured from the top of the 620 high panel, the emblem takes 50 to 250, the headline 270 to
    // 390, the tagline 395 to 505 and the stars 510 to 580, so a taller part would run into the
    // next.
    RectTransform* emblem = CardRect(world, content, "Emblem", {0.5f, 1.0f}, {0, -50}, {200, 200});
    CardImage(emblem, "circle", kCardAmber);
    CardText(CardRect(world, &emblem->object(), "Sign", {0.5f, 0.5f}, {0, 0}, {160, 160}), 120, kCardInk)->text = "\xE2\x9A\x93"; // an anchor

    LocalizeCard(CardText(CardRect(world, content, "Headline", {0.5f, 1.0f}, {0, -270}, {1060, 120}), 92, kCardFoam, true), "Ad headline");
    LocalizeCard(CardText(CardRect(world, content, "Tagline", {0.5f, 1.0f}, {0, -395}, {1080, 110}), 40, kCardMuted), "Ad tagline");
    CardText(CardRect(world, content, "Stars", {0.5f, 0.0f}, {0, 40}, {500, 70}), 56, kCardAmber)->text = "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85";
}

// The format changes nothing here but the note at the bottom.
void AddCardChrome(engine::World& world, Object* root, AdFormat format, std::function<void()> onClose) {
    RectTransform* badge = CardRect(world, root, "Ad Badge", {0.0f, 1.0f}, {48, -40}, {330, 64});
    CardRounded(badge, "panel", kCardAmber);
    LocalizeCard(CardText(CardRect(world, &badge->object(), "Label", {0.5f, 0.5f}, {0, 0}, {300, 52}), 34, kCardInk, true), "Advertisement");

    RectTransform* close = CardRect(world, root, AdCard::kCloseButtonName, {1.0f, 1.0f}, {-48, -32}, {96, 96});
    auto* button = close->object().addComponent<engine::ui::Button>();
    // The disc is both the visible shape and the touch area; without takesTouches the button would
    // get no presses.
    button->targetGraphic = CardImage(close, "circle", kCardCloseBack, true);
    button->onClick.addAuthoredListener(std::move(onClose));
    CardText(CardRect(world, &close->object(), "Cross", {0.5f, 0.5f}, {0, 0}, {80, 80}), 52, kCardFoam)->text = "\xE2\x9C\x95";

    // Any format other than Rewarded gets the resume note.
    const char* note = format == AdFormat::Rewarded ? "Ad reward note" : "Ad resume note";
    LocalizeCard(CardText(CardRect(world, root, "Note", {0.5f, 0.0f}, {0, 96}, {1300, 64}), 38, kCardFoam), note);
}

} // namespace

// The returned card belongs to the world, not to the caller, and is valid until Hide.
AdCard* AdCard::Show(engine::World& world, AdFormat format, std::function<void()> onClose) {
    Object* root = world.create("Advertisement");
    root->addComponent<engine::ui::Canvas>()->sortingOrder = kSortingOrder;
    // Marked persistent at the root, which holds the whole card.
    world.markPersistent(root);
    Object* screen = &CardRect(world, root, "Screen", {0.5f, 0.5f}, {0, 0}, {0, 0})->object();
    screen->getComponent<RectTransform>()->stretchToParent();

    AddCardBackdrop(world, screen);
    AddCardCreative(world, screen);
    AddCardChrome(world, screen, format, std::move(onClose));

    // Track and fill share one place and size, and the fill is made second, so it covers the track
    // as it grows.
    CardImage(CardRect(world, screen, "Progress Track", {0.5f, 0.0f}, {0, 56}, {1300, 14}), "bar", kCardTrack);
    Image* fill = CardImage(CardRect(world, screen, "Progress", {0.5f, 0.0f}, {0, 56}, {1300, 14}), "bar", kCardAmber);
    fill->type = engine::ui::ImageType::Filled;
    // Starts empty; a later 0.25 shows a quarter of the bar.
    fill->fillAmount = 0;

    // The component sits on the root, so destroying its object in Hide takes the canvas and all
    // children with it.
    auto* card = root->addComponent<AdCard>();
    card->progress_ = fill;
    return card;
}

// Values outside the range are cut to it: 1.3 shows a full bar and -0.2 an empty one.
void AdCard::SetProgress(float shown) {
    if (progress_) progress_->fillAmount = std::clamp(shown, 0.0f, 1.0f);
}

// The component goes with its object, so the pointer from Show must not be used afterwards.
void AdCard::Hide() { engine().world().destroy(&object()); }

} // namespace game
