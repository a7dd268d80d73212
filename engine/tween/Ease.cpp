/*
 * Maps tween progress to an eased value with closed formulas. Progress is clamped first, so times
 * outside the range hold the end values, but the elastic and back curves may leave 0 to 1 in
 * between.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
// One elastic wobble every 0.3 of the tween.
constexpr float kElasticPeriod = 0.3f;

// Four parabolas that meet at 1, since n is d squared. At t = 2/d the second gives 0.25 + 0.75 =
// 1, and its low point at 1.5/d is 0.75.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float outElastic(float t) {
    // The formula is still slightly off 1 at t = 1, so the ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = kElasticPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
}

} // namespace

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    // The out curve turned around in both time and value.
    case Ease::InElastic: return 1.0f - outElastic(1.0f - t);
    case Ease::OutElastic: return outElastic(t);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    // Negative until t is about 0.63, with a dip of about -0.1 near 0.42.
    case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBounce: return outBounce(t);
    }
    return t;
}

} // namespace engine::tween
