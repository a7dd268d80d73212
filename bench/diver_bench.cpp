// The diver's per-frame work headless (target 20 µs): device input, swimming with a capsule
// sweep over a lake-sized floor grid, the figure's heading, camera turning and both surface
// tests, with the stick held and the look moving. Also the figure's skinning, which only a
// window does each frame, bare and in a full kit.
#include "engine/core/Engine.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/player/CameraUnderwater.h"
#include "game/player/ChangePlayerView.h"
#include "game/player/DiverModel.h"
#include "game/player/SkinnedBody.h"
#include "game/player/SwimmerHeading.h"
#include "game/player/KestrowInputs.h"
#include "game/player/KestrowPlayerInput.h"
#include "game/player/PlayerParams.h"
#include "game/player/ThirdPersonController.h"

#include "game/world/GameLayers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void BM_DiverFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::World& world = engine.world();
    auto* manager = world.create("GameManager")->addComponent<game::GameManager>();
    auto* params = world.create("Params")->addComponent<game::PlayerParams>();
    params->playerEquipments = [] { return game::PlayerParams::Items{}; };
    params->OnInit();
    manager->playersParams = params;
    // A lake floor grid like the lake's, some rocks and the water volume for the sweep to consider.
    constexpr int kColumns = 129;
    std::vector<float> heights;
    for (int r = 0; r < kColumns; ++r) {
        for (int c = 0; c < kColumns; ++c) heights.push_back(20.0f + 3.0f * std::sin(r * 0.3f) * std::cos(c * 0.2f));
    }
    engine::Object* ground = world.create("Floor");
    ground->transform().setPosition({-320, 0, -320});
    ground->setLayer(game::GameLayers::kPlane);
    auto* field = ground->addComponent<engine::HeightfieldCollider>();
    field->columns = field->rows = kColumns;
    field->cellSize = 640.0f / (kColumns - 1);
    field->heights = heights;
    field->rebuild();
    for (int i = 0; i < 50; ++i) {
        engine::Object* rock = world.create("Rock");
        rock->transform().setPosition({(i % 10) * 20.0f - 100, 20, (i / 10) * 20.0f - 50});
        rock->addComponent<engine::BoxCollider>();
    }
    engine::Object* water = world.create("Water");
    water->setTag("Water");
    water->transform().setPosition({0, game::GameManager::waterLevel, 0});
    water->addComponent<engine::BoxCollider>(glm::vec3(0, -60, 0), glm::vec3(600, 140, 600))->setTrigger(true);

    engine::Object* camera = world.create("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<engine::render::Camera>();
    auto* look = camera->addComponent<game::CameraUnderwater>();
    look->aboveWaterMesh = world.create("water_top");
    look->belowWaterMesh = world.create("water_bottom");
    auto* view = world.create("View")->addComponent<game::ChangePlayerView>();
    view->onStart(1);

    engine::Object* diver = world.create("Player");
    diver->transform().setPosition({0, 40, 0});
    diver->addComponent<engine::CharacterMover>();
    auto* inputs = diver->addComponent<game::Kestrow::KestrowInputs>();
    auto* device = diver->addComponent<game::Kestrow::KestrowPlayerInput>();
    auto* controller = diver->addComponent<game::Kestrow::ThirdPersonController>();
    controller->CameraTarget = world.create("PlayerCameraRoot", diver);
    auto* heading = game::BuildSwimmingDiver(world, diver)->getComponent<game::SwimmerHeading>();
    heading->swimmer = controller;
    engine.runFrame(0.02);
    inputs->MoveInput({0.3f, 1});

    int frame = 0;
    for (auto _ : state) {
        // Swim back and forth over the rocks, turning all the while.
        if (++frame % 200 == 0) inputs->MoveInput(-inputs->move);
        inputs->LookInput({20, (frame % 100 < 50) ? 5.0f : -5.0f});
        device->update();
        controller->update();
        controller->lateUpdate();
        heading->lateUpdate();
        camera->transform().setPosition(diver->transform().position() + glm::vec3(0, 1.5f, -4));
        view->update();
        look->update();
        benchmark::DoNotOptimize(diver->transform().position());
    }
}
BENCHMARK(BM_DiverFrame)->Unit(benchmark::kMicrosecond);

// Bending the swimming figure to a kicking pose on the CPU: the bare body (0), and a full kit
// of the finest wetsuit, fins, mask and aqualung (1), which may cost at most twice as much.
void BM_DiverSkinning(benchmark::State& state) {
    engine::Engine engine;
    engine::Object* diver = engine.world().create("Player");
    engine::Object* clothes = game::BuildSwimmingDiver(engine.world(), diver)->findChild("Swimmer Figure/Clothes");
    if (state.range(0) == 1) {
        clothes->findChild("NakedBody")->setActive(false);
        for (const char* kind : {"Wetsuit6", "Fins6", "Mask6", "Aqualung3"}) clothes->findChild(kind)->setActive(true);
    }
    engine.runFrame(0.02);
    const auto bodies = clothes->getComponentsInChildren<game::SkinnedBody>();
    std::size_t vertices = 0;
    for (const game::SkinnedBody* body : bodies) vertices += body->bind.size();
    for (auto _ : state) {
        bodies.front()->skinned->refreshPalette();
        for (game::SkinnedBody* body : bodies) {
            body->Deform();
            benchmark::DoNotOptimize(body->mesh->vertices.data());
        }
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["models"] = static_cast<double>(bodies.size());
}
BENCHMARK(BM_DiverSkinning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Building both figures with their wardrobes, as every level start does.
void BM_DiverFiguresBuild(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) {
        engine::Object* diver = engine.world().create("Player");
        benchmark::DoNotOptimize(game::BuildSeatedDiver(engine.world(), diver));
        benchmark::DoNotOptimize(game::BuildSwimmingDiver(engine.world(), diver));
        state.PauseTiming();
        engine.world().destroy(diver);
        engine.runFrame(0.02);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiverFiguresBuild)->Unit(benchmark::kMillisecond);

} // namespace
