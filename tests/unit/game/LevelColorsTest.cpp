/*
 * Paints one water material and the renderer's fog from the level's colour table, then checks that
 * numbers outside the table and unreadable colours leave the last good colour standing.
 */
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/world/Level.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Turns byte channels into the 0 to 1 range with full opacity; 0x16 is 22, which gives about
// 0.086.
glm::vec4 Hex(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

class LevelColorsTest : public ::testing::Test {
protected:
    LevelColorsTest() {
        // Starts with another shader, so finding the water shader later proves that colouring the
        // level switched it.
        material = engine::render::makeMaterial("Standard");
        material->setColor("_RefrColor", kBefore);
        auto* water = engine.world().create("Water")->addComponent<engine::render::MeshRenderer>(nullptr, material);
        level = engine.world().create("Level")->addComponent<Level>();
        level->water1 = water;
        // Fog starts off, so the check that it is on afterwards means something.
        renderer.settings.fog.enabled = false;
    }
    static constexpr glm::vec4 kBefore{0.1f, 0.2f, 0.3f, 1.0f};
    engine::Engine engine;
    engine::render::Renderer renderer{engine};
    engine::render::MaterialPtr material;
    Level* level = nullptr;
};

TEST_F(LevelColorsTest, EachLakeTintsWaterAndFogAndOutsideTheTableNothingChanges) {
    const struct {
        int lake;
        glm::vec4 colour;
    } cases[] = {{0, Hex(0x4F, 0xA0, 0xD7)}, {13, Hex(0, 0, 0x16)}, {19, Hex(0x3F, 0xB0, 0xF6)}};
    for (const auto& c : cases) {
        level->SetLevelColors(c.lake);
        EXPECT_EQ(material->shader(), "FX/Water");
        EXPECT_EQ(material->color("_RefrColor"), c.colour) << c.lake;
        EXPECT_EQ(material->color("_HorizonColor"), c.colour);
        EXPECT_EQ(renderer.settings.fog.color, c.colour);
        EXPECT_TRUE(renderer.settings.fog.enabled);
    }
    // 20 is just past the last lake, 19, and -1 lies before the first, so lake 19's colour has to
    // remain.
    for (const int outside : {20, -1}) {
        level->SetLevelColors(outside);
        EXPECT_EQ(material->color("_RefrColor"), Hex(0x3F, 0xB0, 0xF6)) << outside;
    }
    // Lake 3 is inside the table, but G is not a hex digit, so the parse fails and the colour
    // stays.
    level->clr[3] = "#12345G";
    level->SetLevelColors(3);
    EXPECT_EQ(material->color("_RefrColor"), Hex(0x3F, 0xB0, 0xF6)) << "not a colour";
}

} // namespace
} // namespace game
