/*
 * Works the interface as a script would, through the state and commands that addUiAutomation
 * registers with an Automation object. The fixture builds one menu with a "Shop" button and label,
 * and the tests look at what is reported, which names are accepted and whether shopClicks rises. A
 * command answers nullopt on success and a message on refusal. The last test sends touches through
 * the engine's input instead, to reach the same button without a command.
 */
#include "UiFixture.h"

#include "engine/automation/Automation.h"
#include "engine/automation/UiAutomation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using namespace engine::ui;
using uitest::UiTest;

class UiAutomationTest : public UiTest {
protected:
    engine::Automation automation;
    int shopClicks = 0;
    Button* shop = nullptr;

    UiAutomationTest() {
        // Two thirds of the 1920x1080 reference size, so pixels and canvas units differ and mixing
        // them up shows in the results.
        ui.setScreen({1280, 720});
        engine::addUiAutomation(automation, ui);
        engine::Object* menu = engine.world().create("Menu", canvasObject);
        menu->addComponent<RectTransform>()->stretchToParent();
        // The position is measured from the canvas centre: (960 - 660, 540 - 340) puts the
        // button's centre at (300, 200). Taking off half its size gives the lower-left corner
        // (200, 150) that the state test expects.
        Image* img = image("Shop", menu, {-660, -340}, {200, 100}); // lower-left area
        shop = img->object().addComponent<Button>();
        shop->onClick.addListener([this] { ++shopClicks; });
        RectTransform* label = element("Label", &img->object(), {0, 0}, {200, 100});
        label->object().addComponent<Text>()->text = "<b>Shop</b>";
    }

    // An unregistered command gives a text of its own, so it cannot pass for the nullopt of a
    // success.
    std::optional<std::string> run(const std::string& command, std::vector<std::string> args) {
        const auto* handler = automation.command(command);
        if (!handler) return "no handler";
        return (*handler)(args);
    }
};

TEST_F(UiAutomationTest, StateListsVisibleTextsAndButtonsInReferenceUnits) {
    const auto state = automation.state()["ui"];
    ASSERT_EQ(state["texts"].size(), 1u);
    EXPECT_EQ(state["texts"][0]["path"], "Canvas/Menu/Shop/Label");
    // The state gives the text as displayed, without the bold tags the label was set with.
    EXPECT_EQ(state["texts"][0]["text"], "Shop");
    ASSERT_EQ(state["buttons"].size(), 1u);
    EXPECT_EQ(state["buttons"][0]["name"], "Shop");
    EXPECT_EQ(state["buttons"][0]["path"], "Canvas/Menu/Shop");
    EXPECT_EQ(state["buttons"][0]["rect"], nlohmann::ordered_json::parse("[200, 150, 200, 100]"));
}

TEST_F(UiAutomationTest, ClickFindsTheButtonByNameOrPathSuffix) {
    EXPECT_EQ(run("click", {"Shop"}), std::nullopt);
    EXPECT_EQ(run("click", {"Menu/Shop"}), std::nullopt);
    EXPECT_EQ(shopClicks, 2);
    // "nu/Shop" is the tail of "Canvas/Menu/Shop" as plain text, but a suffix has to begin at a
    // whole path part.
    EXPECT_EQ(run("click", {"nu/Shop"}), "click: no visible interactable button named \"nu/Shop\"");
    EXPECT_EQ(run("click", {"Lakes"}), "click: no visible interactable button named \"Lakes\"");
}

TEST_F(UiAutomationTest, HiddenDisabledAndCoveredButtonsCannotBeClicked) {
    shop->interactable = false;
    EXPECT_EQ(run("click", {"Shop"}), "click: no visible interactable button named \"Shop\"");
    // Each obstacle is lifted before the next is set, so a refusal has one possible cause.
    shop->interactable = true;
    auto* group = shop->object().addComponent<CanvasGroup>();
    group->alpha = 0;
    EXPECT_EQ(run("click", {"Shop"}), "click: no visible interactable button named \"Shop\"");
    group->alpha = 1;
    // Centred and as large as the canvas, and created after the menu, so it lies over the button.
    image("Popup Blocker", nullptr, {0, 0}, {1920, 1080});
    EXPECT_EQ(run("click", {"Shop"}), "click: the button \"Shop\" is covered by \"Canvas/Popup Blocker\"");
    EXPECT_EQ(shopClicks, 0);
    EXPECT_TRUE(automation.state()["ui"]["buttons"].size() == 1u); // listed, but not reachable
}

TEST_F(UiAutomationTest, HoldPressesUntilReleased) {
    EXPECT_EQ(run("hold", {"Shop", "press"}), std::nullopt);
    EXPECT_TRUE(shop->isPressed());
    engine.runFrame(0.02);
    EXPECT_TRUE(shop->isPressed());
    EXPECT_EQ(run("hold", {"Shop", "release"}), std::nullopt);
    EXPECT_FALSE(shop->isPressed());
    EXPECT_EQ(shopClicks, 1); // lifted over the button, so it clicks as a long press would
    EXPECT_EQ(run("hold", {"Fire", "press"}), "hold: no visible interactable button named \"Fire\"");
}

TEST_F(UiAutomationTest, ScriptedTapsReachButtonsThroughTheEngineInput) {
    // The button's centre, reference (300, 200), in pixels of the 1280x720 screen.
    engine.input().touchDown(7, {200, 133});
    // A frame after the touch and another after the lift let the interface take in the press
    // before the release. The touch point is the centre times 2/3: 300 becomes 200, and 200
    // becomes about 133.
    engine.runFrame(0.02);
    engine.input().touchUp(7, {200, 133});
    engine.runFrame(0.02);
    EXPECT_EQ(shopClicks, 1);
}

} // namespace
