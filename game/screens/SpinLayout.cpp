/*
 * Builds the lucky wheel's screen and hands the parts that change to LuckySpinView. The rim and
 * the pointer belong to a base object, while the segments and the hub are children of the inner
 * "spin" object, so turning that one object carries the prizes past a still pointer. The content
 * is left hidden at the end.
 */
#include "game/screens/LuckySpinView.h"
#include "game/screens/ScreenLayoutParts.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/SpinItemUI.h"
#include "game/ui/InterfaceBuilder.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

namespace game {

using namespace engine::ui;
using namespace game::ui;
using namespace game::screens;

namespace {

constexpr float kWheelSide = 760;
// The segments reach 255 + 85 = 340 from the centre, inside the face's radius of 362.
constexpr float kSegmentRadius = 255;
constexpr glm::vec2 kSegmentSize{170, 170};
constexpr glm::vec4 kSegmentColours[2] = {{0.13f, 0.45f, 0.66f, 1.0f}, {0.09f, 0.30f, 0.48f, 1.0f}};

// Segment i sits at 45 × i degrees clockwise from the top of the still wheel, so the wheel
// turned by 45 × i degrees brings it under the pointer.
void WheelSegment(engine::World& world, engine::Object* wheel, LuckySpinView& view, int i) {
    // Steps of 45 degrees close the circle with eight segments, so this figure and
    // LuckySpinView::kSegments have to agree.
    const float degrees = 45.0f * static_cast<float>(i);
    // Sine gives x and cosine gives y because the angle starts at the top and runs clockwise:
    // segment 0 lies at (0, 255) and segment 2, at 90 degrees, at (255, 0).
    const glm::vec2 at{kSegmentRadius * std::sin(glm::radians(degrees)), kSegmentRadius * std::cos(glm::radians(degrees))};
    RectTransform* rect = Place(world, wheel, "Segment" + std::to_string(i), {0.5f, 0.5f}, at, kSegmentSize);
    // The minus sign follows the clockwise placing, so each segment's top points away from the
    // hub.
    rect->object().transform().setLocalEulerAngles({0, 0, -degrees});
    auto* disc = rect->object().addComponent<Image>();
    disc->sprite = "circle";
    disc->color = kSegmentColours[i % 2];
    disc->raycastTarget = false;
    auto* segment = rect->object().addComponent<SpinItemUI>();
    segment->icon = Picture(world, &rect->object(), "icon", {0.5f, 0.5f}, {0, 14}, {112, 112});
    RectTransform* count = Place(world, &rect->object(), "count", {0.5f, 0}, {0, 4}, {140, 48});
    segment->count = Label(world, &count->object(), "Text", 38, Alignment::MiddleCenter, 2);
    segment->count->bold = true;
    // Added in the order of i, so a position in itemList times 45 is that segment's angle.
    view.itemList.emplace_back(segment);
}

} // namespace

void BuildLuckySpinView(engine::World& world, engine::Object& registry) {
    const auto [view, content, panel] = MakeScreen<LuckySpinView>(world, registry, "LuckySpin", {1560, 1000});
    view->title = PanelTitle(world, panel, "LuckySpin", 900);
    // The init-capture copies the view out of the structured binding, as a plain capture of such a
    // name is not accepted by every C++ standard.
    CloseButton(world, panel, "LuckySpin Close", [view = view] { view->Close(); });

    RectTransform* base = Place(world, &panel->object(), "Wheel", {0, 0.5f}, {90, -50}, {kWheelSide, kWheelSide});
    auto* rim = base->object().addComponent<Image>();
    rim->sprite = "circle";
    rim->color = {0.95f, 0.75f, 0.25f, 1.0f};
    // The face is 36 smaller than the base, which leaves a rim 18 wide all round.
    RectTransform* wheel = Place(world, &base->object(), "spin", {0.5f, 0.5f}, {0, 0}, {kWheelSide - 36, kWheelSide - 36});
    auto* face = wheel->object().addComponent<Image>();
    face->sprite = "circle";
    face->color = {0.04f, 0.16f, 0.27f, 1.0f};
    face->raycastTarget = false;
    for (int i = 0; i < LuckySpinView::kSegments; ++i) WheelSegment(world, &wheel->object(), *view, i);
    Picture(world, &wheel->object(), "Hub", {0.5f, 0.5f}, {0, 0}, {120, 120}, "circle")->color = {0.95f, 0.75f, 0.25f, 1.0f};
    view->spin = &wheel->object();
    RectTransform* pointer = Place(world, &base->object(), "Pointer", {0.5f, 1}, {0, 46}, {110, 110});
    Symbol(world, &pointer->object(), "Sign", "▼", 100)->color = {0.9f, 0.2f, 0.2f, 1.0f};

    RectTransform* spinButton = Place(world, &panel->object(), "btnRoulet", {1, 0.5f}, {-90, -50}, {540, 220});
    view->btnRoulet = MakeButton(spinButton, {}, kSellColour);
    view->btnDailySpin = Label(world, &spinButton->object(), "Label", 60, Alignment::MiddleCenter, 16);
    view->btnDailySpin->bold = true;
    content->setActive(false);
}

} // namespace game
