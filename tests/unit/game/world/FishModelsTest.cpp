/*
 * Checks how fish look and how a fish template becomes a living object. The first test asks LookOf
 * for each listed kind and builds body and tail meshes from the answer. The second registers
 * templates from a one-entry catalog, makes two sharks by their prefab path, and compares what
 * they share. It then runs the engine to see the tail move.
 */
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/world/FishModels.h"
#include "game/world/FishNPC.h"
#include "game/world/FishSwim.h"
#include "game/world/HealthBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace game {
namespace {

const EquipmentType kFishKinds[] = {EquipmentType::Amur,       EquipmentType::Arapaima,    EquipmentType::AtlanticCod,
                                    EquipmentType::Barracuda,  EquipmentType::Carp,        EquipmentType::Cobia,
                                    EquipmentType::Coralgrouper, EquipmentType::Fangtooth, EquipmentType::GoldRedeye,
                                    EquipmentType::Lionfish,   EquipmentType::Pike,        EquipmentType::RedRockfish,
                                    EquipmentType::Shark,      EquipmentType::Stingray,    EquipmentType::Tuna,
                                    EquipmentType::Whitegrunt};

TEST(FishModelsTest, EveryKindHasItsOwnLookAndTheHuntersStandOut) {
    std::set<std::string> looks;
    for (const EquipmentType kind : kFishKinds) {
        const FishLook look = LookOf(kind);
        // Build, length and back colour are joined into one text key. The set drops repeated keys,
        // so two kinds that agree in all three leave it smaller than the list of kinds and fail
        // the size check below.
        looks.insert(std::to_string(static_cast<int>(look.build)) + "/" + std::to_string(look.length) + "/" +
                     std::to_string(look.back.r) + std::to_string(look.back.g) + std::to_string(look.back.b));
        EXPECT_GT(FishModels::Body(look)->triangleCount(), 100u) << EquipmentTypeName(kind);
        EXPECT_GT(FishModels::Tail(look)->triangleCount(), 0u);
    }
    EXPECT_EQ(looks.size(), std::size(kFishKinds)) << "no two kinds alike";
    EXPECT_TRUE(LookOf(EquipmentType::Shark).predator);
    EXPECT_EQ(LookOf(EquipmentType::Shark).build, FishLook::Build::Shark);
    EXPECT_GT(LookOf(EquipmentType::Shark).length, 2 * LookOf(EquipmentType::Carp).length);
    EXPECT_FALSE(LookOf(EquipmentType::Carp).predator);
}

TEST(FishModelsTest, FishOfAKindShareTheirMeshesAndWagTheirTails) {
    engine::Engine engine;
    EquipmentCatalog catalog;
    auto shark = std::make_shared<EquipmentPassport1>();
    shark->equipmentCategory = EquipmentCategory::Fishes;
    shark->equipmentType = EquipmentType::Shark;
    shark->prefab = "Models/Fishes/Shark";
    catalog.eqRes.push_back(shark);
    // The catalog entry's `prefab` is the key under which instantiate finds the template, and the
    // last part of that path becomes the object's name.
    RegisterFishTemplates(engine.templates(), catalog);
    engine::Object* a = engine.templates().instantiate("Models/Fishes/Shark");
    engine::Object* b = engine.templates().instantiate("Models/Fishes/Shark");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Shark");
    EXPECT_TRUE(a->getComponent<FishNPC>()->isPredator);
    EXPECT_NE(a->getComponentInChildren<HealthBar>(true), nullptr);
    const auto renderers = a->getComponentsInChildren<engine::render::MeshRenderer>(true);
    // A fatal check, since the next lines index into the list.
    ASSERT_EQ(renderers.size(), 2u);
    // Both sharks must refer to the very same mesh and material, not to equal copies.
    EXPECT_EQ(renderers[0]->mesh, b->getComponentInChildren<engine::render::MeshRenderer>(true)->mesh);
    EXPECT_EQ(renderers[0]->material, b->getComponentInChildren<engine::render::MeshRenderer>(true)->material);

    const engine::Object* tail = a->getComponent<FishSwim>()->tail.get();
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        engine.runFrame(0.02);
        // Angles may come back as 0 to 360, so remainder folds them around zero first: 350 becomes
        // -10 and counts as a swing of 10. The 50 frames cover one second, and the widest swing in
        // it is kept.
        widest = std::max(widest, std::abs(std::remainder(tail->transform().localEulerAngles().y, 360.0f)));
    }
    EXPECT_GT(widest, 15.0f) << "the tail swings";
}

} // namespace
} // namespace game
