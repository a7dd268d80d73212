#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/InterfaceBuilder.h"

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

// Pieces the shop, pocket and lakes screens share, in the look of the rest of the interface.
namespace game::screens {

inline constexpr glm::vec4 kCardColour{0.09f, 0.27f, 0.40f, 0.96f};
inline constexpr glm::vec4 kSellColour{0.20f, 0.72f, 0.36f, 1.0f};
inline constexpr glm::vec4 kCloseColour{0.75f, 0.25f, 0.25f, 1.0f};
inline constexpr glm::vec4 kGoldText{1.0f, 0.86f, 0.35f, 1.0f};
inline constexpr glm::vec4 kGemText{0.55f, 0.92f, 1.0f, 1.0f};
inline constexpr glm::vec4 kLabelColour{0.75f, 0.88f, 0.95f, 1.0f};
inline constexpr float kLineHeight = 34;
inline constexpr const char* kGoldPicture = "Icons/Gold1";
inline constexpr const char* kGemPicture = "Icons/Gems1";

// A screen of the registry: its object with the view component, the content the view shows
// and hides, and a dimmed backdrop with a centred panel of the given size.
template <class View>
struct DimmedScreen {
    View* view;
    engine::Object* content;
    engine::ui::RectTransform* panel;
};
engine::ui::RectTransform* ScreenContent(engine::World& world, engine::Object& root, glm::vec2 panelSize, engine::Object*& content);
template <class View>
DimmedScreen<View> MakeScreen(engine::World& world, engine::Object& parent, const std::string& name, glm::vec2 panelSize) {
    engine::Object* root = &ui::Stretch(world, &parent, name)->object();
    auto* view = root->addComponent<View>();
    engine::Object* content = nullptr;
    engine::ui::RectTransform* panel = ScreenContent(world, *root, panelSize, content);
    view->content = content;
    return {view, content, panel};
}
// A ◀ or ▶ button at the middle of a panel's left or right edge.
void ArrowButton(engine::World& world, engine::ui::RectTransform* panel, bool left, float y, glm::vec2 size, std::function<void()> onClick);
// The cross in a panel's upper right corner.
void CloseButton(engine::World& world, engine::ui::RectTransform* panel, const std::string& name, std::function<void()> onClick);
// A panel's title across its top.
engine::ui::Text* PanelTitle(engine::World& world, engine::ui::RectTransform* panel, const std::string& key, float width);
// A picture; it takes no pointer, so the button under it does.
engine::ui::Image* Picture(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const std::string& sprite = "");
// A coin or gem picture with an amount right of it.
struct PriceTagParts {
    engine::Object* group;
    engine::ui::Text* amount;
};
PriceTagParts PriceTag(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, const char* picture);
// The player's gold, and gems when asked, at the upper left of a panel.
void Purse(engine::World& world, engine::ui::RectTransform* panel, bool withGems);
// A button with a string-table caption.
engine::ui::RectTransform* CaptionButton(engine::World& world, engine::Object* parent, const std::string& name, const std::string& key,
                                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> onClick,
                                         glm::vec4 colour, float maxSize = 44);
// An attribute line of a card, `line` rows down a group: the caption on the left, the value on
// the right; returns the value text.
engine::ui::Text* AttributeLine(engine::World& world, engine::Object* group, int line, const std::string& key, float width);
// A clipped area that scrolls along one axis; returns its content rectangle, which the
// caller lays out.
engine::ui::RectTransform* ScrollViewport(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 position,
                                          glm::vec2 size, bool vertical);
// The same with the content in a line along the axis.
engine::ui::RectTransform* ScrollArea(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 position,
                                      glm::vec2 size, bool vertical);

} // namespace game::screens
