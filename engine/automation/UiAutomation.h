#pragma once

namespace engine {

class Automation;
namespace ui {
class UiModule;
}

// The interface as automation scripts see it: the state member "ui" (visible texts, and the
// interactable buttons with their screen rectangles in reference units, origin bottom-left)
// and the commands click and hold, which press a button through the real pointer path; a
// button that is missing, not interactable or covered by something else is an error.
void addUiAutomation(Automation& automation, ui::UiModule& ui);

} // namespace engine
