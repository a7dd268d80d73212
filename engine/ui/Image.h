#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine::ui {

// A coloured (optionally sprite-textured) rectangle that can show only a filled part of itself.
class Image : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float fillAmount = 1.0f; // 0 to 1
    bool raycastTarget = true;
};

} // namespace engine::ui
