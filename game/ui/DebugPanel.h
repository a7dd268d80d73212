#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}
namespace engine::ui {
class Text;
}

namespace game {

class DebugAddEquipment;
class DebugPerfomance;

// The developer panel: a small tab in the upper left corner, between the task line and the
// joystick, that opens a grid of the developer tools' buttons. It sits on its own canvas, not
// in the view registry, so opening it never pauses the game. Only a build with the developer
// tools has it.
class DebugPanel final : public engine::Component {
public:
    engine::Handle<engine::Object> body;
    // Labels that follow the switches they name.
    struct LiveLabel {
        engine::Handle<engine::ui::Text> text;
        std::function<std::string()> read;
    };
    std::vector<LiveLabel> liveLabels;

    void Toggle();
    void lateUpdate() override;
};

// Builds the panel over the game, bound to the tools' components.
void BuildDebugPanel(engine::World& world, DebugPerfomance& switches, DebugAddEquipment& grants);

} // namespace game
