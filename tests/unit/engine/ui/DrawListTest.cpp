/*
 * Rebuilds small canvases and examines the draw list they produce: how quads are grouped into
 * batches by texture, and what ends up in the vertices. The fixture supplies the canvas and
 * helpers that place images and elements; each test lays out a scene, calls rebuild() and only
 * then reads the list. A quad has four vertices and six indices, on which the expected counts
 * rest.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace engine::ui;
using uitest::UiTest;

TEST_F(UiTest, SideBySideImagesAndTextsShareOneBatchPerAtlas) {
    for (int i = 0; i < 20; ++i) {
        // Icons are 80 wide and 90 apart, and each label's box lies from 45 to 75 below an icon
        // that reaches only 40 down. As nothing overlaps, icons and labels can be regrouped by
        // texture although they alternate in the hierarchy.
        Image* icon = image("Icon" + std::to_string(i), nullptr, {-900 + i * 90, 0}, {80, 80});
        RectTransform* label = element("Label", &icon->object(), {0, -60}, {80, 30});
        label->object().addComponent<Text>()->text = std::to_string(i);
    }
    canvas->rebuild();
    const DrawList& list = canvas->drawList();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.batches[0].texture, UiTexture::Sprites);
    EXPECT_EQ(list.batches[1].texture, UiTexture::Glyphs);
    EXPECT_EQ(list.batches[0].indexCount, 20u * 6u);
    // The two batches together cover every index, so no quad is lost or drawn outside a batch.
    EXPECT_EQ(list.indices.size(), list.batches[0].indexCount + list.batches[1].indexCount);
}

TEST_F(UiTest, OverlappingElementsKeepTheirDrawingOrder) {
    image("Panel", nullptr, {0, 0}, {400, 400});
    auto* title = element("Title", nullptr, {0, 0}, {400, 100})->object().addComponent<Text>();
    title->text = "Shop";
    title->alignment = Alignment::MiddleCenter;
    image("Cover", nullptr, {0, 0}, {200, 200}); // over the title: must come after its text
    canvas->rebuild();
    const DrawList& list = canvas->drawList();
    // Joining Cover to Panel's batch would save a draw but put it underneath the title, so overlap
    // has to break the batch.
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].texture, UiTexture::Sprites);
    EXPECT_EQ(list.batches[1].texture, UiTexture::Glyphs);
    EXPECT_EQ(list.batches[2].texture, UiTexture::Sprites);
}

TEST_F(UiTest, GroupAlphaAndMissingSpritesShowInTheVertices) {
    Image* faded = image("Faded", nullptr, {0, 0}, {100, 100});
    faded->color = {1, 0.5f, 0.25f, 0.8f};
    faded->object().addComponent<CanvasGroup>()->alpha = 0.5f;
    Image* missing = image("Missing", nullptr, {300, 0}, {100, 100});
    // Cleared so that the last log line can only come from the load below.
    engine::Log::clear();
    ui.loadSprite("speargun icon", "icons/no-such-file.png");
    ASSERT_FALSE(engine::Log::recent().empty());
    EXPECT_NE(engine::Log::recent().back().text.find("no-such-file.png"), std::string::npos);
    missing->sprite = "speargun icon";
    canvas->rebuild();
    const DrawList& list = canvas->drawList();
    ASSERT_EQ(list.vertices.size(), 8u);
    // The image's own alpha times the group's: 0.8 * 0.5 = 0.4. The colour channels are not
    // scaled, so green stays 0.5.
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.vertices[0].color.g, 0.5f);
    // The missing picture samples the atlas's magenta box.
    const Sprite* box = ui.sprites().missing();
    // Vertices 0 to 3 belong to the first image, so 4 is the first corner of the one with the
    // missing picture.
    EXPECT_EQ(list.vertices[4].uv, box->uvMin);
    // Texture coordinates run from 0 to 1, so they are multiplied by the atlas size to find the
    // pixel.
    const std::uint8_t* px = ui.sprites().image().at(static_cast<int>(box->uvMin.x * ui.sprites().image().width), static_cast<int>(box->uvMin.y * ui.sprites().image().height));
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 255);
}

TEST_F(UiTest, SlicedImagesKeepTheirCornersAndInactiveObjectsDrawNothing) {
    Image* panel = image("Panel", nullptr, {0, 0}, {300, 100});
    panel->sprite = "panel";
    panel->type = ImageType::Sliced;
    Image* hidden = image("Hidden", nullptr, {0, 0}, {100, 100});
    hidden->object().setActive(false);
    canvas->rebuild();
    const DrawList& list = canvas->drawList();
    // A sliced image is cut into three by three pieces of four vertices each, 36 in all; the
    // hidden one adds none.
    ASSERT_EQ(list.vertices.size(), 9u * 4u);
    const float border = ui.sprites().find("panel")->border.x;
    // The lower-left corner piece is exactly the border's size.
    EXPECT_FLOAT_EQ(list.vertices[2].position.x - list.vertices[0].position.x, border);
    EXPECT_FLOAT_EQ(list.vertices[2].position.y - list.vertices[0].position.y, border);
}

TEST_F(UiTest, WorldCanvasesDrawInCanvasUnitsPlacedByTheirTransform) {
    engine::Object* bar = engine.world().create("HealthBar");
    auto* world = bar->addComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    bar->getComponent<RectTransform>()->sizeDelta = {100, 10};
    bar->transform().setPosition({5, 2, 0});
    image("Fill", bar, {0, 0}, {100, 10})->fillAmount = 0.5f;
    world->rebuild();
    const DrawList& list = world->drawList();
    EXPECT_TRUE(list.worldSpace);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].position, glm::vec2(-50, -5));
    const glm::vec4 corner = list.worldMatrix * glm::vec4(list.vertices[0].position, 0, 1);
    // Half the width is 50 canvas units but only 0.5 in the world, so one unit is 0.01. The corner
    // lies that far left of x = 5 and, in the same way, 0.05 below y = 2.
    EXPECT_NEAR(corner.x, 5 - 0.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 2 - 0.05f, 1e-5f);
    // A world canvas turned to face the camera.
    world->facesCamera = true;
    // The camera stands straight in front on the negative z side, so a canvas facing it has its
    // forward axis pointing away from the camera, along +z. The turn is made during rebuild(),
    // which therefore has to follow.
    ui.setCameraPosition(glm::vec3(5, 2, -10));
    world->rebuild();
    EXPECT_NEAR(glm::dot(bar->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
}

} // namespace
