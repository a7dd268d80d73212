/*
 * Puts pictures into a SpriteAtlas as PNG files, raw pixels or deferred callbacks, and checks them
 * by reading the shared image where their texture coordinates point. An unknown name is compared
 * with missing() by pointer, a picture that could not be made by its coordinates. The image's
 * version tells when the pixels changed, so the tests read it before a step and compare
 * afterwards. The growth test relies on Sprite pointers staying valid while their coordinates are
 * rewritten.
 */
#include "engine/ui/SpriteAtlas.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace engine::ui;

// uvMin is a fraction of the atlas, so multiplying by the atlas size gives back the picture's
// first texel. The added half turns truncation into rounding: a product of 2.9999 becomes 3, not
// 2. x and y count from the picture's first pixel, with y going down its rows, and must stay
// inside its size, as nothing here checks them.
std::array<std::uint8_t, 4> pixelAt(const SpriteAtlas& atlas, const Sprite& sprite, int x, int y) {
    const int ax = static_cast<int>(sprite.uvMin.x * static_cast<float>(atlas.image().width) + 0.5f) + x;
    const int ay = static_cast<int>(sprite.uvMin.y * static_cast<float>(atlas.image().height) + 0.5f) + y;
    const std::uint8_t* p = atlas.image().at(ax, ay);
    return {p[0], p[1], p[2], p[3]};
}

TEST(SpriteAtlas, LoadsPngPicturesIntoTheAtlasWithTheirBorders) {
    const auto dir = std::filesystem::temp_directory_path() / ("deepline-sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    // 3x2: red, green, blue on the top row; white, black, half-clear grey below.
    const std::vector<std::uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
    // The last argument is the row stride in bytes, 3 pixels of 4 channels. The function returns 0
    // on failure, and stopping here keeps a failed write from looking like a failed load.
    ASSERT_NE(stbi_write_png((dir / "icon.png").string().c_str(), 3, 2, 4, rgba.data(), 3 * 4), 0);

    SpriteAtlas atlas;
    const std::uint64_t before = atlas.image().version;
    const Sprite* icon = atlas.loadPng("icon", dir / "icon.png", {1, 0, 1, 0});
    ASSERT_NE(icon, atlas.missing());
    EXPECT_GT(atlas.image().version, before);
    EXPECT_EQ(icon->size, glm::vec2(3, 2));
    EXPECT_EQ(icon->border, glm::vec4(1, 0, 1, 0));
    EXPECT_EQ(pixelAt(atlas, *icon, 0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    // The last pixel of the bottom row. Its colour stays 128 beside an alpha of 128; colour
    // multiplied by alpha would read about 64.
    EXPECT_EQ(pixelAt(atlas, *icon, 2, 1), (std::array<std::uint8_t, 4>{128, 128, 128, 128}));
    EXPECT_EQ(atlas.find("icon"), icon);

    // A broken file is a magenta box under its name, and the atlas carries on.
    std::ofstream(dir / "broken.png") << "not a picture";
    // The temporary stream above is destroyed at the end of its statement, so the text is on disk
    // and the file closed before this load opens it.
    const Sprite* broken = atlas.loadPng("broken", dir / "broken.png");
    EXPECT_EQ(broken->uvMin, atlas.missing()->uvMin);
    EXPECT_EQ(atlas.find("never added"), atlas.missing());
    std::filesystem::remove_all(dir);
}

TEST(SpriteAtlas, ADeferredPictureIsDrawnOnceOnItsFirstLookUp) {
    SpriteAtlas atlas;
    int drawn = 0;
    atlas.addDeferred("dot", 2, 1, [&drawn] {
        ++drawn;
        return std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255};
    });
    // A 2x2 picture needs 2 * 2 * 4 = 16 bytes and this callback returns 4, which comes to light
    // when the name is looked up.
    atlas.addDeferred("bad", 2, 2, [] { return std::vector<std::uint8_t>(4); });
    const std::uint64_t before = atlas.image().version;
    EXPECT_TRUE(atlas.contains("dot"));
    EXPECT_EQ(drawn, 0) << "nothing is drawn until it is shown";
    EXPECT_EQ(atlas.image().version, before);

    const Sprite* dot = atlas.find("dot");
    ASSERT_NE(dot, atlas.missing());
    EXPECT_EQ(dot->size, glm::vec2(2, 1));
    EXPECT_EQ(pixelAt(atlas, *dot, 1, 0), (std::array<std::uint8_t, 4>{40, 50, 60, 255}));
    EXPECT_GT(atlas.image().version, before) << "the texture is uploaded again";
    EXPECT_EQ(atlas.find("dot"), dot);
    EXPECT_EQ(drawn, 1);

    EXPECT_EQ(atlas.find("bad")->uvMin, atlas.missing()->uvMin) << "a picture of the wrong size is the magenta box";
    const std::vector<std::uint8_t> red{255, 0, 0, 255};
    atlas.addDeferred("replaced", 1, 1, [&drawn] {
        ++drawn;
        return std::vector<std::uint8_t>{0, 0, 0, 255};
    });
    // The deferred picture is still waiting when this one takes its name. The count therefore
    // stays at the 1 left by "dot", and the pixel is red instead of the callback's black.
    atlas.add("replaced", 1, 1, red.data());
    EXPECT_EQ(pixelAt(atlas, *atlas.find("replaced"), 0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(drawn, 1) << "a picture added under the name replaces the deferred one";
}

} // namespace

// Pictures past the starting room double the atlas: those placed before keep their pixels and
// point at them through new texture coordinates; past the largest size a picture is the box.
TEST(SpriteAtlas, GrowsWhenFullAndKeepsWhatItHolds) {
    SpriteAtlas atlas;
    EXPECT_EQ(atlas.image().width, SpriteAtlas::kStartSize);
    const std::vector<std::uint8_t> green(300 * 300 * 4, 255);
    std::vector<std::uint8_t> red(8 * 8 * 4, 0);
    for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    const Sprite* first = atlas.add("first", 8, 8, red.data());
    // Copied by value, because growing rewrites the coordinates inside the sprite that first
    // points at.
    const glm::vec2 firstUv = first->uvMin;
    for (int i = 0; i < 4; ++i) EXPECT_NE(atlas.add("big" + std::to_string(i), 300, 300, green.data()), atlas.missing());
    EXPECT_GT(atlas.image().width, SpriteAtlas::kStartSize);
    EXPECT_GT(atlas.growths(), 0);
    EXPECT_NE(first->uvMin, firstUv) << "the same pixels are a smaller part of a larger atlas";
    EXPECT_EQ(pixelAt(atlas, *first, 7, 7), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    const Sprite* white = atlas.white();
    EXPECT_EQ(white->uvMin, white->uvMax) << "still sampled at its centre";
    // Unlike pixelAt, this adds no half: the coordinate already lies inside the white texel, so
    // truncation finds it.
    EXPECT_EQ(atlas.image().at(static_cast<int>(white->uvMin.x * static_cast<float>(atlas.image().width)),
                               static_cast<int>(white->uvMin.y * static_cast<float>(atlas.image().height)))[0],
              255);

    const std::vector<std::uint8_t> huge(static_cast<std::size_t>(SpriteAtlas::kMaxSize) * 4 * 8, 255);
    // A picture exactly as wide as the largest atlas is refused too, and the atlas stands at its
    // largest size afterwards.
    EXPECT_EQ(atlas.add("too wide", SpriteAtlas::kMaxSize, 8, huge.data()), atlas.missing());
    EXPECT_EQ(atlas.image().width, SpriteAtlas::kMaxSize);
}
