#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

// Where content sits inside a rectangle: nine ways, upper row first.
enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Fractions of the free space left of and below the content: (0, 1) for upper left,
// (0.5, 0.5) for middle centre, (1, 0) for lower right.
inline glm::vec2 alignmentFractions(Alignment a) {
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

} // namespace engine::ui
