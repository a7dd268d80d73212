/*
 * Feeds the UI canvases' triangles into the renderer's overlay whenever its overlay hook fires.
 * The two atlas textures are brought up to date first, then each canvas's draw list is appended in
 * the order the module gives. Screen canvases pass their positions through unchanged, while world
 * canvases are projected to pixels with the last frame's camera.
 */
#include "engine/render/ui/UiPass.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiModule.h"


namespace engine::render {

namespace {

QuadVertex toQuadVertex(const ui::UiVertex& v, glm::vec2 position) { return {position, v.uv, v.color}; }

} // namespace

UiPass::UiPass(Renderer& renderer, ui::UiModule& ui) : renderer_(renderer), ui_(ui) {
    // The callback holds this, so it must not run once the UiPass is gone.
    overlayHook_ = renderer_.overlayPass.subscribe([this](QuadBatch& overlay) { addTo(overlay, renderer_.lastFrame()); });
}

// Both atlases keep row 0 at texture coordinate v = 0, as the renderer's textures do, so the
// texture shows the atlas's own rows: no second copy of them is kept.
void UiPass::sync(const ui::AtlasImage& image, AtlasTexture& atlas) {
    // An empty atlas leaves the texture as it was, null if there has not been one yet.
    if (image.width <= 0 || image.height <= 0) return;
    const TextureFormat format = image.channels == 1 ? TextureFormat::Alpha8 : TextureFormat::Rgba8;
    const bool sameShape = atlas.texture && atlas.texture->width() == image.width && atlas.texture->height() == image.height &&
                           atlas.texture->format() == format;
    if (sameShape && atlas.version == image.version) return;
    // A new texture is made only for a new size or format; otherwise the object stays and only its
    // contents are marked as changed.
    if (!sameShape) atlas.texture = std::make_shared<Texture>(image.width, image.height, format, image.pixels);
    atlas.texture->changed();
    atlas.version = image.version;
}

const TexturePtr& UiPass::textureFor(ui::UiTexture which) const {
    return which == ui::UiTexture::Glyphs ? glyphs_.texture : sprites_.texture;
}

void UiPass::addTo(QuadBatch& overlay, const RenderFrame& frame) {
    // Must precede the canvas loop, because textureFor hands out whatever textures are current.
    sync(ui_.sprites().image(), sprites_);
    sync(ui_.fonts().atlas().image(), glyphs_);
    for (const ui::Canvas* canvas : ui_.canvases()) {
        const ui::DrawList& list = canvas->drawList();
        if (list.worldSpace) addWorld(overlay, list, frame);
        else addScreen(overlay, list);
    }
}

void UiPass::addScreen(QuadBatch& overlay, const ui::DrawList& list) const {
    for (const ui::UiBatch& batch : list.batches) {
        const TexturePtr& texture = textureFor(batch.texture);
        // Leftover indices that do not fill a triangle are ignored: a count of 7 gives two
        // triangles.
        for (std::uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
            const ui::UiVertex& a = list.vertices[list.indices[i]];
            const ui::UiVertex& b = list.vertices[list.indices[i + 1]];
            const ui::UiVertex& c = list.vertices[list.indices[i + 2]];
            overlay.addTriangle(texture, toQuadVertex(a, a.position), toQuadVertex(b, b.position), toQuadVertex(c, c.position));
        }
    }
}

// Canvas units to screen pixels through the camera. A triangle reaching behind the near
// plane is left out whole rather than drawn folded over the screen.
void UiPass::addWorld(QuadBatch& overlay, const ui::DrawList& list, const RenderFrame& frame) const {
    if (!frame.hasCamera) return;
    const glm::mat4 toClip = frame.uniforms.projection * frame.uniforms.view * list.worldMatrix;
    const glm::vec2 screen(frame.screenSize);
    const float nearClip = frame.uniforms.nearClip;
    std::vector<glm::vec2> pixels(list.vertices.size());
    std::vector<bool> visible(list.vertices.size());
    // Each vertex is projected once, however many triangles share it.
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
        const glm::vec4 clip = toClip * glm::vec4(list.vertices[i].position, 0.0f, 1.0f);
        // Tested before the division by w. Clip (1, -1) with w = 2 on an 800 by 600 screen gives
        // pixel (600, 150).
        visible[i] = clip.w >= nearClip;
        if (visible[i]) pixels[i] = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
    }
    for (const ui::UiBatch& batch : list.batches) {
        const TexturePtr& texture = textureFor(batch.texture);
        for (std::uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
            const std::uint32_t a = list.indices[i];
            const std::uint32_t b = list.indices[i + 1];
            const std::uint32_t c = list.indices[i + 2];
            // A hidden vertex has no computed pixel position, so its triangle cannot be used.
            if (!visible[a] || !visible[b] || !visible[c]) continue;
            overlay.addTriangle(texture, toQuadVertex(list.vertices[a], pixels[a]), toQuadVertex(list.vertices[b], pixels[b]),
                                toQuadVertex(list.vertices[c], pixels[c]));
        }
    }
}

} // namespace engine::render
