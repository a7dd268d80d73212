#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

// One participant in the lobby: picture, name and rating.
class LobbyItemUI final : public engine::Component {
public:
    engine::Handle<engine::ui::Image> img;
    engine::Handle<engine::ui::Text> fisherName;
    engine::Handle<engine::ui::Text> experience;

    void Init(const std::string& fishersPic, const std::string& fishersName, float exp);
};

} // namespace game
