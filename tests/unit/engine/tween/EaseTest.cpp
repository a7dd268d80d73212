/*
 * Checks the easing curves against values worked out by hand. A table gives each curve's value
 * half way, and one parameterised test runs over it for start, middle, end and clamping; a plain
 * test adds quarter points, where a wrong branch of a piecewise curve would show.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::tween::Ease;

struct EaseCase {
    const char* name;
    Ease ease;
    float atHalf; // worked out by hand from the textbook curves
};

class Eases : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Eases, StartAtZeroEndAtOneAndMatchTheCurveHalfWay) {
    const EaseCase& c = GetParam();
    // Tight enough to catch a bare elastic formula, which misses 0 by about 0.0005 here, so the
    // ends need exact values.
    EXPECT_NEAR(engine::tween::evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(engine::tween::evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_NEAR(engine::tween::evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    // Outside [0, 1] progress is clamped.
    EXPECT_NEAR(engine::tween::evaluate(c.ease, 1.5f), 1.0f, 1e-6f);
}

// Each Out curve is its In curve turned round, 1 - in(1 - t), so the pairs mirror: -0.015625 and
// 1.015625, -0.0876975 and 1.0876975.
INSTANTIATE_TEST_SUITE_P(All, Eases,
                         ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f}, EaseCase{"InQuad", Ease::InQuad, 0.25f},
                                           EaseCase{"OutQuad", Ease::OutQuad, 0.75f}, EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                                           // 2^-5 sin(...) with a period of 0.3: a 1/64 wobble past the line.
                                           EaseCase{"InElastic", Ease::InElastic, -0.015625f},
                                           EaseCase{"OutElastic", Ease::OutElastic, 1.015625f},
                                           // Overshoot 1.70158: 0.25 * (2.70158 * -0.5 + 1.70158) + 1.
                                           EaseCase{"OutBack", Ease::OutBack, 1.0876975f},
                                           EaseCase{"InBack", Ease::InBack, -0.0876975f},
                                           // Second bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75.
                                           EaseCase{"OutBounce", Ease::OutBounce, 0.765625f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Eases, QuarterPointsOfTheQuadraticsAndBounce) {
    // First half: 2 * 0.25^2 = 0.125. The second half mirrors it: 1 - 2 * 0.25^2 = 0.875.
    EXPECT_NEAR(engine::tween::evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(engine::tween::evaluate(Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
    EXPECT_NEAR(engine::tween::evaluate(Ease::OutQuad, 0.25f), 0.4375f, 1e-6f);
    // 0.25 lies before 1 / 2.75, about 0.364, so the first parabola applies, without an offset.
    EXPECT_NEAR(engine::tween::evaluate(Ease::OutBounce, 0.25f), 7.5625f * 0.0625f, 1e-6f);
}

} // namespace
