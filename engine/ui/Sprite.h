#pragma once

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

// A picture inside the sprite atlas: its texture coordinates, size in pixels and the
// borders (left, bottom, right, top in pixels) that a sliced image keeps unstretched.
struct Sprite {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 border{0.0f};
    glm::ivec2 atlasPixel{0}; // its top-left pixel in the atlas
};

} // namespace engine::ui
