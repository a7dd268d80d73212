/*
 * Checks the part of an image that a partial fill leaves visible, by measuring the polygon from
 * fillPolygon instead of comparing its vertices. Each FillCase configures an Image, and the test
 * compares the polygon's area with the requested share and its centre of mass with a hand-computed
 * point. Area alone would accept a fill growing from the wrong side, so the centre is what pins
 * down origin and direction.
 */
#include "UiFixture.h"

#include <cmath>
#include <string>

namespace {

using namespace engine::ui;

// Shoelace sum over the closed outline; the absolute value makes the winding order irrelevant. An
// empty polygon skips the loop, so the modulo never sees a zero size and the area is 0.
float area(const std::vector<glm::vec2>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

glm::vec2 centroid(const std::vector<glm::vec2>& polygon) {
    // Area-weighted centre of the fan's triangles.
    glm::vec2 sum{0.0f};
    float total = 0.0f;
    // Comparing i + 1 with the size avoids the unsigned wrap that size() - 1 would give for an
    // empty polygon. The triangle areas carry no sign, so the result is right only while the fan
    // around vertex 0 does not fold over itself.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        const float a = area({polygon[0], polygon[i], polygon[i + 1]});
        sum += (polygon[0] + polygon[i] + polygon[i + 1]) / 3.0f * a;
        total += a;
    }
    return total > 0 ? sum / total : glm::vec2(0.0f);
}

struct FillCase {
    const char* name;
    FillMethod method;
    // Counted per method: 0 is left and 1 right for Horizontal, 0 bottom and 1 top for Vertical,
    // and 0 bottom, 1 right, 2 top for Radial360.
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 centre; // of the filled part, in a 200x100 rectangle centred on the origin
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, CoversTheFilledShareFromItsOrigin) {
    const FillCase& c = GetParam();
    Image image;
    image.type = ImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    const Rect rect{{-100, -50}, {200, 100}};
    const std::vector<glm::vec2> polygon = image.fillPolygon(rect);
    // Nothing filled must mean no vertices at all, not a polygon of zero area.
    if (c.amount == 0.0f) {
        EXPECT_TRUE(polygon.empty());
        return;
    }
    EXPECT_NEAR(area(polygon), c.amount * 20000.0f, 1.0f);
    const glm::vec2 mid = centroid(polygon);
    EXPECT_NEAR(mid.x, c.centre.x, 0.5f);
    EXPECT_NEAR(mid.y, c.centre.y, 0.5f);
}

// A quarter from the left covers x -100 to -50, so its centre is at x -75; a quarter from the
// bottom covers y -50 to -25, centre -37.5.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(FillCase{"HorizontalNone", FillMethod::Horizontal, 0, true, 0.0f, {}},
                      FillCase{"HorizontalQuarterLeft", FillMethod::Horizontal, 0, true, 0.25f, {-75, 0}},
                      FillCase{"HorizontalHalfRight", FillMethod::Horizontal, 1, true, 0.5f, {50, 0}},
                      FillCase{"HorizontalFull", FillMethod::Horizontal, 0, true, 1.0f, {0, 0}},
                      FillCase{"VerticalNone", FillMethod::Vertical, 0, true, 0.0f, {}},
                      FillCase{"VerticalQuarterBottom", FillMethod::Vertical, 0, true, 0.25f, {0, -37.5f}},
                      FillCase{"VerticalHalfTop", FillMethod::Vertical, 1, true, 0.5f, {0, 25}},
                      FillCase{"VerticalFull", FillMethod::Vertical, 1, true, 1.0f, {0, 0}},
                      FillCase{"RadialNone", FillMethod::Radial360, 0, true, 0.0f, {}},
                      // From the bottom clockwise, a quarter is the lower-left quadrant's
                      // two triangles: (0,0),(0,-50),(-100,-50) and (0,0),(-100,-50),(-100,0).
                      FillCase{"RadialQuarterBottomClockwise", FillMethod::Radial360, 0, true, 0.25f, {-50, -25}},
                      FillCase{"RadialQuarterBottomCounterClockwise", FillMethod::Radial360, 0, false, 0.25f, {50, -25}},
                      FillCase{"RadialHalfTopClockwise", FillMethod::Radial360, 2, true, 0.5f, {50, 0}},
                      FillCase{"RadialHalfRightClockwise", FillMethod::Radial360, 1, true, 0.5f, {0, -25}},
                      FillCase{"RadialFull", FillMethod::Radial360, 3, true, 1.0f, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFill, AmountsOutsideZeroToOneAreClamped) {
    Image image;
    image.type = ImageType::Filled;
    image.fillAmount = 1.5f;
    // Unclamped, 1.5 would ask for an area of 150; the full 10x10 square is 100.
    EXPECT_NEAR(area(image.fillPolygon({{0, 0}, {10, 10}})), 100.0f, 1e-3f);
    image.fillAmount = -0.5f;
    EXPECT_TRUE(image.fillPolygon({{0, 0}, {10, 10}}).empty());
}

} // namespace
