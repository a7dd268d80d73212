#pragma once

#include "engine/core/Event.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/DrawList.h"

#include <cstdint>

namespace engine::ui {
struct AtlasImage;
class UiModule;
} // namespace engine::ui

namespace engine::render {

class Renderer;

// Draws the interface over the 3D scene: each frame it adds every canvas's draw list, in
// canvas order, to the renderer's overlay, with the sprite atlas (RGBA) and the glyph atlas
// (alpha) as textures copied again only when an atlas's version changes. World-space
// canvases are projected through the frame's camera (drawn over the scene, not depth
// tested); without a camera they are left out.
class UiPass {
public:
    // Subscribes to the renderer's overlay pass. The interface module must lay its canvases
    // out before the renderer draws: create it before the renderer.
    UiPass(Renderer& renderer, ui::UiModule& ui);
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Adds the canvases to `overlay` as `frame` sees them (the overlay pass calls it).
    void addTo(QuadBatch& overlay, const RenderFrame& frame);

    const TexturePtr& spriteTexture() const { return sprites_.texture; }
    const TexturePtr& glyphTexture() const { return glyphs_.texture; }

private:
    struct AtlasTexture {
        TexturePtr texture;
        std::uint64_t version = 0;
    };

    static void sync(const ui::AtlasImage& image, AtlasTexture& atlas);
    void addScreen(QuadBatch& overlay, const ui::DrawList& list) const;
    void addWorld(QuadBatch& overlay, const ui::DrawList& list, const RenderFrame& frame) const;
    const TexturePtr& textureFor(ui::UiTexture which) const;

    Renderer& renderer_;
    ui::UiModule& ui_;
    AtlasTexture sprites_;
    AtlasTexture glyphs_;
    Subscription overlayHook_;
};

} // namespace engine::render
