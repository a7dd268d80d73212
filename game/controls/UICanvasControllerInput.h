#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>

#include <limits>

namespace game::Kestrow {

class KestrowInputs;

// Where the on-screen controls deliver their values: the diver's input state.
class UICanvasControllerInput final : public engine::Component {
public:
    static constexpr double kFireRepeatSeconds = 0.5;

    bool isPlayerInTrigger = false;
    // Fire changes before this game time are dropped.
    double timer = std::numeric_limits<double>::lowest();
    engine::Handle<KestrowInputs> kestrowInputs;

    void VirtualMoveInput(glm::vec2 value);
    void VirtualLookInput(glm::vec2 value);
    void VirtualMoveUpInput(bool value);
    void VirtualMoveDownInput(bool value);
    // One change per half second: a short tap leaves fire set until the speargun takes it.
    void VirtualFireInput(bool value);
};

} // namespace game::Kestrow
