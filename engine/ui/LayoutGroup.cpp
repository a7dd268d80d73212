/*
 * Lays out the children of a row, column or grid by overwriting their RectTransform fields, and
 * measures how much room such an arrangement wants. Arranging and measuring start from the same
 * filtered child list, so an object that takes no part in layout affects neither. Arranging needs
 * a parent whose rectangle is already computed, because the content area is that rectangle less
 * the padding. It writes only anchors, position and size; the child's own rectangle follows when
 * the child is placed afterwards.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Free space before the content on an axis: x from the left, y from the top.
float leadingSpace(Alignment alignment, int axis, float free) {
    // The vertical fraction counts from the bottom, so it is flipped to give the space above. Free
    // space may be negative: centred content that is 40 too wide starts at -20 and sticks out
    // equally on both sides.
    const glm::vec2 f = alignmentFractions(alignment);
    return axis == 0 ? free * f.x : free * (1.0f - f.y);
}

glm::vec2 paddingTotal(const Padding& p) { return {p.left + p.right, p.top + p.bottom}; }

} // namespace

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> children;
    for (const Object* child : object().children()) {
        // Taking part in layout requires a RectTransform, which is why callers use these pointers
        // without a null check.
        if (takesPartInLayout(*child)) children.push_back(child->getComponent<RectTransform>());
    }
    return children;
}

void LayoutGroup::placeChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    // With both anchors on one point the anchor span is zero, so sizeDelta is the child's whole
    // size.
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // The pivot is measured from the lower left with y up, while topLeft has y down. A 100x40
    // child with a centred pivot at topLeft (10, 20) gets the position (60, -40).
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -(topLeft.y + (1.0f - child.pivot.y) * size.y)};
}

glm::vec2 LinearLayoutGroup::childSize(RectTransform& child, glm::vec2 content) const {
    // An axis that is not controlled keeps the child's sizeDelta, which placeChild writes back
    // unchanged, so repeated passes do not drift.
    const bool controls[2] = {controlChildWidth, controlChildHeight};
    const bool expands[2] = {childForceExpandWidth, childForceExpandHeight};
    // A column wraps its texts at its own width.
    const float widthLimit = mainAxis_ == 1 && controlChildWidth ? content.x : 0.0f;
    const glm::vec2 preferred = preferredSizeOf(child.object(), widthLimit);
    glm::vec2 size = child.sizeDelta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!controls[axis]) continue;
        // Only the cross axis stretches here. Expansion along the main axis depends on the total
        // of all children, so arrange shares it out later.
        size[axis] = axis != mainAxis_ && expands[axis] ? content[axis] : preferred[axis];
    }
    return size;
}

void LinearLayoutGroup::arrange(const RectTransform& self) {
    const std::vector<RectTransform*> children = layoutChildren();
    if (children.empty()) return;
    const glm::vec2 content = self.rect().size - paddingTotal(padding);
    const int cross = 1 - mainAxis_;
    std::vector<glm::vec2> sizes;
    // There is one gap fewer than there are children. The early return on an empty list keeps this
    // unsigned subtraction from wrapping.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* child : children) {
        sizes.push_back(childSize(*child, content));
        total += sizes.back()[mainAxis_];
    }
    const bool controlsMain = mainAxis_ == 0 ? controlChildWidth : controlChildHeight;
    const bool expandsMain = mainAxis_ == 0 ? childForceExpandWidth : childForceExpandHeight;
    // With content 300, spacing 10 and children of 100 and 50, the total is 160, so each child
    // gains 70 and they end at 170 and 120. Children that already overflow are not shrunk.
    if (controlsMain && expandsMain && total < content[mainAxis_]) {
        const float extra = (content[mainAxis_] - total) / static_cast<float>(children.size());
        for (glm::vec2& size : sizes) size[mainAxis_] += extra;
        // No free space remains after expansion, so the alignment no longer shifts anything along
        // the main axis.
        total = content[mainAxis_];
    }
    float along = leadingSpace(childAlignment, mainAxis_, content[mainAxis_] - total);
    const glm::vec2 origin{padding.left, padding.top};
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 topLeft = origin;
        topLeft[mainAxis_] += along;
        // Each child is aligned across by its own size, whereas along the main axis the children
        // move as one block.
        topLeft[cross] += leadingSpace(childAlignment, cross, content[cross] - sizes[i][cross]);
        placeChild(*children[i], topLeft, sizes[i]);
        along += sizes[i][mainAxis_] + spacing;
    }
}

glm::vec2 LinearLayoutGroup::preferredSize() const {
    const std::vector<RectTransform*> children = layoutChildren();
    glm::vec2 size{0.0f};
    const bool controls[2] = {controlChildWidth, controlChildHeight};
    for (RectTransform* child : children) {
        const glm::vec2 preferred = preferredSizeOf(child->object());
        const glm::vec2 own{controls[0] ? preferred.x : child->sizeDelta.x, controls[1] ? preferred.y : child->sizeDelta.y};
        size[mainAxis_] += own[mainAxis_];
        size[1 - mainAxis_] = std::max(size[1 - mainAxis_], own[1 - mainAxis_]);
    }
    // The check avoids the same unsigned wrap, and an empty group measures as its padding alone.
    if (!children.empty()) size[mainAxis_] += spacing * static_cast<float>(children.size() - 1);
    return size + paddingTotal(padding);
}

glm::ivec2 GridLayoutGroup::gridShape(int count, float contentWidth) const {
    int columns = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = std::max(1, constraintCount);
        break;
    case Constraint::FixedRowCount: {
        const int rows = std::max(1, constraintCount);
        // Rounds up so that no child is left over: 7 children in 3 rows need 3 columns.
        columns = std::max(1, (count + rows - 1) / rows);
        break;
    }
    case Constraint::Flexible:
        // n columns take n cells and n - 1 gaps, so adding one gap to the width makes the division
        // come out even: width 320, cell 100 and gap 10 give 330 / 110 = 3. The small addend keeps
        // a rounding error just below a whole number from losing a column.
        columns = std::max(1, static_cast<int>(std::floor((contentWidth + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
        break;
    }
    return {columns, std::max(1, (count + columns - 1) / columns)};
}

void GridLayoutGroup::arrange(const RectTransform& self) {
    const std::vector<RectTransform*> children = layoutChildren();
    if (children.empty()) return;
    const glm::vec2 content = self.rect().size - paddingTotal(padding);
    const glm::ivec2 shape = gridShape(static_cast<int>(children.size()), content.x);
    // The grid may allow more columns than there are children. Counting only the used ones lets
    // the alignment work on the cells really present.
    const int usedColumns = std::min(shape.x, static_cast<int>(children.size()));
    const glm::vec2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x, shape.y * cellSize.y + (shape.y - 1) * spacing.y};
    const glm::vec2 start{padding.left + leadingSpace(childAlignment, 0, content.x - block.x),
                          padding.top + leadingSpace(childAlignment, 1, content.y - block.y)};
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % shape.x;
        const int row = static_cast<int>(i) / shape.x;
        placeChild(*children[i], start + glm::vec2(column, row) * (cellSize + spacing), cellSize);
    }
}

glm::vec2 GridLayoutGroup::preferredSize() const {
    const auto count = static_cast<int>(layoutChildren().size());
    if (count == 0) return paddingTotal(padding);
    const RectTransform* self = object().getComponent<RectTransform>();
    // Only the flexible constraint uses this width, which comes from the last placement.
    const float width = self ? self->rect().size.x - padding.left - padding.right : 0.0f;
    const glm::ivec2 shape = gridShape(count, width);
    const int columns = std::min(shape.x, count);
    return glm::vec2(columns * cellSize.x + (columns - 1) * spacing.x, shape.y * cellSize.y + (shape.y - 1) * spacing.y) + paddingTotal(padding);
}

} // namespace engine::ui
