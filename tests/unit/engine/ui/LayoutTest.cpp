/*
 * Checks where rectangles end up in canvas space after anchors, offsets, rotation, canvas scaling,
 * layout groups and fitters have acted on them. The tests build a small tree through the UiTest
 * fixture, set fields directly, call rebuild on the canvas and then read canvasBounds, so each
 * expectation describes the state after a layout pass. Expected numbers are worked out by hand on
 * a 1920x1080 canvas, whose centre is (960, 540).
 */
#include "UiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeAreaFitter.h"

#include <gmock/gmock.h>

namespace {

using namespace engine::ui;
using uitest::UiTest;

// Compares the lower-left corner and the size, each within 0.01 of a canvas unit, to absorb float
// rounding in the layout arithmetic.
void expectRect(const Rect& actual, Rect expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 0.01f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 0.01f);
}

// The anchors are fractions of the parent, sizeDelta is added to the span between them, and
// anchoredPosition moves the pivot from its anchor reference point.
struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected; // canvas space, inside a 400x200 parent whose lower-left is at (760, 440)
};

class AnchorLayout : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayout, PlacesTheRectangleInItsParent) {
    const AnchorCase& c = GetParam();
    RectTransform* parent = element("Parent", nullptr, {0, 0}, {400, 200});
    // Starts with no size because the case overwrites the anchors, pivot, position and size before
    // the rebuild.
    RectTransform* child = element("Child", &parent->object(), {0, 0}, {0, 0});
    child->anchorMin = c.anchorMin;
    child->anchorMax = c.anchorMax;
    child->pivot = c.pivot;
    child->anchoredPosition = c.anchoredPosition;
    child->sizeDelta = c.sizeDelta;
    canvas->rebuild();
    expectRect(child->canvasBounds(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        AnchorCase{"CentrePoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{910, 515}, {100, 50}}},
        AnchorCase{"CentreMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {{940, 495}, {100, 50}}},
        AnchorCase{"TopLeftPivotTopLeft", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {80, 40}, {{770, 590}, {80, 40}}},
        AnchorCase{"BottomRightPivotCorner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {{1080, 440}, {80, 40}}},
        AnchorCase{"StretchAll", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{760, 440}, {400, 200}}},
        AnchorCase{"StretchInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{770, 460}, {380, 160}}},
        AnchorCase{"StretchWidthTopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {{760, 610}, {400, 30}}},
        AnchorCase{"StretchHeightLeftColumn", {0, 0}, {0, 1}, {0, 0.5f}, {5, 0}, {50, -10}, {{765, 445}, {50, 190}}},
        AnchorCase{"SplitAnchors", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 20}, {{860, 530}, {200, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, OffsetsMoveEdgesWithoutMovingTheOthers) {
    RectTransform* parent = element("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* child = element("Child", &parent->object(), {0, 0}, {0, 0});
    child->stretchToParent();
    // With an off-centre pivot, changing an edge alters the size and must also shift the anchored
    // position by a pivot-weighted amount; a centred pivot would hide a mix-up of the two sides.
    child->pivot = {0.2f, 0.7f};
    child->setOffsetMin({10, 20});
    child->setOffsetMax({-30, -40});
    canvas->rebuild();
    // The left and bottom edges sit at 760 + 10 and 440 + 20, the right and top at 1160 - 30 and
    // 640 - 40, which leaves 360x140.
    expectRect(child->canvasBounds(), {{770, 460}, {360, 140}});
    EXPECT_EQ(child->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(child->offsetMax(), glm::vec2(-30, -40));
}

// Scale has to apply before rotation: 100x20 becomes 200x20, and the quarter turn makes it 20 wide
// and 200 tall. The canvas bounds are the upright box around the result.
TEST_F(UiTest, LocalRotationAndScaleTurnTheRectangleAboutItsPivot) {
    RectTransform* rect = element("Turned", nullptr, {0, 0}, {100, 20});
    rect->object().transform().setLocalEulerAngles({0, 0, 90});
    rect->object().transform().setLocalScale({2, 1, 1});
    canvas->rebuild();
    // 200 wide after scaling, then turned upright about the canvas centre.
    expectRect(rect->canvasBounds(), {{950, 440}, {20, 200}});
    const auto local = rect->screenToLocal(at(960, 600));
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 30.0f, 0.01f); // 60 up the screen is 30 along the scaled x axis
    EXPECT_NEAR(local->y, 0.0f, 0.01f);
}

struct ScaleCase {
    glm::vec2 screen;
    float scale;
};

// The expected factor is the geometric mean of the two ratios to 1920x1080. For 2400x1080 that is
// sqrt(1.25 * 1) = 1.118034, where an arithmetic mean would give 1.125.
class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, MatchesWidthAndHeightHalfAndHalf) {
    ui.setScreen(GetParam().screen);
    EXPECT_NEAR(canvas->scaleFactor(), GetParam().scale, 1e-4f);
    // The canvas grows or shrinks in its own units so that, once scaled, it still spans the
    // screen's width: 2400 pixels at 1.118 are about 2147 units.
    EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), GetParam().screen.x, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{{1920, 1080}, 1.0f}, ScaleCase{{1280, 720}, 2.0f / 3.0f},
                                           ScaleCase{{3840, 2160}, 2.0f}, ScaleCase{{2400, 1080}, 1.118034f},
                                           ScaleCase{{1920, 1440}, 1.1547005f}));

TEST_F(UiTest, ScreenPointsConvertToLocalPointsAtAnyScale) {
    // The scale here is 2/3, so one pixel is 1.5 canvas units: 20 pixels right become 30 units and
    // 10 down become -15.
    ui.setScreen({1280, 720});
    RectTransform* rect = element("Box", nullptr, {300, 0}, {200, 100});
    canvas->rebuild();
    // The box's centre is at canvas (1260, 540), which is screen (840, 360).
    const auto local = rect->screenToLocal({840 + 20, 360 - 10});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 30.0f, 0.01f);
    EXPECT_NEAR(local->y, -15.0f, 0.01f);
    EXPECT_TRUE(rect->containsScreenPoint({840, 360}));
    // 70 pixels are 105 units, just past the box's half width of 100. Without the conversion, 70
    // would count as inside.
    EXPECT_FALSE(rect->containsScreenPoint({840 + 70, 360}));
}

TEST_F(UiTest, SafeAreaFitterKeepsAPanelInsideTheSafeArea) {
    // The safe area cuts 80 off the left and right and 40 off the top. At this screen size the
    // scale is 1, so its pixels can be compared directly with canvas units.
    ui.setScreen({1920, 1080}, Rect{{80, 0}, {1760, 1040}});
    RectTransform* panel = element("Safe", nullptr, {0, 0}, {0, 0});
    panel->object().addComponent<SafeAreaFitter>();
    canvas->rebuild();
    expectRect(panel->canvasBounds(), {{80, 0}, {1760, 1040}});
}

TEST_F(UiTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
    RectTransform* column = element("Column", nullptr, {0, 0}, {300, 400});
    auto* group = column->object().addComponent<VerticalLayoutGroup>();
    // In the order left, right, top, bottom, as the expected positions show: 10 at each side, 20
    // above the first child and none below the last.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childAlignment = Alignment::UpperCenter;
    RectTransform* a = element("A", &column->object(), {0, 0}, {100, 50});
    RectTransform* b = element("B", &column->object(), {0, 0}, {200, 30});
    RectTransform* hidden = element("Hidden", &column->object(), {0, 0}, {200, 30});
    // An inactive child must take neither room nor spacing; counted in, it would raise the
    // preferred height from 105 to 140.
    hidden->object().setActive(false);
    canvas->rebuild();
    // The column's top is at 740; its content runs from x 820 to 1100.
    expectRect(a->canvasBounds(), {{910, 740 - 20 - 50}, {100, 50}});
    expectRect(b->canvasBounds(), {{860, 740 - 20 - 50 - 5 - 30}, {200, 30}});
    // The width is the widest child plus side padding, 200 + 20; the height is 20 + 50 + 5 + 30.
    // The column's own 300x400 plays no part.
    EXPECT_EQ(group->preferredSize(), glm::vec2(220, 105));
}

TEST_F(UiTest, HorizontalGroupControlsAndExpandsChildSizes) {
    RectTransform* row = element("Row", nullptr, {0, 0}, {400, 100});
    auto* group = row->object().addComponent<HorizontalLayoutGroup>();
    // The children are created with zero size, so the sizes below can only come from the group.
    // Height has no preferred value and expands to the row's full 100.
    group->controlChildWidth = group->controlChildHeight = true;
    group->childForceExpandWidth = group->childForceExpandHeight = true;
    group->spacing = 10;
    RectTransform* a = element("A", &row->object(), {0, 0}, {0, 0});
    a->object().addComponent<LayoutElement>()->preferredWidth = 100;
    RectTransform* b = element("B", &row->object(), {0, 0}, {0, 0});
    b->object().addComponent<LayoutElement>()->preferredWidth = 50;
    canvas->rebuild();
    // 390 to share: each child gets its preferred width plus half of the 240 left over.
    expectRect(a->canvasBounds(), {{760, 490}, {220, 100}});
    expectRect(b->canvasBounds(), {{990, 490}, {170, 100}});
}

// Three cells need 3 * 100 + 2 * 10 = 320 of the 330 available, so the fourth cell opens a second
// row, 60 lower. The cells' own 1x1 size gives way to cellSize.
TEST_F(UiTest, GridFillsRowsFromTheTopLeft) {
    RectTransform* grid = element("Grid", nullptr, {0, 0}, {330, 300});
    auto* layout = grid->object().addComponent<GridLayoutGroup>();
    layout->cellSize = {100, 50};
    layout->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(element("Cell" + std::to_string(i), &grid->object(), {0, 0}, {1, 1}));
    canvas->rebuild();
    // Three columns fit in 330; the grid's top-left is (795, 690).
    expectRect(cells[0]->canvasBounds(), {{795, 640}, {100, 50}});
    expectRect(cells[2]->canvasBounds(), {{1015, 640}, {100, 50}});
    expectRect(cells[3]->canvasBounds(), {{795, 580}, {100, 50}});
    // A fixed column count overrides what would fit: with two columns the third cell now starts
    // the second row.
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    canvas->rebuild();
    expectRect(cells[2]->canvasBounds(), {{795, 580}, {100, 50}});
    // Two columns take 2 * 100 + 10 and five cells need three rows, 3 * 50 + 2 * 10.
    EXPECT_EQ(layout->preferredSize(), glm::vec2(210, 170));
}

TEST_F(UiTest, ContentSizeFitterSizesToTextAndToLayoutContent) {
    RectTransform* label = element("Label", nullptr, {0, 0}, {10, 10});
    auto* text = label->object().addComponent<Text>();
    text->text = "Deepline";
    // Without wrapping, the preferred width does not depend on the label's initial width of 10.
    text->wrap = false;
    auto* fitter = label->object().addComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    canvas->rebuild();
    glm::vec2 preferred;
    ASSERT_TRUE(text->preferredSize(preferred, 0));
    // Proves that real text was measured, so that the equality below cannot pass on two empty
    // sizes.
    EXPECT_GT(preferred.x, 100.0f);
    EXPECT_EQ(label->sizeDelta, preferred);

    RectTransform* list = element("List", nullptr, {0, 0}, {300, 10});
    auto* group = list->object().addComponent<VerticalLayoutGroup>();
    group->spacing = 4;
    list->object().addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) element("Row" + std::to_string(i), &list->object(), {0, 0}, {300, 40});
    canvas->rebuild();
    // Three rows of 40 with two gaps of 4 make 128. Only the vertical fit was set, so the width
    // stays at 300.
    EXPECT_EQ(list->sizeDelta, glm::vec2(300, 128));
}

} // namespace
