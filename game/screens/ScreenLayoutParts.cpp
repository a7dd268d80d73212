/*
 * Supplies the building blocks that screen layouts share: panels, buttons, titles, price tags,
 * purses and scrolling lists. The helpers place a rect under a given parent, add components to it,
 * and mostly return the piece a caller still has to fill, recolour or store. Larger parts are made
 * from smaller ones: Purse uses PriceTag, which uses Picture, and ScrollArea adds a layout to
 * ScrollViewport.
 */
#include "game/screens/ScreenLayoutParts.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/PurseView.h"
#include "game/ui/InterfaceBuilder.h"

#include <utility>

namespace game::screens {

using namespace engine::ui;
using namespace game::ui;

// Gives back two things: the stretched root through content, and the panel inside it as the
// result. Switching content off hides the panel with it.
RectTransform* ScreenContent(engine::World& world, engine::Object& root, glm::vec2 panelSize, engine::Object*& content) {
    content = &Stretch(world, &root, "Content")->object();
    return ScreenPanel(world, content, panelSize);
}

// Both sides come from one mirrored description: the anchor is the left or right edge, and the 22
// units of margin change sign with it.
void ArrowButton(engine::World& world, RectTransform* panel, bool left, float y, glm::vec2 size, std::function<void()> onClick) {
    RectTransform* rect = Place(world, &panel->object(), left ? "btnLeft" : "btnRight", {left ? 0.0f : 1.0f, 0.5f}, {left ? 22.0f : -22.0f, y}, size);
    MakeButton(rect, std::move(onClick));
    Symbol(world, &rect->object(), "Arrow", left ? "◀" : "▶", 62);
}

void CloseButton(engine::World& world, RectTransform* panel, const std::string& name, std::function<void()> onClick) {
    RectTransform* close = Place(world, &panel->object(), name, {1, 1}, {-24, -24}, {96, 96});
    MakeButton(close, std::move(onClick), kCloseColour);
    Symbol(world, &close->object(), "Cross", "✕", 56);
}

// Returns the label so the caller can still restyle it, as the fish guide does with its colour.
Text* PanelTitle(engine::World& world, RectTransform* panel, const std::string& key, float width) {
    RectTransform* title = Place(world, &panel->object(), "Title", {0.5f, 1}, {0, -24}, {width, 100});
    Text* text = LocalizedLabel(world, &title->object(), "Text", key, 64);
    text->bold = true;
    return text;
}

Image* Picture(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               const std::string& sprite) {
    auto* image = Place(world, parent, name, anchor, position, size)->object().addComponent<Image>();
    image->sprite = sprite;
    // A picture is decoration: it must not take the press meant for the button or row it lies on.
    image->raycastTarget = false;
    return image;
}

// Splits the tag into a square picture as wide as the tag is high and an amount in the remainder.
// A size of 180 × 64 gives a 64 × 64 picture, a box 116 wide and text of 51.2. The width must
// exceed the height or no room is left for the amount.
PriceTagParts PriceTag(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, const char* picture) {
    RectTransform* tag = Place(world, parent, name, anchor, position, size);
    Picture(world, &tag->object(), "Picture", {0, 0.5f}, {0, 0}, {size.y, size.y}, picture);
    RectTransform* box = Place(world, &tag->object(), "Amount", {1, 0.5f}, {0, 0}, {size.x - size.y, size.y});
    Text* text = Label(world, &box->object(), "Text", size.y * 0.8f, Alignment::MiddleLeft, 8);
    text->bold = true;
    // Converting to std::string compares the characters; comparing two const char pointers would
    // compare addresses. Any picture other than the gem one gets the gold colour.
    text->color = picture == std::string(kGemPicture) ? kGemText : kGoldText;
    return {&tag->object(), text};
}

// The backing fits its tags: gold spans 8 to 218 of 230, and gems 228 to 408 of 420. Without gems
// that handle stays empty, and PurseView::Refresh skips it.
void Purse(engine::World& world, RectTransform* panel, bool withGems) {
    RectTransform* rect = Place(world, &panel->object(), "Purse", {0, 1}, {30, -34}, {withGems ? 420.0f : 230.0f, 72});
    Panel(rect, {0, 0, 0, 0.35f});
    auto* purse = rect->object().addComponent<PurseView>();
    purse->gold = PriceTag(world, &rect->object(), "Gold", {0, 0.5f}, {8, 0}, {210, 60}, kGoldPicture).amount;
    if (withGems) purse->gems = PriceTag(world, &rect->object(), "Gems", {0, 0.5f}, {228, 0}, {180, 60}, kGemPicture).amount;
}

// The key names the caption's text, while name is only the object's name. The rect is returned so
// that callers can reach the button component or switch the object.
RectTransform* CaptionButton(engine::World& world, engine::Object* parent, const std::string& name, const std::string& key, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, std::function<void()> onClick, glm::vec4 colour, float maxSize) {
    RectTransform* rect = Place(world, parent, name, anchor, position, size);
    MakeButton(rect, std::move(onClick), colour);
    LocalizedLabel(world, &rect->object(), "Label", key, maxSize)->bold = true;
    return rect;
}

// Builds row number line, counted from 0 at the top, and returns the empty value label for the
// caller to fill. Caption and value take 0.62 and 0.375 of the width, so at 400 they are 248 and
// 150 wide with 2 between them.
Text* AttributeLine(engine::World& world, engine::Object* group, int line, const std::string& key, float width) {
    RectTransform* row = Place(world, group, key, {0, 1}, {0, -kLineHeight * static_cast<float>(line)}, {width, kLineHeight});
    RectTransform* caption = Place(world, &row->object(), "Caption", {0, 0.5f}, {0, 0}, {width * 0.62f, kLineHeight});
    Text* label = LocalizedLabel(world, &caption->object(), "Text", key, 28, Alignment::MiddleLeft, 2);
    label->color = kLabelColour;
    RectTransform* value = Place(world, &row->object(), "Value", {1, 0.5f}, {0, 0}, {width * 0.375f, kLineHeight});
    Text* text = Label(world, &value->object(), "Text", 30, Alignment::MiddleRight, 2);
    text->bold = true;
    // The row is one line high, so a wrapped value would run into the next row.
    text->wrap = false;
    return text;
}

// Builds the fixed window with its mask and scroller, and returns the content that moves inside
// it. Children belong under that result. No layout group is added here; a caller that wants its
// children lined up adds one, as ScrollArea does.
RectTransform* ScrollViewport(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                              bool vertical) {
    RectTransform* viewport = Place(world, parent, name, {0, 1}, position, size);
    viewport->object().addComponent<RectMask>();
    // A clear picture so a drag anywhere in the area reaches the scroller.
    auto* catcher = viewport->object().addComponent<Image>();
    catcher->color = {0, 0, 0, 0};
    // The content keeps the window's size across the scrolling direction and starts at 0 along it,
    // where the fitter sets the length. A vertical 1440 × 640 window starts with content of 1440 ×
    // 0.
    RectTransform* content = Place(world, &viewport->object(), "Content", {0, 1}, {0, 0}, vertical ? glm::vec2(size.x, 0) : glm::vec2(0, size.y));
    auto* fitter = content->object().addComponent<ContentSizeFitter>();
    if (vertical) fitter->verticalFit = FitMode::PreferredSize;
    else fitter->horizontalFit = FitMode::PreferredSize;
    auto* scroll = viewport->object().addComponent<ScrollRect>();
    scroll->content = content;
    // Exactly one axis is enabled, the same one the fitter sizes.
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    return content;
}

RectTransform* ScrollArea(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                          bool vertical) {
    RectTransform* content = ScrollViewport(world, parent, name, position, size, vertical);
    // One arm is cast to the shared base because the conditional operator finds no common type for
    // pointers to two sibling classes.
    LinearLayoutGroup* line = vertical ? static_cast<LinearLayoutGroup*>(content->object().addComponent<VerticalLayoutGroup>())
                                       : content->object().addComponent<HorizontalLayoutGroup>();
    line->spacing = 14;
    return content;
}

} // namespace game::screens
