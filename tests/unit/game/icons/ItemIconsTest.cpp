/*
 * Draws the item icons in memory and checks them pixel by pixel, with no stored reference images.
 * Each catalog kind must end up in the atlas under its icon name with a picture unlike all the
 * others. The fish tests paint a look straight onto a canvas and measure its outline, colours and
 * teeth by counting RGBA pixels that pass a test. All pictures are square, kItemIconSide pixels a
 * side, four bytes a pixel, rows stored one after another.
 */
#include "engine/ui/SpriteAtlas.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/PassportFiles.h"
#include "game/icons/FishIcon.h"
#include "game/icons/ItemIcons.h"
#include "game/world/FishModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <string>

namespace game::icons {
namespace {

using Pixels = std::vector<std::uint8_t>;
using PixelTest = std::function<bool(const std::uint8_t*)>;

EquipmentCatalog ShippedCatalog() {
    SetContentRoot(DEEPLINE_CONTENT_DIR);
    EquipmentCatalog catalog;
    // A failed expectation in a helper is reported but does not stop the test, so the caller
    // checks the catalog's size itself before going through it.
    EXPECT_TRUE(catalog.LoadFromFolder(EquipmentCatalog::DefaultFolder()).empty());
    return catalog;
}

int Count(const Pixels& rgba, const PixelTest& test) {
    int count = 0;
    // The step of four moves from pixel to pixel, and the test's true or false adds 1 or 0. The
    // buffer must hold whole pixels, since a test reads up to byte 3.
    for (std::size_t i = 0; i < rgba.size(); i += 4) count += test(&rgba[i]);
    return count;
}

bool Opaque(const std::uint8_t* px) { return px[3] > 128; }

// Near an exact colour, fully covered.
PixelTest Near(int r, int g, int b) {
    // The three channel differences are added up. Against 115, 20, 20 the pixel 120, 25, 30 is off
    // by 5 + 5 + 10 = 20 and passes, while 130, 30, 25 is off by exactly 30 and fails. The alpha
    // limit leaves out edge pixels that are partly see-through.
    return [=](const std::uint8_t* px) { return px[3] > 240 && std::abs(px[0] - r) + std::abs(px[1] - g) + std::abs(px[2] - b) < 30; };
}

Pixels FishPicture(const FishLook& look) {
    IconCanvas canvas(kItemIconSide);
    PaintFish(canvas, look);
    // The background is fully transparent, so Opaque counts only what was painted.
    return canvas.rgba({0, 0, 0, 0});
}

TEST(ItemIconsTest, EveryCatalogKindGetsAPictureOfItsOwnUnderItsIconName) {
    const EquipmentCatalog catalog = ShippedCatalog();
    ASSERT_GT(catalog.eqRes.size(), 100u);
    engine::ui::SpriteAtlas atlas;
    AddItemIcons(atlas, catalog);
    // The whole picture serves as the key, so two kinds clash only when every byte is equal. On a
    // clash emplace keeps the earlier entry, which is how the message can name the icon that came
    // first.
    std::unordered_map<std::string, std::string> seen; // picture bytes -> icon name
    for (const auto& kind : catalog.eqRes) {
        const std::string& name = kind->icon;
        ASSERT_TRUE(atlas.contains(name)) << name;
        const engine::ui::Sprite* sprite = atlas.find(name);
        EXPECT_NE(sprite, atlas.missing()) << name;
        EXPECT_EQ(sprite->size, glm::vec2(kItemIconSide)) << name;
        // What the atlas holds is the drawing: something to see, on a clear background.
        const Pixels drawn = DrawItemIcon(*kind);
        // The texture coordinates are turned back into pixels. The cast cuts off the fraction, so
        // the half is added first: a product of 63.9999 would otherwise become column 63 instead
        // of 64.
        const int x = static_cast<int>(sprite->uvMin.x * static_cast<float>(atlas.image().width) + 0.5f);
        const int y = static_cast<int>(sprite->uvMin.y * static_cast<float>(atlas.image().height) + 0.5f);
        const std::uint8_t* row = atlas.image().at(x, y + kItemIconSide / 2);
        const Pixels atlasRow(row, row + 4 * kItemIconSide);
        // Start of the same middle row in the loose drawing: half the side in rows, each row four
        // times the side in bytes. Comparing one row finds a picture that was shifted or swapped
        // in the atlas without copying it all out.
        const auto middle = drawn.begin() + 4 * kItemIconSide * (kItemIconSide / 2);
        EXPECT_EQ(atlasRow, Pixels(middle, middle + 4 * kItemIconSide)) << name << ": the middle row is the drawing's";
        // At least one pixel in fifty, or 2 percent, has to be visible.
        EXPECT_GT(Count(drawn, Opaque), kItemIconSide * kItemIconSide / 50) << name;
        EXPECT_EQ(drawn[3], 0) << name << ": the corner is clear";
        const auto [other, fresh] = seen.emplace(std::string(drawn.begin(), drawn.end()), name);
        EXPECT_TRUE(fresh) << name << " looks the same as " << other->second;
    }
}

// How much of the square of its length the fish covers.
float Fill(const Pixels& rgba) {
    // The limits start outside the picture, so the first opaque pixel sets both. If there is none,
    // right stays at -1 and the result is 0.
    int left = kItemIconSide, right = -1;
    for (int y = 0; y < kItemIconSide; ++y) {
        for (int x = 0; x < kItemIconSide; ++x) {
            if (!Opaque(&rgba[(static_cast<std::size_t>(y) * kItemIconSide + x) * 4])) continue;
            left = std::min(left, x), right = std::max(right, x);
        }
    }
    // Both end columns count. A fish from column 10 to column 109 is 100 long, and with 2500
    // opaque pixels it fills 2500 / 10000 = 0.25 of the square.
    const float length = static_cast<float>(right - left + 1);
    return right < 0 ? 0.0f : static_cast<float>(Count(rgba, Opaque)) / (length * length);
}

TEST(ItemIconsTest, AFishPictureHasItsKindsShapeAndColours) {
    // Slim hunters and deep-bodied grazers, as their models.
    for (const EquipmentType slim : {EquipmentType::Barracuda, EquipmentType::Pike, EquipmentType::Shark}) {
        for (const EquipmentType deep : {EquipmentType::Carp, EquipmentType::Whitegrunt, EquipmentType::GoldRedeye}) {
            // The slim fish must be clearly slimmer, by more than a quarter: against a deep fill
            // of 0.4 a slim one has to stay under 0.3.
            EXPECT_LT(Fill(FishPicture(LookOf(slim))), 0.75f * Fill(FishPicture(LookOf(deep))))
                << EquipmentTypeName(slim) << " against " << EquipmentTypeName(deep);
        }
    }
    // A golden carp, a grey shark.
    const Pixels carp = FishPicture(LookOf(EquipmentType::Carp));
    const Pixels shark = FishPicture(LookOf(EquipmentType::Shark));
    // Golden means that red exceeds blue by more than 60. A grey pixel has nearly equal channels
    // and fails however bright it is.
    const auto golden = [](const std::uint8_t* px) { return Opaque(px) && px[0] > px[2] + 60; };
    EXPECT_GT(Count(carp, golden), Count(carp, Opaque) / 2);
    EXPECT_LT(Count(shark, golden), Count(shark, Opaque) / 20);
    EXPECT_NE(carp, shark);
}

// The tooth-white pixels within a few pixels of the gullet.
int TeethAtTheGullet(const Pixels& rgba) {
    const auto gullet = Near(115, 20, 20);
    const auto tooth = Near(247, 247, 240);
    int count = 0;
    for (int y = 0; y < kItemIconSide; ++y) {
        for (int x = 0; x < kItemIconSide; ++x) {
            if (!tooth(&rgba[(static_cast<std::size_t>(y) * kItemIconSide + x) * 4])) continue;
            bool nearGullet = false;
            // Searches the 7 by 7 square around the tooth pixel. Both loops stop at the first hit,
            // so each tooth pixel counts once at most.
            for (int dy = -3; dy <= 3 && !nearGullet; ++dy) {
                for (int dx = -3; dx <= 3 && !nearGullet; ++dx) {
                    // Clamping keeps the search inside the buffer at the borders: for x = 0 the
                    // offsets -3 to 0 all look at column 0.
                    const int nx = std::clamp(x + dx, 0, kItemIconSide - 1), ny = std::clamp(y + dy, 0, kItemIconSide - 1);
                    nearGullet = gullet(&rgba[(static_cast<std::size_t>(ny) * kItemIconSide + nx) * 4]);
                }
            }
            count += nearGullet;
        }
    }
    return count;
}

TEST(ItemIconsTest, OnlyAHunterShowsAnOpenJawOfTeeth) {
    const auto gullet = Near(115, 20, 20);
    for (const EquipmentType kind : {EquipmentType::Shark, EquipmentType::Barracuda, EquipmentType::Carp, EquipmentType::Pike}) {
        FishLook look = LookOf(kind);
        // The flag is forced both ways on the same look, whatever the kind's own value is, so any
        // difference between the two pictures comes from the flag alone.
        look.predator = true;
        const Pixels hunter = FishPicture(look);
        look.predator = false;
        const Pixels grazer = FishPicture(look);
        EXPECT_GT(Count(hunter, gullet), 6) << EquipmentTypeName(kind);
        EXPECT_GT(TeethAtTheGullet(hunter), 3) << EquipmentTypeName(kind);
        EXPECT_EQ(Count(grazer, gullet), 0) << EquipmentTypeName(kind);
    }
}

TEST(ItemIconsTest, AKindWithoutAPictureNameOrAlreadyPicturedIsLeftAlone) {
    EquipmentCatalog catalog;
    auto unnamed = std::make_shared<EquipmentPassport1>();
    unnamed->equipmentCategory = EquipmentCategory::Fins;
    auto shared = std::make_shared<EquipmentPassport1>();
    shared->equipmentCategory = EquipmentCategory::Fins;
    shared->icon = "Icons/Fins1";
    catalog.eqRes = {unnamed, shared};
    engine::ui::SpriteAtlas atlas;
    constexpr std::uint8_t kAuthored[4] = {1, 2, 3, 4};
    // The authored picture is one pixel in size, so a drawn icon put in its place would show in
    // the sprite's size as well as in the pointer.
    const engine::ui::Sprite* authored = atlas.add("Icons/Fins1", 1, 1, kAuthored);
    AddItemIcons(atlas, catalog);
    EXPECT_FALSE(atlas.contains(""));
    EXPECT_EQ(atlas.find("Icons/Fins1"), authored);
    EXPECT_EQ(atlas.find("Icons/Fins1")->size, glm::vec2(1)) << "a picture already in the atlas is kept";
}

} // namespace
} // namespace game::icons
