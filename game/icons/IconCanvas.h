#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace game::icons {

using Colour = glm::vec4;

// A filled outline in icon units (x right, y down, the picture spans 0..1): its signed
// distance, negative inside, and the box it stays in (only those pixels are visited).
struct Shape {
    std::function<float(glm::vec2)> distance;
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
};

Shape Circle(glm::vec2 centre, float radius);
Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
Shape RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float corner = 0.0f);
// A stroke between two points with round ends.
Shape Capsule(glm::vec2 from, glm::vec2 to, float radius);
// Any simple polygon, corners in order.
Shape Polygon(std::vector<glm::vec2> corners);

// A square picture painted back to front with anti-aliased shapes on a clear background.
// Every shape also widens a soft halo behind the picture, so the whole silhouette gets an
// outline that reads on dark and light panels alike.
class IconCanvas {
public:
    using Paint = std::function<Colour(glm::vec2)>;

    explicit IconCanvas(int side);

    int side() const { return side_; }
    void fill(const Shape& shape, Colour colour);
    // A colour per point, for gradients and patterns.
    void fill(const Shape& shape, const Paint& paint);
    // Straight-alpha RGBA, row 0 at the top, the picture over its halo.
    std::vector<std::uint8_t> rgba(Colour halo) const;

private:
    int side_;
    std::vector<Colour> premultiplied_;
    std::vector<float> halo_;
};

// Colour helpers for painters.
Colour Hex(int rgb, float alpha = 1.0f);
Colour Shade(Colour colour, float factor);

} // namespace game::icons
