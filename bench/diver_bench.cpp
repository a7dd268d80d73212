// The diver's per-frame work headless (target 20 µs): device input, swimming with a capsule
// sweep, camera turning and both surface tests, with the stick held and the look moving.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/player/CameraUnderwater.h"
#include "game/player/ChangePlayerView.h"
#include "game/player/KestrowInputs.h"
#include "game/player/KestrowPlayerInput.h"
#include "game/player/PlayerParams.h"
#include "game/player/ThirdPersonController.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DiverFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::World& world = engine.world();
    auto* manager = world.create("GameManager")->addComponent<game::GameManager>();
    auto* params = world.create("Params")->addComponent<game::PlayerParams>();
    params->playerEquipments = [] { return game::PlayerParams::Items{}; };
    params->OnInit();
    manager->playersParams = params;
    // Lake floor, some rocks and the water volume for the sweep to consider.
    world.create("Floor")->addComponent<engine::BoxCollider>(glm::vec3(0, 10, 0), glm::vec3(600, 2, 600));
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
        camera->transform().setPosition(diver->transform().position() + glm::vec3(0, 1.5f, -4));
        view->update();
        look->update();
        benchmark::DoNotOptimize(diver->transform().position());
    }
}
BENCHMARK(BM_DiverFrame)->Unit(benchmark::kMicrosecond);

} // namespace
