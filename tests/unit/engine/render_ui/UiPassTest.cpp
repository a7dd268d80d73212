#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ui/UiPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DemoCanvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;
using render::QuadBatch;
using render::TextureFormat;

// The interface module laid out before the renderer draws (as the game creates them), on a
// 1920x1080 screen, with the pass between them; no GPU, so the overlay is read back as is.
class UiPassTest : public ::testing::Test {
protected:
    Engine engine;
    ui::UiModule ui{engine, DEEPLINE_CONTENT_DIR};
    render::Renderer renderer{engine};
    render::UiPass pass{renderer, ui};
    QuadBatch overlay;

    UiPassTest() {
        ui.setScreen({1920, 1080});
        renderer.setScreenSize({1920, 1080});
    }

    ui::Canvas* screenCanvas(const std::string& name, int sortingOrder) {
        auto* canvas = engine.world().create(name)->addComponent<ui::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }
    ui::Image* image(Object* parent, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
        Object* o = engine.world().create("Image", parent);
        auto* rect = o->addComponent<ui::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        auto* img = o->addComponent<ui::Image>();
        img->color = color;
        return img;
    }
    ui::Text* text(Object* parent, const std::string& value) {
        Object* o = engine.world().create("Text", parent);
        o->addComponent<ui::RectTransform>()->sizeDelta = {800, 100};
        auto* t = o->addComponent<ui::Text>();
        t->text = value;
        t->fontSize = 40;
        return t;
    }
    // Lays the canvases out and fills the overlay as the renderer's pass would.
    void drawFrame() {
        engine.runFrame(0.02);
        overlay.clear();
        pass.addTo(overlay, renderer.lastFrame());
    }
    std::size_t verticesWith(const render::TexturePtr& texture) const {
        std::size_t n = 0;
        for (const QuadBatch::Run& run : overlay.runs()) n += run.texture == texture ? run.vertexCount : 0;
        return n;
    }
};

// Canvases in canvas order, each draw list triangle by triangle: pictures from the RGBA
// sprite atlas, letters from the alpha-only glyph atlas, at the draw list's own pixels.
TEST_F(UiPassTest, CanvasesDrawInOrderWithTheirAtlases) {
    ui::Canvas* top = screenCanvas("Top", 5);
    ui::Canvas* bottom = screenCanvas("Bottom", 0);
    image(&top->object(), {0, 0}, {200, 100}, {1, 0, 0, 1});
    image(&bottom->object(), {0, 0}, {200, 100}, {0, 0, 1, 1});
    text(&bottom->object(), "Улов: 1 250 ₽ ğışç");
    drawFrame();

    ASSERT_TRUE(pass.spriteTexture() && pass.glyphTexture());
    EXPECT_EQ(pass.spriteTexture()->format(), TextureFormat::Rgba8);
    EXPECT_EQ(pass.glyphTexture()->format(), TextureFormat::Alpha8);
    // The textures show the atlases' own pixels: no second copy is kept.
    EXPECT_EQ(pass.glyphTexture()->data(), ui.fonts().atlas().image().pixels.data());
    EXPECT_EQ(pass.spriteTexture()->data(), ui.sprites().image().pixels.data());
    EXPECT_TRUE(pass.glyphTexture()->pixels.empty() && pass.spriteTexture()->pixels.empty());

    const std::size_t bottomVertices = bottom->drawList().indices.size();
    ASSERT_EQ(overlay.vertices().size(), bottomVertices + top->drawList().indices.size());
    EXPECT_EQ(overlay.vertices().front().color, glm::vec4(0, 0, 1, 1)); // the lower canvas first
    EXPECT_EQ(overlay.vertices()[bottomVertices].color, glm::vec4(1, 0, 0, 1));
    EXPECT_GT(verticesWith(pass.glyphTexture()), 0u);
    EXPECT_GT(verticesWith(pass.spriteTexture()), 0u);
    for (std::size_t i = 0; i < bottomVertices; ++i) {
        const ui::DrawList& list = bottom->drawList();
        ASSERT_EQ(overlay.vertices()[i].position, list.vertices[list.indices[i]].position) << i;
    }
}

// The GPU copy follows the atlas: untouched frames keep the texture's version, a letter
// never drawn before adds a glyph and brings a fresh copy.
TEST_F(UiPassTest, AtlasesAreCopiedOnlyWhenTheyChange) {
    ui::Canvas* canvas = screenCanvas("Canvas", 0);
    ui::Text* label = text(&canvas->object(), "Deepline");
    drawFrame();
    const std::uint64_t glyphs = pass.glyphTexture()->version();
    const std::uint64_t sprites = pass.spriteTexture()->version();
    const std::uint64_t glyphTextureId = pass.glyphTexture()->id();
    drawFrame();
    drawFrame();
    EXPECT_EQ(pass.glyphTexture()->version(), glyphs);
    EXPECT_EQ(pass.spriteTexture()->version(), sprites);

    label->text = "Жабры";
    drawFrame();
    EXPECT_GT(pass.glyphTexture()->version(), glyphs);
    EXPECT_EQ(pass.glyphTexture()->id(), glyphTextureId); // the same texture, uploaded again
    EXPECT_EQ(pass.glyphTexture()->data(), ui.fonts().atlas().image().pixels.data());
    EXPECT_EQ(pass.spriteTexture()->version(), sprites);
}

// A world canvas (a health bar) is placed through the camera: in front it lands where the
// camera sees its centre; behind the camera it is left out; with no camera nothing draws.
TEST_F(UiPassTest, WorldCanvasesAreProjectedThroughTheCamera) {
    Object* bar = engine.world().create("Health Bar");
    bar->addComponent<ui::RectTransform>()->sizeDelta = {100, 20};
    auto* canvas = bar->addComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::WorldSpace;
    image(bar, {0, 0}, {100, 20}, {0, 1, 0, 1});

    drawFrame();
    EXPECT_TRUE(overlay.empty()) << "no camera, nothing to place it with";

    Object* eye = engine.world().create("Camera");
    auto* camera = eye->addComponent<render::Camera>();
    bar->transform().setPosition({0, 0, 10});
    drawFrame();
    ASSERT_FALSE(overlay.empty());
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const render::QuadVertex& v : overlay.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_NEAR((lo.x + hi.x) / 2, 960.0f, 1.0f);
    EXPECT_NEAR((lo.y + hi.y) / 2, 540.0f, 1.0f);
    // One world unit at ten units away, 60 degrees of view over 1080 pixels.
    const float pixelsPerUnit = 540.0f / (10.0f * std::tan(glm::radians(camera->fieldOfView / 2)));
    EXPECT_NEAR(hi.x - lo.x, 100 * canvas->worldScale * pixelsPerUnit, 1.0f);

    bar->transform().setPosition({0, 0, -10});
    drawFrame();
    EXPECT_TRUE(overlay.empty());
}

// The renderer counts the interface's draw calls with the scene's: the whole demo canvas
// (every control, six languages) is a handful.
TEST_F(UiPassTest, TheDemoCanvasTakesAFewDrawCalls) {
    ui::buildDemoCanvas(engine.world());
    engine.runFrame(0.02);
    const int drawCalls = renderer.stats().drawCalls;
    EXPECT_GE(drawCalls, 2);
    EXPECT_LE(drawCalls, 4);
    std::cout << "demo canvas: " << drawCalls << " draw calls, " << renderer.stats().triangles << " triangles\n";
}

} // namespace
