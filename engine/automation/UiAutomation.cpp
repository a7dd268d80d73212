/*
 * Turns button names into pointer presses and reports what the interface shows as JSON. Both
 * commands go through pressPoint, which rebuilds the interface, matches the name among the usable
 * buttons and raycasts the centre of each match; the handler then sends pointer events to that
 * point or returns an error text. The registered handlers keep a reference to the UiModule, so it
 * must outlive their last call.
 */
#include "engine/automation/UiAutomation.h"

#include "engine/core/Object.h"
#include "engine/automation/Automation.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

namespace engine {

namespace {

using json = nlohmann::ordered_json;

// Automation's own pointers, apart from touch ids (which are never negative).
constexpr int kClickPointer = -1;
// Kept apart from kClickPointer so that a release looks up where the hold went down, not where a
// click landed.
constexpr int kHoldPointer = -2;

struct ButtonOnScreen {
    ui::Button* button;
    ui::Rect screenBounds;
};

// Reads what the canvases currently hold and rebuilds nothing itself, so callers run rebuildAll
// first or get stale bounds.
std::vector<ButtonOnScreen> usableButtons(ui::UiModule& ui) {
    std::vector<ButtonOnScreen> found;
    for (const ui::Canvas* canvas : ui.canvases()) {
        for (const ui::VisibleControl& control : canvas->visibleControls()) {
            auto* button = dynamic_cast<ui::Button*>(control.control);
            if (button && control.interactable && control.receivesPointer) found.push_back({button, control.screenBounds});
        }
    }
    return found;
}

// Reference units (1920x1080, origin bottom-left) of a screen rectangle: [x, y, w, h].
// Hundredths are plenty and keep float noise out of what scripts compare.
json referenceRect(const ui::Rect& screen, glm::vec2 screenSize) {
    // In a 960x540 window both factors are 2, so a screen x of 100.004 becomes 200.008 and is
    // reported as 200.01.
    const glm::vec2 scale{ScriptRunner::kReferenceWidth / screenSize.x, ScriptRunner::kReferenceHeight / screenSize.y};
    // Rounds in double because a float result would widen to stray digits in the JSON, 0.1 turning
    // into 0.10000000149.
    const auto unit = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    return json::array({unit(screen.min.x * scale.x), unit(screen.min.y * scale.y), unit(screen.size.x * scale.x), unit(screen.size.y * scale.y)});
}

bool namedAs(const Object& object, const std::string& name) {
    if (object.name() == name) return true;
    const std::string path = object.path();
    // A partial path has to start at a slash: "Menu/Play" matches "Root/Menu/Play" but not
    // "Root/SubMenu/Play". The size test keeps the index of that slash from wrapping below zero.
    return path == name || (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}

// The centre of the button named `name` when the pointer would really reach it there, or an
// error message.
std::variant<glm::vec2, std::string> pressPoint(ui::UiModule& ui, const std::string& command, const std::string& name) {
    ui.rebuildAll();
    std::optional<std::string> coveredBy;
    // Several buttons may share a name; the first one that can be reached wins, and a covered one
    // does not end the search.
    for (const ButtonOnScreen& candidate : usableButtons(ui)) {
        if (!namedAs(candidate.button->object(), name)) continue;
        const glm::vec2 centre = candidate.screenBounds.center();
        const std::vector<ui::RaycastHit> hits = ui.raycastAll(centre);
        Object* top = hits.empty() ? nullptr : hits.front().object;
        // The front hit may be another object than the button, so the comparison is with the
        // control that would take a click there.
        if (ui::findPointerTarget(top, ui::PointerEventKind::Click) == candidate.button) return centre;
        // Overwritten by each covered match, so the error names what covers the last one.
        coveredBy = top ? top->path() : std::string("nothing that takes the pointer");
    }
    if (coveredBy) return command + ": the button \"" + name + "\" is covered by \"" + *coveredBy + "\"";
    return command + ": no visible interactable button named \"" + name + "\"";
}

json uiState(ui::UiModule& ui) {
    ui.rebuildAll();
    json texts = json::array();
    json buttons = json::array();
    for (const ui::Canvas* canvas : ui.canvases()) {
        for (const ui::VisibleText& shown : canvas->visibleTexts()) {
            texts.push_back({{"path", shown.text->object().path()}, {"text", shown.text->displayedText()}});
        }
    }
    for (const ButtonOnScreen& b : usableButtons(ui)) {
        buttons.push_back({{"name", b.button->object().name()}, {"path", b.button->object().path()}, {"rect", referenceRect(b.screenBounds, ui.screenSize())}});
    }
    // Pairs led by a string become object members, and ordered_json keeps them in the order
    // written.
    return {{"texts", texts}, {"buttons", buttons}};
}

} // namespace

void addUiAutomation(Automation& automation, ui::UiModule& ui) {
    automation.addState("ui", [&ui] { return uiState(ui); });
    automation.setCommand("click", [&ui](const std::vector<std::string>& args) -> std::optional<std::string> {
        // at(0) throws on an empty list, so callers must pass a name.
        const auto point = pressPoint(ui, "click", args.at(0));
        if (const auto* error = std::get_if<std::string>(&point)) return *error;
        const glm::vec2 at = std::get<glm::vec2>(point);
        ui.events().pointerDown(kClickPointer, at);
        ui.events().pointerUp(kClickPointer, at);
        return std::nullopt;
    });
    // The runner calls hold with "press" at the start and "release" when the time is up.
    automation.setCommand("hold", [&ui](const std::vector<std::string>& args) -> std::optional<std::string> {
        // Handled before any name lookup, so a vanished button cannot make the release fail and
        // leave the pointer down.
        if (args.size() > 1 && args[1] == "release") {
            // Lifted where it went down, even if the button has moved or gone since.
            ui.events().pointerUp(kHoldPointer, ui.events().pointerPosition(kHoldPointer).value_or(glm::vec2(0.0f)));
            return std::nullopt;
        }
        const auto point = pressPoint(ui, "hold", args.at(0));
        if (const auto* error = std::get_if<std::string>(&point)) return *error;
        ui.events().pointerDown(kHoldPointer, std::get<glm::vec2>(point));
        return std::nullopt;
    });
}

} // namespace engine
