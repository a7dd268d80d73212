/*
 * Measures the CPU cost of animating a crowd: advancing the animators, then refreshing each mesh's
 * bone palette. The skeleton, controller and skin are built once and shared by 40 characters, each
 * with its own armature, animator and mesh. All set-up stays outside the timed loop, which flips a
 * parameter now and then so that cross-fades are part of the cost.
 */
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Armature.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

// A swim clip that turns every bone of the 20-bone humanoid through five keys.
std::shared_ptr<AnimationClip> swimClip(const Skeleton& skeleton, float phase) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.2f;
    for (const auto& bone : skeleton.bones()) {
        AnimationClip::BoneCurves curves{bone.name, {}, {}, {}};
        for (int k = 0; k < 5; ++k) {
            // Keys fall at 0, 0.3, 0.6, 0.9 and 1.2 seconds, so the last one lands on the clip's
            // length.
            const float t = static_cast<float>(k) * 0.3f;
            // The phase shifts the sine, so clips made with different phases hold different poses
            // to blend. The swing stays within 0.4 radians either way.
            curves.rotation.add(t, glm::angleAxis(std::sin(t * 5.0f + phase) * 0.4f, glm::normalize(glm::vec3(1, 0.3f, 0.2f))));
        }
        clip->bones.push_back(std::move(curves));
    }
    clip->rootMotion = {{0.0f, glm::vec3(0)}, {1.2f, glm::vec3(0, 0, 1.5f)}};
    return clip;
}

// Target: at most 0.3 ms a frame for 40 skinned characters of 20 bones, cross-fading.
void BM_Evaluate40SkinnedCharacters(benchmark::State& state) {
    Engine engine;
    auto skeleton = makeHumanoidSkeleton();
    auto controller = std::make_shared<AnimatorController>();
    controller->addParameter("Fast", ParameterType::Bool);
    controller->addState("Swim", swimClip(*skeleton, 0.0f));
    controller->addState("Dash", swimClip(*skeleton, 1.0f), 1.5f);
    // The two transitions test the same parameter in opposite ways, so flipping it sends a
    // character there and back.
    controller->addTransition("Swim", "Dash").conditions = {{"Fast", AnimatorController::Test::If}};
    controller->addTransition("Dash", "Swim").conditions = {{"Fast", AnimatorController::Test::IfNot}};
    auto skin = std::make_shared<SkinData>(400);
    // Each vertex follows two neighbouring bones with weights that add up to 1; vertex 19 wraps
    // round to bones 19 and 0.
    for (std::size_t v = 0; v < 400; ++v) skin->setInfluences(v, {{static_cast<int>(v % 20), 0.7f}, {static_cast<int>((v + 1) % 20), 0.3f}});
    skin->bindToRestPose(*skeleton);

    std::vector<Animator*> animators;
    std::vector<SkinnedMesh*> meshes;
    for (int i = 0; i < 40; ++i) {
        Object* diver = engine.world().create("Diver");
        auto* armature = diver->addComponent<Armature>();
        armature->build(skeleton);
        auto* animator = diver->addComponent<Animator>();
        animator->setController(controller);
        animator->applyRootMotion = true;
        auto* mesh = diver->addComponent<SkinnedMesh>();
        mesh->armature = armature;
        mesh->skin = skin;
        animators.push_back(animator);
        meshes.push_back(mesh);
    }
    AnimationSystem& system = AnimationSystem::of(engine);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (frame % 50 == 0) {
            // Every second character switches, 20 of the 40: to true at frame 50, back to false at
            // 100. At 0.02 seconds a tick that is one switch per simulated second.
            for (std::size_t i = 0; i < animators.size(); i += 2) animators[i]->setBool("Fast", (frame / 50) % 2 == 1);
        }
        system.tick(0.02f);
        // Refreshed after the tick, so the palettes reflect the pose just evaluated.
        for (SkinnedMesh* m : meshes) {
            m->refreshPalette();
            benchmark::DoNotOptimize(m->palette().data());
        }
    }
}
BENCHMARK(BM_Evaluate40SkinnedCharacters)->Unit(benchmark::kMicrosecond);

} // namespace
