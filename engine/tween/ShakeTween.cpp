/*
 * Precomputes a fading run of random offsets and plays it back by straight-line interpolation,
 * added to the value that begin reads into start_.
 */
#include "engine/tween/ShakeTween.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::tween {

ShakeTween::ShakeTween(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, float duration, float strength,
                       int vibrato, Random& random)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)) {
    // Shakes are read against time directly, not eased.
    setEaseDefault(Ease::Linear);
    // At least two steps, so there is one offset between the zero ends; a vibrato of 10 over 0.5
    // seconds gives 5 steps and 6 offsets.
    const int steps = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * this->duration())));
    offsets_.assign(static_cast<std::size_t>(steps) + 1, glm::vec3(0.0f));
    for (int i = 1; i < steps; ++i) {
        glm::vec3 direction{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
        if (glm::length(direction) < 1e-3f) direction = {1.0f, 0.0f, 0.0f};
        const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(steps);
        offsets_[static_cast<std::size_t>(i)] = glm::normalize(direction) * strength * fade;
    }
}

void ShakeTween::apply(float eased, int /*loop*/) {
    const float position = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(offsets_.size() - 1);
    // Capped at the last segment so that offsets_[i + 1] exists when eased is 1: with 6 offsets,
    // position 5 gives i = 4 and f = 1.
    const auto i = std::min(static_cast<std::size_t>(position), offsets_.size() - 2);
    const float f = position - static_cast<float>(i);
    setter_(start_ + offsets_[i] + (offsets_[i + 1] - offsets_[i]) * f);
}

} // namespace engine::tween
