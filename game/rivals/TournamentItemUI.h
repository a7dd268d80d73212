#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace game {

// One standings bar: the participant's short name, a fill for the score against the
// leader's, and a fish icon that climbs the bar with it.
class TournamentItemUI final : public engine::Component {
public:
    engine::Handle<engine::ui::Text> name;
    engine::Handle<engine::ui::Image> fill;
    engine::Handle<engine::ui::RectTransform> fish;

    void Init(const std::string& title, const std::string& bg, const std::string& fishIcon, float progress);
    float progress() const;
};

} // namespace game
