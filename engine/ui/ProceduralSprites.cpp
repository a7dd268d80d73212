#include "engine/ui/ProceduralSprites.h"

#include "engine/ui/SpriteAtlas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

namespace {

// Colour of a pixel centre: rgb brightness and alpha, both 0..1.
struct Shade {
    float brightness;
    float alpha;
};
using Shader = std::function<Shade(glm::vec2 centre, glm::vec2 size)>;

// Distance from a point (relative to the box centre) to a rounded box's edge, negative inside.
float roundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    const glm::vec2 q = glm::abs(p) - halfSize + radius;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + glm::min(glm::max(q.x, q.y), 0.0f) - radius;
}

// Anti-aliased coverage of a one-pixel-wide edge at distance d.
float coverage(float d) { return glm::clamp(0.5f - d, 0.0f, 1.0f); }

void draw(SpriteAtlas& atlas, const std::string& name, int w, int h, glm::vec4 border, const Shader& shade) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Row 0 is the top; shapes are written with y up.
            const glm::vec2 centre(x + 0.5f - w * 0.5f, (h - 1 - y) + 0.5f - h * 0.5f);
            const Shade s = shade(centre, {w, h});
            std::uint8_t* px = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            const auto v = static_cast<std::uint8_t>(glm::clamp(s.brightness, 0.0f, 1.0f) * 255.0f + 0.5f);
            px[0] = px[1] = px[2] = v;
            px[3] = static_cast<std::uint8_t>(glm::clamp(s.alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    atlas.add(name, w, h, pixels.data(), border);
}

} // namespace

void addProceduralSprites(SpriteAtlas& atlas) {
    constexpr float kPanelRadius = 20.0f;
    draw(atlas, "panel", 64, 64, glm::vec4(kPanelRadius + 2), [](glm::vec2 p, glm::vec2 size) {
        return Shade{1.0f, coverage(roundedBoxDistance(p, size * 0.5f, kPanelRadius))};
    });
    draw(atlas, "circle", 128, 128, {}, [](glm::vec2 p, glm::vec2 size) {
        return Shade{1.0f, coverage(glm::length(p) - size.x * 0.5f + 1.0f)};
    });
    draw(atlas, "ring", 128, 128, {}, [](glm::vec2 p, glm::vec2 size) {
        const float outer = size.x * 0.5f - 1.0f;
        return Shade{1.0f, coverage(glm::length(p) - outer) * coverage(outer - 12.0f - glm::length(p))};
    });
    // 20:1, the shape of a progress bar: a horizontal fill of it keeps its round ends.
    draw(atlas, "bar", 320, 16, {}, [](glm::vec2 p, glm::vec2 size) {
        return Shade{1.0f, coverage(roundedBoxDistance(p, size * 0.5f, size.y * 0.5f))};
    });
    constexpr float kButtonRadius = 24.0f;
    constexpr float kRim = 4.0f;
    draw(atlas, "button", 96, 96, glm::vec4(kButtonRadius + 4), [](glm::vec2 p, glm::vec2 size) {
        const float d = roundedBoxDistance(p, size * 0.5f, kButtonRadius);
        // Light at the top fading down; the rim a shade darker.
        const float gradient = 0.86f + 0.14f * (p.y / size.y + 0.5f);
        const float rim = coverage(-d - kRim);
        return Shade{gradient * (0.78f + 0.22f * rim), coverage(d)};
    });
}

} // namespace engine::ui
