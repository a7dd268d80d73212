#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

#include <glm/vec2.hpp>

#include <limits>

namespace engine::ui {
class Image;
}

namespace game::Kestrow {

class KestrowInputs;

// Where the on-screen controls deliver their values: the diver's input state.
class UICanvasControllerInput final : public engine::Component {
public:
    static constexpr double kFireRepeatSeconds = 0.5;

    engine::Handle<engine::Object> moveDown; // the sink button
    engine::Handle<engine::Object> moveUp;   // the rise button
    engine::Handle<engine::Object> btnShoot; // shown by the speargun while it follows a fish
    // The pictures of a button highlighted by the tutorial and of a plain one.
    std::string circleHelper = "ring";
    std::string normalCircle = "circle";
    // The highlight's blink colours.
    std::string color1 = "#57B3F5";
    std::string color2 = "#0666AB";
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

    // Shows or hides the rise and sink buttons.
    void onVisibleAllControls(bool show);
    // The tutorial's highlight of one button: the others hidden, this one blinking for 8 s,
    // everything back after 4 s.
    void ActivateHelpBtn(engine::Object& btn);
    // Something to interact with is within reach of the diver, or no longer.
    void onContainerTrigger(bool value);

    void awake() override;

private:
    engine::Routine EnableAllAfter(engine::Handle<engine::ui::Image> image, float seconds);
    void EnableAll(engine::ui::Image& image);
};

} // namespace game::Kestrow
