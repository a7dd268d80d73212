/*
 * Paints icons on the CPU from signed distances. The shape builders return a distance function in
 * picture units with the box it stays in. Each fill turns that distance into pixel coverage,
 * blends its colour over what is already there and raises a separate halo mask. The order of fills
 * matters for the picture, as later shapes cover earlier ones, but not for the halo, which keeps a
 * maximum. At the end rgba lays the picture over the halo and converts both to bytes.
 */
#include "game/icons/IconCanvas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace game::icons {

namespace {

// How far, in pixels, the halo reaches outside a shape.
constexpr float kHaloPixels = 3.0f;

glm::vec2 Lower(const std::vector<glm::vec2>& points) {
    glm::vec2 low(1e9f);
    for (const glm::vec2& p : points) low = glm::min(low, p);
    return low;
}

glm::vec2 Upper(const std::vector<glm::vec2>& points) {
    glm::vec2 high(-1e9f);
    for (const glm::vec2& p : points) high = glm::max(high, p);
    return high;
}

} // namespace

Shape Circle(glm::vec2 centre, float radius) {
    return {[=](glm::vec2 p) { return glm::length(p - centre) - radius; }, centre - radius, centre + radius};
}

Shape Ellipse(glm::vec2 centre, glm::vec2 radii) {
    // A close bound of the true distance, good enough for a one-pixel edge.
    return {[=](glm::vec2 p) {
                const glm::vec2 q = p - centre;
                // k0 is 1 on the outline, and k1 is zero only at the centre, where the division
                // has no value and the shorter radius is used. With radii (0.2, 0.1) and a point
                // 0.3 to the right, k0 is 1.5, k1 is 7.5 and the result 0.1.
                const float k0 = glm::length(q / radii);
                const float k1 = glm::length(q / (radii * radii));
                return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
            },
            centre - radii, centre + radii};
}

Shape RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float corner) {
    return {[=](glm::vec2 p) {
                // The box is shrunk by the corner radius and the distance is then reduced by the
                // same radius, which rounds the corners without growing the box. The corner must
                // not exceed the smaller half size.
                const glm::vec2 q = glm::abs(p - centre) - halfSize + corner;
                return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
            },
            centre - halfSize, centre + halfSize};
}

Shape Capsule(glm::vec2 from, glm::vec2 to, float radius) {
    return {[=](glm::vec2 p) {
                const glm::vec2 along = to - from;
                // The clamp keeps the nearest point on the segment, which gives the round ends.
                // The two points must differ, because the division is by the squared length.
                const float t = glm::clamp(glm::dot(p - from, along) / glm::dot(along, along), 0.0f, 1.0f);
                return glm::length(p - from - along * t) - radius;
            },
            glm::min(from, to) - radius, glm::max(from, to) + radius};
}

Shape Polygon(std::vector<glm::vec2> corners) {
    // The bounds must be taken before the capture below moves the corners away.
    const glm::vec2 low = Lower(corners), high = Upper(corners);
    return {[corners = std::move(corners)](glm::vec2 p) {
                // Nearest edge for the distance, crossings of a ray for the inside.
                float nearest = glm::dot(p - corners[0], p - corners[0]);
                bool inside = false;
                // j trails i and starts at the last corner, so the closing edge is included. The
                // list must hold at least one corner.
                for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                    const glm::vec2 edge = corners[j] - corners[i];
                    const glm::vec2 w = p - corners[i];
                    const glm::vec2 b = w - edge * glm::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
                    nearest = std::min(nearest, glm::dot(b, b));
                    // One end is compared with >= and the other with <, so a ray through a corner
                    // shared by two edges is not counted twice.
                    const bool up = p.y >= corners[i].y, down = p.y < corners[j].y, left = edge.x * w.y > edge.y * w.x;
                    if ((up && down && left) || (!up && !down && !left)) inside = !inside;
                }
                return (inside ? -1.0f : 1.0f) * std::sqrt(nearest);
            },
            low, high};
}

IconCanvas::IconCanvas(int side)
    : side_(side), premultiplied_(static_cast<std::size_t>(side) * side, Colour(0.0f)), halo_(premultiplied_.size(), 0.0f) {}

void IconCanvas::fill(const Shape& shape, Colour colour) {
    fill(shape, [colour](glm::vec2) { return colour; });
}

void IconCanvas::fill(const Shape& shape, const Paint& paint) {
    const float pixel = 1.0f / side_;
    const float reach = kHaloPixels + 1.0f;
    // The visited area is the shape's box widened by the halo and cut to the canvas; a shape
    // wholly outside leaves the loops empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x * side_ - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y * side_ - reach)));
    const int x1 = std::min(side_ - 1, static_cast<int>(std::ceil(shape.max.x * side_ + reach)));
    const int y1 = std::min(side_ - 1, static_cast<int>(std::ceil(shape.max.y * side_ + reach)));
    // Blocks whose centre lies far outside the shape (or deep inside it) are skipped (or
    // filled) whole: a distance changes no faster than the point moves.
    constexpr int kBlock = 8;
    // Half a block's diagonal plus a pixel, about 6.7 pixels: a block is skipped when its centre
    // is more than about 9.7 pixels outside, and is solid when more than 6.7 inside.
    const float blockReach = kBlock * 0.5f * std::sqrt(2.0f) + 1.0f;
    for (int by = y0; by <= y1; by += kBlock) {
        for (int bx = x0; bx <= x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
            // The + 1 counts the last pixel's full width: pixels 0 to 7 have their middle at 4.0.
            const glm::vec2 middle((bx + ex + 1) * 0.5f * pixel, (by + ey + 1) * 0.5f * pixel);
            const float centre = shape.distance(middle) * side_;
            if (centre > kHaloPixels + blockReach) continue;
            const bool inside = centre < -blockReach;
            for (int y = by; y <= ey; ++y) {
                for (int x = bx; x <= ex; ++x) {
                    const glm::vec2 p((x + 0.5f) * pixel, (y + 0.5f) * pixel);
                    // In a solid block -1 stands in for the real depth, as any such value gives
                    // full cover and full halo.
                    const float d = inside ? -1.0f : shape.distance(p) * side_;
                    const std::size_t i = static_cast<std::size_t>(y) * side_ + x;
                    // The halo is 1 inside and falls to 0 three pixels out, so 0.5 at 1.5 pixels.
                    // Taking the maximum keeps overlapping shapes from adding up. It must come
                    // before the cover test, which leaves the loop for pixels outside the shape.
                    halo_[i] = std::max(halo_[i], glm::clamp(1.0f - d / kHaloPixels, 0.0f, 1.0f));
                    // The edge fades over one pixel: a pixel centre exactly on the outline is half
                    // covered.
                    const float cover = glm::clamp(0.5f - d, 0.0f, 1.0f);
                    if (cover <= 0.0f) continue;
                    const Colour c = paint(p);
                    const float a = c.a * cover;
                    // Both sides are premultiplied, so one formula serves colour and alpha: white
                    // at 0.5 over opaque black gives 0.5 grey with alpha 1.
                    premultiplied_[i] = premultiplied_[i] * (1.0f - a) + Colour(glm::vec3(c) * a, a);
                }
            }
        }
    }
}

std::vector<std::uint8_t> IconCanvas::rgba(Colour halo) const {
    std::vector<std::uint8_t> out(premultiplied_.size() * 4);
    for (std::size_t i = 0; i < premultiplied_.size(); ++i) {
        // Squaring makes the halo fade faster: a mask of 0.5 leaves a quarter of the halo's alpha.
        const float haloAlpha = halo.a * halo_[i] * halo_[i];
        const Colour c = premultiplied_[i] + Colour(glm::vec3(halo) * haloAlpha, haloAlpha) * (1.0f - premultiplied_[i].a);
        // Undoes the premultiplication; a fully clear pixel becomes black instead of dividing by
        // zero.
        const glm::vec3 straight = c.a > 0 ? glm::vec3(c) / c.a : glm::vec3(0.0f);
        for (int k = 0; k < 3; ++k) out[i * 4 + k] = static_cast<std::uint8_t>(glm::clamp(straight[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        out[i * 4 + 3] = static_cast<std::uint8_t>(glm::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return out;
}

Colour Hex(int rgb, float alpha) {
    // Takes the bytes as red, green, blue from the top: 0xE07A2E gives 224, 122 and 46, each over
    // 255.
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

// A factor above 1 lightens, and the clamp stops channels at full; alpha is left alone.
Colour Shade(Colour colour, float factor) { return {glm::clamp(glm::vec3(colour) * factor, 0.0f, 1.0f), colour.a}; }

} // namespace game::icons
