#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

// Small helpers the game's interface layouts are written with. Sizes are reference units
// (1920x1080); labels shrink to fit their box so every language stays inside it.
namespace game::ui {

inline constexpr glm::vec4 kPanelColour{0.05f, 0.17f, 0.27f, 0.94f};
inline constexpr glm::vec4 kButtonColour{0.13f, 0.60f, 0.80f, 1.0f};
inline constexpr glm::vec4 kDimColour{0.0f, 0.03f, 0.06f, 0.72f};

engine::ui::RectTransform* Place(engine::World& world, engine::Object* parent, const std::string& name, glm::vec2 anchor,
                                 glm::vec2 position, glm::vec2 size);
engine::ui::RectTransform* Stretch(engine::World& world, engine::Object* parent, const std::string& name);
engine::ui::Image* Panel(engine::ui::RectTransform* rect, glm::vec4 colour = kPanelColour);
// A best-fit text filling its parent (less `inset` on each side).
engine::ui::Text* Label(engine::World& world, engine::Object* parent, const std::string& name, float maxSize,
                        engine::ui::Alignment alignment, float inset = 12.0f);
// A centred sign (an arrow, a cross) that needs no translation.
engine::ui::Text* Symbol(engine::World& world, engine::Object* parent, const std::string& name, std::string sign, float maxSize);
// The same with a string-table key that follows every language change.
engine::ui::Text* LocalizedLabel(engine::World& world, engine::Object* parent, const std::string& name, const std::string& key,
                                 float maxSize, engine::ui::Alignment alignment = engine::ui::Alignment::MiddleCenter);
// A full-screen dimmed backdrop with a centred panel; returns the panel.
engine::ui::RectTransform* ScreenPanel(engine::World& world, engine::Object* root, glm::vec2 size);
engine::ui::Button* MakeButton(engine::ui::RectTransform* rect, std::function<void()> onClick, glm::vec4 colour = kButtonColour);

} // namespace game::ui
