/*
 * Times a physics frame on a small lake bed. The scene is built once, before timing starts, and
 * keeps its swimmers and the fish positions in two lists paired by index. Each iteration moves the
 * swimmers, casts a sphere from each one's new position toward its fish, then steps the world, so
 * the reported time covers all three.
 */
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

// A lake bed: a 64 x 64 heightfield, 30 rocks, 40 fish boxes on layer 8, and 40 swimmers
// walking the bed under gravity (the worst case: every move touches the ground).
struct Lake {
    Engine engine;
    PhysicsWorld& physics = PhysicsWorld::of(engine);
    std::vector<CharacterMover*> swimmers;
    std::vector<glm::vec3> fish;

    Lake() {
        Object* bed = engine.world().create("Bed");
        bed->transform().setPosition({-64, -5, -64});
        auto* field = bed->addComponent<HeightfieldCollider>();
        field->columns = 64;
        field->rows = 64;
        field->cellSize = 2.0f;
        // Heights are appended row by row with x running fastest, 64 * 64 = 4096 values between -2
        // and 2, and must be in place before rebuild() is called.
        for (int z = 0; z < 64; ++z) {
            for (int x = 0; x < 64; ++x) field->heights.push_back(std::sin(x * 0.3f) * std::cos(z * 0.2f) * 2.0f);
        }
        field->rebuild();
        for (int i = 0; i < 30; ++i) {
            Object* rock = engine.world().create("Rock");
            rock->transform().setPosition({std::cos(i * 1.3f) * 40.0f, -3.0f, std::sin(i * 1.3f) * 40.0f});
            rock->addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(3.0f));
        }
        for (int i = 0; i < 40; ++i) {
            Object* fish = engine.world().create("Fish");
            fish->setLayer(8);
            fish->transform().setPosition({std::cos(i * 0.7f) * 20.0f, 2.0f, std::sin(i * 0.7f) * 20.0f});
            fish->addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(0.4f, 0.4f, 1.2f));
            // Stored once, as the fish are not moved afterwards. The member needs this-> because
            // the local pointer has the same name.
            this->fish.push_back(fish->transform().position());
        }
        for (int i = 0; i < 40; ++i) {
            Object* diver = engine.world().create("Swimmer");
            diver->transform().setPosition({std::cos(i * 0.9f) * 30.0f, 0.0f, std::sin(i * 0.9f) * 30.0f});
            auto* mover = diver->addComponent<CharacterMover>();
            mover->radius = 0.3f;
            mover->height = 1.8f;
            mover->rebuild();
            swimmers.push_back(mover);
        }
    }
};

// Target: at most 0.3 ms a step for 40 swimmers moving and 40 sphere casts.
void BM_StepWith40MoversAnd40SphereCasts(benchmark::State& state) {
    Lake lake;
    int frame = 0;
    int hits = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < lake.swimmers.size(); ++i) {
            // The heading turns 0.01 radians a frame, so an unobstructed swimmer circles with a
            // radius of about 0.06 / 0.01 = 6 units and stays over the bed however many iterations
            // run.
            const float heading = static_cast<float>(i) + static_cast<float>(frame) * 0.01f;
            lake.swimmers[i]->move({std::cos(heading) * 0.06f, -0.05f, std::sin(heading) * 0.06f});
        }
        // Each swimmer looks for a fish, as the speargun's aim does.
        for (std::size_t i = 0; i < lake.swimmers.size(); ++i) {
            const glm::vec3 from = lake.swimmers[i]->transform().position();
            // The mask 256 is 1 << 8, the layer given to the fish. The index serves both lists, so
            // there must be at least as many fish as swimmers.
            if (lake.physics.sphereCast(from, 0.5f, lake.fish[i] - from, 60.0f, 256)) ++hits;
        }
        lake.physics.step(0.02f);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_StepWith40MoversAnd40SphereCasts)->Unit(benchmark::kMicrosecond);

} // namespace
