#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine::ui {

// Placement of an interface element inside its parent rectangle: anchors (fractions of the
// parent), pivot (fraction of itself), anchored position of the pivot relative to the anchor
// point, and size beyond the anchors' span. Units are canvas reference units (1920x1080).
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

} // namespace engine::ui
