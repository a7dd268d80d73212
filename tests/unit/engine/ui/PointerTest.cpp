/*
 * Drives the interface with touches and checks which objects they reach and what the controls do
 * in response. Raycast tests ask the UI system directly, while the others feed touches to the
 * engine's input and run frames, so that hit testing, press state, events and tints are exercised
 * together. Touches take effect only when a frame runs, which is why the tests put a frame after
 * each step that must be seen separately. Listeners append to logs, and the order of the entries
 * is part of what is checked.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace engine::ui;
using ::testing::ElementsAre;
using uitest::UiTest;

class PointerTest : public UiTest {
protected:
    // Builds a clickable image whose click listener records its name. The image is both the hit
    // area and the graphic that gets tinted.
    Button* button(const std::string& name, engine::Object* parent, glm::vec2 position, glm::vec2 size, std::vector<std::string>& log) {
        Image* img = image(name, parent, position, size);
        auto* b = img->object().addComponent<Button>();
        b->targetGraphic = img;
        // The log is captured by reference and must outlive the last click; the name is copied,
        // since the parameter ends with this call.
        b->onClick.addListener([&log, name] { log.push_back(name); });
        return b;
    }
    std::vector<std::string> hitNames(glm::vec2 point) {
        // Elements created or changed since the last layout pass need a rebuild before their
        // rectangles can be hit correctly.
        ui.rebuildAll();
        std::vector<std::string> names;
        for (const RaycastHit& hit : ui.raycastAll(point)) names.push_back(hit.object->name());
        return names;
    }
    // A tap through the engine's input, as the platform or a script delivers it.
    void tap(glm::vec2 point, int id = 1) {
        // Press and release each get a frame of their own, so the press is handled as a separate
        // step before the release arrives.
        engine.input().touchDown(id, point);
        engine.runFrame(0.02);
        engine.input().touchUp(id, point);
        engine.runFrame(0.02);
    }
};

// Later siblings lie above earlier ones and children above their parent, which puts Front before
// Middle before Back. Ghost also covers the point but has opted out of raycasts, and Elsewhere
// lies too far right.
TEST_F(PointerTest, RaycastListsEveryTargetUnderThePointTopmostFirst) {
    Image* back = image("Back", nullptr, {0, 0}, {400, 400});
    image("Middle", &back->object(), {0, 0}, {200, 200});
    image("Front", nullptr, {0, 0}, {100, 100});
    image("Elsewhere", nullptr, {500, 0}, {100, 100});
    image("Ghost", nullptr, {0, 0}, {300, 300})->raycastTarget = false;
    EXPECT_THAT(hitNames(at(960, 540)), ElementsAre("Front", "Middle", "Back"));
    // 150 right of the centre is outside Middle's half width of 100 but inside Back's 200.
    EXPECT_THAT(hitNames(at(960 + 150, 540)), ElementsAre("Back"));

    // A canvas sorted higher is on top of everything in a lower one.
    engine::Object* overlayObject = engine.world().create("Overlay");
    overlayObject->addComponent<Canvas>()->sortingOrder = 5;
    image("Popup", overlayObject, {0, 0}, {50, 50});
    EXPECT_THAT(hitNames(at(960, 540)), ElementsAre("Popup", "Front", "Middle", "Back"));
}

TEST_F(PointerTest, CanvasGroupsThatDoNotBlockRaycastsLetThePointerThrough) {
    Image* back = image("Back", nullptr, {0, 0}, {400, 400});
    Image* panel = image("Panel", nullptr, {0, 0}, {200, 200});
    image("Inside", &panel->object(), {0, 0}, {100, 100});
    auto* group = panel->object().addComponent<CanvasGroup>();
    // Turns off hits for Panel and for Inside below it, so only the sibling behind them is left.
    group->blocksRaycasts = false;
    EXPECT_THAT(hitNames(at(960, 540)), ElementsAre("Back"));
    // A nested group cannot switch blocking back on, unless it ignores its parents.
    auto* inner = panel->object().children()[0]->addComponent<CanvasGroup>();
    EXPECT_THAT(hitNames(at(960, 540)), ElementsAre("Back"));
    inner->ignoreParentGroups = true;
    // Only Inside returns: its own group now decides for it, while Panel still follows the group
    // that does not block.
    EXPECT_THAT(hitNames(at(960, 540)), ElementsAre("Inside", "Back"));
    (void)back;
}

TEST_F(PointerTest, AMaskClipsTheRaycastToItsRectangle) {
    Image* view = image("View", nullptr, {0, 0}, {100, 100});
    view->object().addComponent<RectMask>();
    // Keeps the mask's own image out of the results, so the list shows the fate of Content alone.
    // The mask still clips, as the second check proves.
    view->raycastTarget = false;
    image("Content", &view->object(), {0, 0}, {400, 100});
    EXPECT_THAT(hitNames(at(960 + 40, 540)), ElementsAre("Content"));
    // 120 from the centre is within Content, which reaches 200, but beyond the mask's half width
    // of 50.
    EXPECT_TRUE(hitNames(at(960 + 120, 540)).empty());
}

TEST_F(PointerTest, ATapClicksTheTopmostButtonOnly) {
    std::vector<std::string> clicks;
    button("Under", nullptr, {0, 0}, {300, 100}, clicks);
    // Over covers x 1010 to 1110, the right third of Under. The first tap lands where both overlap
    // and the second where only Under lies.
    button("Over", nullptr, {100, 0}, {100, 100}, clicks);
    tap(at(960 + 100, 540));
    tap(at(960 - 100, 540));
    EXPECT_THAT(clicks, ElementsAre("Over", "Under"));
    EXPECT_FALSE(ui.events().isPressed(1));
}

TEST_F(PointerTest, ATouchOnTheInterfaceIsKnownNotToBeForTheGame) {
    std::vector<std::string> clicks;
    button("Fire", nullptr, {0, 0}, {100, 100}, clicks);
    engine.input().touchDown(3, at(960, 540));
    engine.input().touchDown(4, at(100, 100));
    // Neither touch is lifted, so both are still active when the event system is asked about them
    // by id.
    engine.runFrame(0.02);
    EXPECT_TRUE(ui.events().isPointerOverInterface(3));
    EXPECT_FALSE(ui.events().isPointerOverInterface(4));
}

// The authored listener is added after the button's own one yet runs first, so order depends on
// the kind of listener before the order of adding. Clearing removes only those added with
// addListener.
TEST_F(PointerTest, ClickListenersRunAuthoredFirstAndRemoveAllKeepsThem) {
    std::vector<std::string> log;
    Button* b = button("Buy", nullptr, {0, 0}, {100, 100}, log);
    b->onClick.addAuthoredListener([&log] { log.push_back("authored"); });
    b->onClick.addListener([&log] { log.push_back("second"); });
    tap(at(960, 540));
    EXPECT_THAT(log, ElementsAre("authored", "Buy", "second"));
    log.clear();
    b->onClick.removeAllListeners();
    tap(at(960, 540));
    EXPECT_THAT(log, ElementsAre("authored"));
}

// A button is usable only when both its own flag and the group above it allow it. The single Sell
// at the end also shows that blocked taps are not held back and delivered later.
TEST_F(PointerTest, DisabledButtonsAndGroupsTakeNoClicksAndShowTheDisabledTint) {
    std::vector<std::string> clicks;
    Button* b = button("Sell", nullptr, {0, 0}, {100, 100}, clicks);
    b->interactable = false;
    tap(at(960, 540));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(b->targetGraphic->stateTint, b->colors.disabled);
    b->interactable = true;
    // Placed on the canvas object itself, the group governs the button without being its direct
    // neighbour or sharing its object.
    auto* group = canvasObject->addComponent<CanvasGroup>();
    group->interactable = false;
    tap(at(960, 540));
    EXPECT_TRUE(clicks.empty());
    group->interactable = true;
    tap(at(960, 540));
    EXPECT_THAT(clicks, ElementsAre("Sell"));
    EXPECT_EQ(b->targetGraphic->stateTint, b->colors.normal);
}

TEST_F(PointerTest, PressTintsAndReleasingElsewhereDoesNotClick) {
    std::vector<std::string> clicks;
    Button* b = button("Shop", nullptr, {0, 0}, {100, 100}, clicks);
    engine.input().touchDown(1, at(960, 540));
    engine.runFrame(0.02);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->targetGraphic->stateTint, b->colors.pressed);
    // Moves well outside the button, which spans only 100x100 around the centre, before lifting.
    // The press began on the button, but the release does not end on it.
    engine.input().touchMove(1, at(1500, 900));
    engine.runFrame(0.02);
    engine.input().touchUp(1, at(1500, 900));
    engine.runFrame(0.02);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(b->isPressed());
}

TEST_F(PointerTest, PointerEventsArriveInOrderAndADragCancelsTheClick) {
    Image* pad = image("Pad", nullptr, {0, 0}, {400, 400});
    auto* listener = pad->object().addComponent<PointerListener>();
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
    // Subscribes one event to the shared log under a given label. The subscriptions are kept in
    // subs until the test ends, and subs is declared after log, so it is destroyed first.
    const auto note = [&](engine::Event<const PointerEvent&>& e, std::string name) {
        subs.push_back(e.subscribe([&log, name](const PointerEvent&) { log.push_back(name); }));
    };
    note(listener->down, "down");
    note(listener->up, "up");
    note(listener->click, "click");
    note(listener->beginDrag, "beginDrag");
    note(listener->drag, "drag");
    note(listener->endDrag, "endDrag");
    note(listener->enter, "enter");
    note(listener->exit, "exit");
    tap(at(960, 540));
    // Lifting a touch also ends its hover, so exit follows the click even though the finger never
    // left the pad.
    EXPECT_THAT(log, ElementsAre("enter", "down", "up", "click", "exit"));
    log.clear();
    engine.input().touchDown(1, at(960, 540));
    engine.runFrame(0.02);
    engine.input().touchMove(1, at(960 + 5, 540)); // under the drag threshold
    engine.runFrame(0.02);
    engine.input().touchMove(1, at(960 + 50, 540));
    engine.runFrame(0.02);
    engine.input().touchUp(1, at(960 + 50, 540));
    engine.runFrame(0.02);
    // The 5 unit move leaves no entry. The 50 unit move starts the drag and reports its first step
    // in the same frame; after that the release gives up and endDrag but no click, although it is
    // still over the pad.
    EXPECT_THAT(log, ElementsAre("enter", "down", "beginDrag", "drag", "up", "endDrag", "exit"));
}

TEST_F(PointerTest, SliderFollowsTheDragInWholeNumbers) {
    Image* track = image("Track", nullptr, {0, 0}, {400, 40});
    auto* slider = track->object().addComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    RectTransform* fill = element("Fill", &track->object(), {0, 0}, {0, 0});
    slider->fillRect = fill;
    std::vector<float> values;
    slider->onValueChanged.addListener([&values](float v) { values.push_back(v); });
    // The track starts at x 760, so the press is at 120 of 400, or 0.3 of the range 0 to 10,
    // giving 3. Pressing alone sets the value, before any movement.
    engine.input().touchDown(1, at(960 - 200 + 120, 540)); // 30 % along
    engine.runFrame(0.02);
    engine.input().touchMove(1, at(960 + 500, 540)); // past the end
    engine.runFrame(0.02);
    engine.input().touchUp(1, at(960 + 500, 540));
    engine.runFrame(0.02);
    // The move past the end clamps to 10, and releasing there reports nothing more because the
    // value is unchanged. The fill's right anchor holds the normalized value, here 1.
    EXPECT_THAT(values, ElementsAre(3.0f, 10.0f));
    EXPECT_EQ(fill->anchorMax.x, 1.0f);
}

TEST_F(PointerTest, ToggleFlipsOnClickAndShowsItsCheck) {
    Image* box = image("Music", nullptr, {0, 0}, {60, 60});
    auto* toggle = box->object().addComponent<Toggle>();
    Image* check = image("Check", &box->object(), {0, 0}, {40, 40});
    toggle->checkGraphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.addListener([&changes](bool on) { changes.push_back(on); });
    // The check starts out as an ordinary enabled image; a frame has to run before the toggle's
    // off state shows in it.
    engine.runFrame(0.02);
    EXPECT_FALSE(check->enabled());
    tap(at(960, 540));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    // The second argument asks for a silent change, so the log keeps only the true from the tap.
    toggle->setIsOn(false, false);
    EXPECT_THAT(changes, ElementsAre(true));
}

} // namespace
