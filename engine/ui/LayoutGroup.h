#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/Alignment.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::ui {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the children of its element; the canvas calls `arrange` after placing the element
// itself and before placing the children.
class LayoutGroup : public UiComponent {
public:
    UiRole uiRole() const override { return UiRole::Layout; }
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    virtual void arrange(const RectTransform& self) = 0;
    // Size of the children's arrangement plus padding.
    virtual glm::vec2 preferredSize() const = 0;

protected:
    std::vector<RectTransform*> layoutChildren() const;
    // Puts a child's top-left corner at `topLeft` (from the parent's top-left corner, y
    // down) with `size`, anchoring it at the parent's top left.
    static void placeChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
};

// Children in a row (horizontal) or a column (vertical), with spacing; child sizes are
// controlled (set to their preferred size, or stretched across with force expand on the
// cross axis) or left as they are.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void arrange(const RectTransform& self) override;
    glm::vec2 preferredSize() const override;

protected:
    explicit LinearLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    glm::vec2 childSize(RectTransform& child, glm::vec2 content) const;
    int mainAxis_; // 0: x, 1: y
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

// Children in a grid of equal cells, filled row by row from the top left; a fixed column
// or row count, or as many columns as fit.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void arrange(const RectTransform& self) override;
    glm::vec2 preferredSize() const override;

private:
    glm::ivec2 gridShape(int count, float contentWidth) const;
};

} // namespace engine::ui
