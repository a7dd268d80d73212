/*
 * Turns the time a state has played into a time inside the clip, and a span of it into root
 * movement.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace engine {

float AnimationClip::localTime(float elapsed) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(elapsed, 0.0f, length);
    const float t = std::fmod(elapsed, length);
    return t < 0.0f ? t + length : t;
}

glm::vec3 AnimationClip::rootMotionBetween(float from, float to) const {
    if (rootMotion.empty() || !(to > from)) return glm::vec3(0.0f);
    if (!loop || length <= 0.0f) return rootMotion.sample(localTime(to)) - rootMotion.sample(localTime(from));
    const glm::vec3 perLoop = rootMotion.sample(length) - rootMotion.sample(0.0f);
    // Counts the loop ends crossed: in a clip of length 2, going from 1.5 to 2.5 gives 1, so one
    // whole loop's movement is added to sample(0.5) - sample(1.5).
    const float loops = std::floor(to / length) - std::floor(from / length);
    return rootMotion.sample(localTime(to)) - rootMotion.sample(localTime(from)) + perLoop * loops;
}

} // namespace engine
