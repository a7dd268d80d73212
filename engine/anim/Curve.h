/*
 * Holds keyframes of any type with an interpolate overload and samples them at a given time. Each
 * change to the keys sorts them again, because sampling does a binary search by time.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
struct Keyframe {
    float time;
    T value;
};

inline float interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline glm::vec3 interpolate(const glm::vec3& a, const glm::vec3& b, float t) { return glm::mix(a, b, t); }
inline glm::quat interpolate(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }

// Keyframes in time order, sampled with linear (spherical for rotations) interpolation and
// held flat before the first and after the last key.
template <typename T>
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<Keyframe<T>> keys) : keys_(keys) { sortKeys(); }

    void add(float time, const T& value) {
        keys_.push_back({time, value});
        sortKeys();
    }
    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe<T>>& keys() const { return keys_; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Needs at least one key, so check empty() first.
    T sample(float time) const {
        if (keys_.size() == 1 || time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        // Finds the first key strictly later than time. The two returns above ensure that it
        // exists and has a key before it. With keys 10 at time 1 and 20 at time 3, sampling 1.5
        // gives (1.5 - 1) / 2 = 0.25, hence 12.5.
        const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                           [](float t, const Keyframe<T>& k) { return t < k.time; });
        const auto prev = next - 1;
        const float span = next->time - prev->time;
        return interpolate(prev->value, next->value, span > 0.0f ? (time - prev->time) / span : 1.0f);
    }

private:
    void sortKeys() {
        // The stable sort keeps keys with equal times in insertion order, so two of them can form
        // a step: the curve runs up to the first one's value and continues from the second's.
        std::stable_sort(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    std::vector<Keyframe<T>> keys_;
};

using FloatCurve = Curve<float>;
using Vec3Curve = Curve<glm::vec3>;
using QuatCurve = Curve<glm::quat>;

} // namespace engine
