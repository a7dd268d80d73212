#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Object;
}

namespace engine::ui {

// The size an element would like: a LayoutElement's override, else its layout group's
// content, else its graphic's content (text extent wrapped at `widthLimit` when positive, a
// picture's pixels), else its current size.
glm::vec2 preferredSizeOf(const Object& object, float widthLimit = 0.0f);
// Whether layout groups place this object (active, a RectTransform, not ignoring layout).
bool takesPartInLayout(const Object& object);

} // namespace engine::ui
