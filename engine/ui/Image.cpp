/*
 * Draws a picture or plain colour in a rectangle, whole, partly filled or in nine slices. draw
 * resolves the sprite and multiplies the tints, then either hands a bordered Sliced image to
 * drawSliced or asks fillPolygon for an outline and maps each point to the atlas with uvAt.
 * Because texture coordinates follow position, a partial fill reveals part of the picture instead
 * of squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

glm::vec2 uvAt(const Sprite& sprite, const Rect& rect, glm::vec2 p) {
    // The floor on the size avoids dividing by zero in a flat rectangle.
    const glm::vec2 t = (p - rect.min) / glm::max(rect.size, glm::vec2(1e-6f));
    // Row 0 of the atlas is the top of the picture, so v runs downwards.
    return {sprite.uvMin.x + (sprite.uvMax.x - sprite.uvMin.x) * t.x, sprite.uvMax.y + (sprite.uvMin.y - sprite.uvMax.y) * t.y};
}

// Where a ray from the rectangle's centre at `angle` leaves it.
glm::vec2 edgePoint(const Rect& rect, float angle) {
    const glm::vec2 half = rect.size * 0.5f;
    const glm::vec2 dir{std::cos(angle), std::sin(angle)};
    // The nearer side wins. In a 200 by 100 rectangle at 45 degrees the sides lie about 141 and 71
    // away, so the ray leaves at the centre plus (50, 50). A ray parallel to a side gets a huge
    // distance, so the other side is chosen.
    const float sx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float sy = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return rect.center() + dir * std::min(sx, sy);
}

// The outline is the centre, the start on the edge, the corners passed, then the end. In a square,
// half a clockwise fill from the bottom gives the centre, bottom middle, bottom left, top left and
// top middle.
std::vector<glm::vec2> radialFill(const Rect& rect, float amount, int origin, bool clockwise) {
    // The double remainder brings negative origins into 0 to 3, so -1 acts as 3; origin 0 then
    // starts at -90 degrees and 1 at 0.
    const float start = (static_cast<float>(((origin % 4) + 4) % 4) - 1.0f) * 0.5f * kPi; // bottom, right, top, left
    const float direction = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * kPi;
    const glm::vec2 c = rect.center();
    const glm::vec2 half = rect.size * 0.5f;
    std::vector<glm::vec2> points{c, edgePoint(rect, start)};
    // Corners passed on the way, in the order the fill reaches them.
    std::vector<std::pair<float, glm::vec2>> corners;
    for (const glm::vec2 sign : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
        const float a = std::atan2(sign.y * half.y, sign.x * half.x);
        float along = (a - start) * direction;
        // Folds the angle into 0 up to a full turn, measured the way the fill runs; sorting needs
        // this common scale.
        along = std::fmod(std::fmod(along, 2.0f * kPi) + 2.0f * kPi, 2.0f * kPi);
        // Strict bounds leave out a corner lying exactly at the start or end, which edgePoint
        // already adds.
        if (along > 0.0f && along < sweep) corners.emplace_back(along, c + sign * half);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& corner : corners) points.push_back(corner.second);
    points.push_back(edgePoint(rect, start + direction * sweep));
    return points;
}

} // namespace

const Sprite* Image::resolveSprite() const {
    UiModule* ui = UiModule::current();
    if (!ui) return nullptr;
    // Plain colour uses the white sprite, so it takes the same drawing path as a picture.
    return sprite.empty() ? ui->sprites().white() : ui->sprites().find(sprite);
}

std::vector<glm::vec2> Image::fillPolygon(const Rect& rect) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Tested before the type, so a zero amount gives no outline for Simple images too.
    if (amount <= 0.0f) return {};
    const glm::vec2 lo = rect.min;
    const glm::vec2 hi = rect.max();
    // A full radial fill also ends here as a plain rectangle, so radialFill only sees amounts
    // between 0 and 1.
    if (type != ImageType::Filled || amount >= 1.0f) return {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        const float w = rect.size.x * amount;
        // Any origin but 1 fills from the left. With width 200 and amount 0.25, origin 1 covers
        // the last 50 units.
        const float x0 = fillOrigin == 1 ? hi.x - w : lo.x;
        return {{x0, lo.y}, {x0, hi.y}, {x0 + w, hi.y}, {x0 + w, lo.y}};
    }
    case FillMethod::Vertical: {
        const float h = rect.size.y * amount;
        const float y0 = fillOrigin == 1 ? hi.y - h : lo.y;
        return {{lo.x, y0}, {lo.x, y0 + h}, {hi.x, y0 + h}, {hi.x, y0}};
    }
    case FillMethod::Radial360:
        return radialFill(rect, amount, fillOrigin, fillClockwise);
    }
    return {};
}

void Image::draw(const RectTransform& rect, DrawContext& context) {
    const Sprite* s = resolveSprite();
    if (!s) return;
    const glm::vec4 colour = color * stateTint * context.tint;
    // A Sliced sprite without borders has nothing to keep unstretched and is drawn as one quad
    // below.
    if (type == ImageType::Sliced && s->border != glm::vec4(0.0f)) {
        drawSliced(rect.rect(), *s, colour, context);
        return;
    }
    const std::vector<glm::vec2> points = fillPolygon(rect.rect());
    if (points.empty()) return;
    std::vector<glm::vec2> uvs;
    uvs.reserve(points.size());
    for (const glm::vec2& p : points) uvs.push_back(uvAt(*s, rect.rect(), p));
    // A quarter radial fill also has four points and goes out as a quad.
    if (points.size() == 4) {
        context.out.quad({points[0], points[1], points[2], points[3]}, {uvs[0], uvs[1], uvs[2], uvs[3]}, colour);
    } else {
        context.out.polygon(points, uvs, colour);
    }
}

// Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
// Borders larger than the rectangle shrink in proportion.
void Image::drawSliced(const Rect& rect, const Sprite& s, const glm::vec4& colour, DrawContext& context) const {
    const glm::vec2 borderLo{s.border.x, s.border.y};
    const glm::vec2 borderHi{s.border.z, s.border.w};
    glm::vec2 shrink{1.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float total = borderLo[axis] + borderHi[axis];
        // Each axis shrinks alone: borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each,
        // leaving the middle no width.
        if (total > rect.size[axis] && total > 0.0f) shrink[axis] = rect.size[axis] / total;
    }
    const float xs[4] = {rect.min.x, rect.min.x + borderLo.x * shrink.x, rect.max().x - borderHi.x * shrink.x, rect.max().x};
    const float ys[4] = {rect.min.y, rect.min.y + borderLo.y * shrink.y, rect.max().y - borderHi.y * shrink.y, rect.max().y};
    const glm::vec2 uvPerPixel = (s.uvMax - s.uvMin) / glm::max(s.size, glm::vec2(1.0f));
    // Texture borders are not shrunk, so a small rectangle squeezes the whole corner art instead
    // of cropping it. If 64 pixels span 0.125 of the atlas, a border of 16 spans 0.03125.
    const float us[4] = {s.uvMin.x, s.uvMin.x + borderLo.x * uvPerPixel.x, s.uvMax.x - borderHi.x * uvPerPixel.x, s.uvMax.x};
    // v runs downwards in the atlas.
    const float vs[4] = {s.uvMax.y, s.uvMax.y - borderLo.y * uvPerPixel.y, s.uvMin.y + borderHi.y * uvPerPixel.y, s.uvMin.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips pieces with no area, such as a missing border or a middle squeezed out.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            context.out.quad({{xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}},
                             {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}}, colour);
        }
    }
}

bool Image::preferredSize(glm::vec2& out, float /*widthLimit*/) {
    // Plain colour has no natural size, so the caller must find one elsewhere.
    if (sprite.empty()) return false;
    const Sprite* s = resolveSprite();
    if (!s) return false;
    out = s->size;
    return true;
}

} // namespace engine::ui
