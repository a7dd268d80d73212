#pragma once

#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine::ui {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A coloured (optionally sprite-textured) rectangle that can show only a filled part of itself.
class Image : public Graphic {
public:
    float fillAmount = 1.0f; // 0 to 1
    // Name of a picture in the sprite atlas; empty draws plain colour. An unknown name draws
    // the magenta box.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true; // radial fills only

    void draw(const RectTransform& rect, DrawContext& context) override;
    bool preferredSize(glm::vec2& out, float widthLimit) override;

    // The filled shape as a polygon in the rectangle's space (points counter-clockwise or
    // clockwise as the fill runs); empty when nothing is filled. Exposed for tests.
    std::vector<glm::vec2> fillPolygon(const Rect& rect) const;

private:
    const Sprite* resolveSprite() const;
    void drawSliced(const Rect& rect, const Sprite& sprite, const glm::vec4& colour, DrawContext& context) const;
};

} // namespace engine::ui
