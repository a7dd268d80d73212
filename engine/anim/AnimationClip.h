#pragma once

#include "engine/anim/Curve.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine {

// Keyframed motion: bone curves by bone name, curves of named component fields, the
// character's root movement, and events at set times.
struct AnimationClip {
    struct BoneCurves {
        std::string bone;
        Vec3Curve position; // empty curves leave that part of the bone alone
        QuatCurve rotation;
        Vec3Curve scale;
    };
    struct FieldCurve {
        std::string field;
        FloatCurve curve;
    };
    struct Event {
        float time;
        std::string name;
    };

    std::string name;
    float length = 1.0f;
    bool loop = true;
    std::vector<BoneCurves> bones;
    std::vector<FieldCurve> fields;
    // Where the character's root has got to at each time, in the character's own space.
    Vec3Curve rootMotion;
    std::vector<Event> events;

    // Time within the clip for a state that has played for `elapsed` seconds.
    float localTime(float elapsed) const;
    // Root movement over elapsed time [from, to), across loop ends.
    glm::vec3 rootMotionBetween(float from, float to) const;
    // Calls fn(event) for each event in elapsed time [from, to): once per loop for looping
    // clips, once at most for the others.
    template <typename Fn>
    void eventsBetween(float from, float to, Fn&& fn) const;
};

template <typename Fn>
void AnimationClip::eventsBetween(float from, float to, Fn&& fn) const {
    if (!(to > from) || events.empty()) return;
    if (!loop || length <= 0.0f) {
        for (const Event& e : events) {
            if (e.time >= from && e.time < to) fn(e);
        }
        return;
    }
    const long firstLoop = static_cast<long>(std::floor(from / length));
    const long lastLoop = static_cast<long>(std::floor(to / length));
    for (long k = firstLoop; k <= lastLoop; ++k) {
        for (const Event& e : events) {
            const float at = static_cast<float>(k) * length + e.time;
            if (at >= from && at < to) fn(e);
        }
    }
}

} // namespace engine
