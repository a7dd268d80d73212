/*
 * Tests how a diver's figure shows what is worn. ClothesController::Init matches the catalog's
 * clothing kinds to model objects by name and keeps a descriptor for each; putting an item on or
 * off then switches those models so that at most one per category shows. The first fixture uses
 * bare named objects to follow the switching step by step. The second builds the real figures and
 * outfit meshes and compares them with the shipped catalog and the icon colours. Init has to run
 * before any clothes are changed.
 */
#include "engine/anim/Armature.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/Engine.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/icons/IconPalette.h"
#include "game/player/ClothesController.h"
#include "game/player/DiverModel.h"
#include "game/player/DiverOutfit.h"
#include "game/player/SkinnedBody.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

using game::ClothesController;
using game::EquipmentCategory;
using game::EquipmentPassport1;
using game::EquipmentType;
using Item = ClothesController::Item;

// Only the kind and category are filled in, which is enough for the controller to find a model.
// The id is left at its default.
Item Kind(EquipmentType type, EquipmentCategory category) {
    auto item = std::make_shared<EquipmentPassport1>();
    item->equipmentType = type;
    item->equipmentCategory = category;
    return item;
}

// A figure's wardrobe with the bare body, one wetsuit, one pair of fins and a hat that no
// item kind names.
class ClothesControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The models must exist under the holder before Init runs, because Init looks for them
        // there.
        for (const char* name : {"NakedBody", "WetSuit2", "Fins1", "Hat"}) engine.world().create(name, holder);
        catalog = {Kind(EquipmentType::NakedBody, EquipmentCategory::WetSuits), Kind(EquipmentType::WetSuit2, EquipmentCategory::WetSuits),
                   Kind(EquipmentType::Fins1, EquipmentCategory::Fins), Kind(EquipmentType::Speargun1, EquipmentCategory::Spearguns)};
        clothes = holder->addComponent<ClothesController>();
    }
    bool Shown(const char* name) const {
        const engine::Object* model = holder->findChild(name);
        // A missing model counts as not shown. Only the object's own switch is read, not those of
        // its parents.
        return model && model->activeSelf();
    }
    // Names come out in the fixed order of this list, whatever order things were put on in, so a
    // whole outfit can be compared as one string such as "WetSuit2 Hat".
    std::string Showing() const {
        std::string out;
        for (const char* name : {"NakedBody", "WetSuit2", "Fins1", "Hat"}) {
            if (Shown(name)) out += std::string(out.empty() ? "" : " ") + name;
        }
        return out;
    }

    engine::Engine engine;
    engine::Object* holder = engine.world().create("Clothes");
    ClothesController::Catalog catalog;
    ClothesController* clothes = nullptr;
};

TEST_F(ClothesControllerTest, InitFindsTheModelsByKindAndShowsTheBareBody) {
    clothes->Init(catalog);
    ASSERT_EQ(clothes->clothesAll.size(), 3u) << "one descriptor per model of a clothing kind";
    // A set drops repeats, so its size equals the number of models only if no two share an id.
    std::set<std::string> ids;
    for (const Item& model : clothes->clothesAll) {
        EXPECT_EQ(model->gO.get()->name(), EquipmentTypeName(model->equipmentType));
        ids.insert(model->eqSer.id);
    }
    EXPECT_EQ(ids.size(), 3u) << "a fresh id each";
    EXPECT_EQ(Showing(), "NakedBody Hat") << "the hat is no kind's model and is left as it was";
    EXPECT_EQ(clothes->Shown(EquipmentCategory::WetSuits), EquipmentType::NakedBody);
    EXPECT_EQ(clothes->Shown(EquipmentCategory::Fins), EquipmentType::None);
}

// Each step on the same figure, in order: what shows afterwards.
TEST_F(ClothesControllerTest, PuttingOnAndOffShowsTheWornModel) {
    clothes->Init(catalog);
    const Item suit = Kind(EquipmentType::WetSuit2, EquipmentCategory::WetSuits);
    const Item fins = Kind(EquipmentType::Fins1, EquipmentCategory::Fins);
    // Despite its name this item is a mask and has nothing to do with the model called Hat, which
    // stays visible throughout.
    const Item hat = Kind(EquipmentType::Mask1, EquipmentCategory::Masks); // a kind without a model here
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* showing;
    };
    // The steps build on one another and cannot be reordered. Turning the model on again has to
    // bring back exactly what was worn before, and taking off the wetsuit falls back to the bare
    // body, while fins have no such default.
    const std::vector<Step> steps{
        {"wetsuit on", [&] { clothes->PutOnClothes(suit); }, "WetSuit2 Hat"},
        {"fins on", [&] { clothes->PutOnClothes(fins); }, "WetSuit2 Fins1 Hat"},
        {"a kind without a model changes nothing", [&] { clothes->PutOnClothes(hat); }, "WetSuit2 Fins1 Hat"},
        {"no item changes nothing", [&] { clothes->PutOnClothes(nullptr); }, "WetSuit2 Fins1 Hat"},
        {"turned off", [&] { clothes->TurnOnPersonModel(false); }, "Hat"},
        {"turned on", [&] { clothes->TurnOnPersonModel(true); }, "WetSuit2 Fins1 Hat"},
        {"wetsuit off shows the bare body", [&] { clothes->PutOffClothes(suit); }, "NakedBody Fins1 Hat"},
        {"fins off show none", [&] { clothes->PutOffClothes(fins); }, "NakedBody Hat"},
        {"fins off again is nothing", [&] { clothes->PutOffClothes(fins); }, "NakedBody Hat"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Showing(), step.showing) << step.what;
    }
    EXPECT_FALSE(fins->gO) << "a live item keeps its own object";
    EXPECT_EQ(clothes->Shown(EquipmentCategory::Fins), EquipmentType::None);
    // The fins were taken off in the steps above, so a true answer here does not mean that the
    // item is being worn.
    EXPECT_TRUE(clothes->CheckItems(fins));
}

TEST_F(ClothesControllerTest, WithoutABareBodyTheWetsuitsHaveNoDefault) {
    engine.world().destroy(holder->findChild("NakedBody"));
    // A frame runs between the destroy call and Init, so that Init searches a wardrobe from which
    // the bare body is really gone.
    engine.runFrame(0.02f);
    clothes->Init(catalog);
    EXPECT_TRUE(clothes->defaultClothes.empty());
    const Item suit = Kind(EquipmentType::WetSuit2, EquipmentCategory::WetSuits);
    clothes->PutOnClothes(suit);
    clothes->PutOffClothes(suit);
    // With no default to fall back on, taking off the suit leaves the category empty instead of
    // showing some other suit.
    EXPECT_EQ(Showing(), "Hat");
    EXPECT_EQ(clothes->Shown(EquipmentCategory::WetSuits), EquipmentType::None);
}

TEST_F(ClothesControllerTest, NothingHappensBeforeInit) {
    clothes->PutOnClothes(Kind(EquipmentType::WetSuit2, EquipmentCategory::WetSuits));
    // All four models are still visible as created: hiding the ones not worn is Init's work, and
    // the early call neither shows nor records anything.
    EXPECT_EQ(Showing(), "NakedBody WetSuit2 Fins1 Hat");
    EXPECT_TRUE(clothes->currentClothes.empty());
}

// The real wardrobe of both figures against the shipped catalog.
class WardrobeTest : public ::testing::Test {
protected:
    void SetUp() override { catalog.LoadFromFolder(std::filesystem::path(DEEPLINE_CONTENT_DIR) / "Passports"); }
    engine::Engine engine;
    engine::Object* diver = engine.world().create("Player");
    game::EquipmentCatalog catalog;
};

TEST_F(WardrobeTest, EveryClothingKindHasAModelOnBothFiguresAndEachShowsAlone) {
    // Both figures hang under the same diver, but each has its own controller and models, so each
    // needs its own Init.
    for (engine::Object* figure : {game::BuildSeatedDiver(engine.world(), diver), game::BuildSwimmingDiver(engine.world(), diver)}) {
        auto* clothes = figure->getComponentInChildren<ClothesController>(true);
        ASSERT_NE(clothes, nullptr);
        clothes->Init(catalog.eqRes);
        EXPECT_EQ(clothes->clothesAll.size(), 22u) << "the bare body, six wetsuits, six fins, six masks, three aqualungs";
        for (const Item& model : clothes->clothesAll) {
            const auto* body = model->gO.get()->getComponent<game::SkinnedBody>();
            ASSERT_NE(body, nullptr) << EquipmentTypeName(model->equipmentType);
            // The clothes must follow the very armature of the figure they are on; one bound to
            // the other figure's bones would move with the wrong body.
            EXPECT_EQ(body->skinned->armature.get(), figure->getComponentInChildren<engine::Armature>()) << "skinned to the figure";
        }
        for (const EquipmentCategory category : clothes->clothesCategory) {
            for (const EquipmentType kind : game::EquipmentData::KindsOf(category)) {
                // A clone is put on, so the catalog's own descriptor is not handed out as a worn
                // item.
                clothes->PutOnClothes(catalog.Find(kind)->Clone());
                int shown = 0;
                // Adds one for each model of the category that is switched on. ModelOf is used
                // without a null check, so every kind in the list must have a model on the figure.
                for (const EquipmentType other : game::EquipmentData::KindsOf(category)) shown += clothes->ModelOf(other)->activeSelf();
                EXPECT_EQ(shown, 1) << EquipmentTypeName(kind);
                // Unlike the count above, this also requires every parent to be active, so the
                // model is not merely switched on inside something hidden.
                EXPECT_TRUE(clothes->ModelOf(kind)->activeInHierarchy()) << EquipmentTypeName(kind);
            }
        }
        // Relies on the loop having ended the wetsuit category with a real suit; if the bare body
        // came last in that list, it would be showing here.
        EXPECT_FALSE(clothes->ModelOf(EquipmentType::NakedBody)->activeSelf()) << "a wetsuit is the whole body dressed";
    }
}

// The diver wears what the shop pictures: the tier's colour, and no two tiers alike.
TEST_F(WardrobeTest, EachTierIsInItsShopColoursAndUnlikeTheOthers) {
    for (const EquipmentCategory category : {EquipmentCategory::WetSuits, EquipmentCategory::Fins, EquipmentCategory::Masks, EquipmentCategory::Aqualungs}) {
        std::set<std::vector<float>> looks;
        for (const EquipmentType kind : game::EquipmentData::KindsOf(category)) {
            EXPECT_EQ(game::OutfitTier(kind), catalog.Find(kind)->num) << "the icon's tier is the catalog's number";
        }
    }
    const auto skeleton = engine::makeHumanoidSkeleton(1.8f);
    // Palettes are kept apart by category: fins and a mask of one tier may share their colours,
    // but two pairs of fins may not.
    std::map<EquipmentCategory, std::set<std::vector<float>>> palettes;
    for (const game::OutfitModel& model : game::BuildDiverOutfit(*skeleton)) {
        const int tier = game::OutfitTier(model.kind);
        std::set<std::vector<float>> colours;
        // The set keeps each colour once and in sorted order, so the number and order of the
        // vertices do not affect the comparison. Alpha is left out.
        for (const auto& v : model.mesh->vertices) colours.insert({v.color.r, v.color.g, v.color.b});
        // Tier 0 has a fixed colour of its own here; the other tiers take theirs from the palette
        // that the icons use.
        const glm::vec4 mark = tier == 0 ? glm::vec4(0.92f, 0.72f, 0.56f, 1) : game::icons::TierColour(tier);
        // The set compares floats exactly, so the mesh must carry the very same values; a rounded
        // or shaded copy of the colour would not be found.
        EXPECT_TRUE(colours.contains({mark.r, mark.g, mark.b})) << EquipmentTypeName(model.kind) << " shows its tier's colour";
        std::vector<float> flat;
        // Strings the sorted colours together into one key: two colours give six numbers. Equal
        // keys mean equal sets of colours, and the insert below then reports false.
        for (const auto& c : colours) flat.insert(flat.end(), c.begin(), c.end());
        const EquipmentCategory category = catalog.Find(model.kind)->equipmentCategory;
        EXPECT_TRUE(palettes[category].insert(flat).second) << EquipmentTypeName(model.kind) << " looks like another tier";
        // Skin and mesh are matched by vertex index, so each vertex needs its own skin entry.
        EXPECT_EQ(model.skin->vertexCount(), model.mesh->vertices.size());
    }
}

} // namespace
