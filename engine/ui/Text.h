#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>
#include <string>

namespace engine::ui {

// A line or block of UTF-8 text, rich-text tags allowed.
class Text : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float fontSize = 36.0f;
};

} // namespace engine::ui
