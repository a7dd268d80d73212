/*
 * Creates the named interface objects that the screen layouts are composed of. Place makes every
 * rectangle, Stretch and Label build on it, and the remaining helpers add pictures, texts or
 * button behaviour. The returned pointers let the caller adjust a part after it is made.
 */
#include "game/ui/InterfaceBuilder.h"

#include "game/localization/EasyLocalizer.h"

namespace game::ui {

using namespace engine::ui;

RectTransform* Place(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
    auto* rect = world.create(name, parent)->addComponent<RectTransform>();
    // One value serves as both anchors and the pivot, so the part keeps its size and its position
    // is measured between matching points of parent and part.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

RectTransform* Stretch(engine::World& world, engine::Object* parent, const std::string& name) {
    RectTransform* rect = Place(world, parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->stretchToParent();
    return rect;
}

Image* Panel(RectTransform* rect, glm::vec4 colour) {
    auto* image = rect->object().addComponent<Image>();
    image->sprite = "panel";
    image->type = ImageType::Sliced;
    image->color = colour;
    return image;
}

Text* Label(engine::World& world, engine::Object* parent, const std::string& name, float maxSize, Alignment alignment, float inset) {
    RectTransform* rect = Stretch(world, parent, name);
    // The vertical inset is half the horizontal one: 12 gives 12 at the sides and 6 above and
    // below.
    rect->setOffsetMin({inset, inset * 0.5f});
    rect->setOffsetMax({-inset, -inset * 0.5f});
    auto* text = rect->object().addComponent<Text>();
    text->alignment = alignment;
    text->bestFit = true;
    text->maxSize = maxSize;
    // Best fit shrinks the text from maxSize down to this and no further.
    text->minSize = 14.0f;
    text->fontSize = maxSize;
    return text;
}

Text* Symbol(engine::World& world, engine::Object* parent, const std::string& name, std::string sign, float maxSize) {
    Text* text = Label(world, parent, name, maxSize, Alignment::MiddleCenter);
    text->text = std::move(sign);
    return text;
}

Text* LocalizedLabel(engine::World& world, engine::Object* parent, const std::string& name, const std::string& key, float maxSize,
                     Alignment alignment) {
    Text* text = Label(world, parent, name, maxSize, alignment);
    auto* localizer = text->object().addComponent<EasyLocalizer>();
    // The key must be set before the update, which fills the label at once.
    localizer->LocalizedKey = key;
    localizer->UpdateTexts();
    return text;
}

Button* MakeButton(RectTransform* rect, std::function<void()> onClick, glm::vec4 colour) {
    auto* image = rect->object().addComponent<Image>();
    image->sprite = "button";
    image->type = ImageType::Sliced;
    image->color = colour;
    auto* button = rect->object().addComponent<Button>();
    button->targetGraphic = image;
    // An empty function adds no listener, so callers can attach their own later.
    if (onClick) button->onClick.addAuthoredListener(std::move(onClick));
    return button;
}

RectTransform* ScreenPanel(engine::World& world, engine::Object* root, glm::vec2 size) {
    RectTransform* dim = Stretch(world, root, "Backdrop");
    // Clearing the sprite Panel has just set leaves a flat colour without the panel picture.
    Panel(dim, kDimColour)->sprite.clear();
    // As a child of the backdrop, the panel is hidden or removed along with it.
    RectTransform* panel = Place(world, &dim->object(), "Panel", {0.5f, 0.5f}, {0, 0}, size);
    Panel(panel);
    return panel;
}

} // namespace game::ui
