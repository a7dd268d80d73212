#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Random;
}

namespace engine::tween {

// Shakes a vector value around where it started: `vibrato` random offsets a second whose
// size falls from `strength` to nothing, ending exactly on the start value.
class ShakeTween : public Tween {
public:
    ShakeTween(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, float duration, float strength,
               int vibrato, Random& random);

protected:
    void begin() override { start_ = getter_(); }
    void apply(float eased, int loop) override;

private:
    std::function<glm::vec3()> getter_;
    std::function<void(const glm::vec3&)> setter_;
    std::vector<glm::vec3> offsets_; // first and last are zero
    glm::vec3 start_{0.0f};
};

} // namespace engine::tween
