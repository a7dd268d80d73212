/*
 * Builds frames from small worlds and checks what reaches the backend: uniforms, instanced
 * batches, dynamic geometry and statistics. Most tests fill the world through the fixture and call
 * build(), which goes straight to the FrameBuilder without running the engine. The later ones run
 * engine frames instead, so that components advance, the overlay is gathered, and a backend or the
 * automation state reads the result. The camera stays at the origin looking along +Z, so a
 * positive z is ahead of it.
 */
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Lights.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderState.h"
#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::render;

// A backend that keeps what it was handed, as a GPU would draw it.
class CapturingBackend final : public RenderBackend {
public:
    int frames = 0;
    RenderStats lastStats;
    // Only the number of runs is kept, since the batch arrives as a reference owned by the caller.
    std::size_t overlayRuns = 0;
    void draw(const RenderFrame& frame, const QuadBatch& overlay) override {
        ++frames;
        lastStats = frame.stats;
        overlayRuns = overlay.runs().size();
    }
    bool screenshot(const std::filesystem::path&) override { return false; }
};

class FrameBuilderTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay declared after engine, which it is built from; members are destroyed in reverse
    // order, so the renderer also goes first.
    Renderer renderer{engine};
    Camera* camera = nullptr;

    void SetUp() override {
        camera = engine.world().create("Eye")->addComponent<Camera>();
        renderer.setScreenSize({800, 600});
    }
    // The size matches the one given to the renderer, and 1.5 is the time that the uniforms test
    // expects back.
    RenderFrame build() { return FrameBuilder::build(engine.world(), renderer.settings, {800, 600}, 1.5); }
    MeshRenderer* addRenderer(const MeshPtr& mesh, const MaterialPtr& material, const glm::vec3& at) {
        Object* o = engine.world().create("Thing");
        o->transform().setPosition(at);
        return o->addComponent<MeshRenderer>(mesh, material);
    }
};

TEST_F(FrameBuilderTest, FogClipPlanesAndClearingReachTheFrameUniforms) {
    renderer.settings.fog = {true, {0.1f, 0.2f, 0.3f, 1}, 5, 20};
    camera->nearClip = 0.2f;
    camera->farClip = 100;
    camera->clearMode = ClearMode::SolidColor;
    camera->backgroundColor = {0, 0.6f, 0.8f, 1};
    const FrameUniforms u = build().uniforms;
    EXPECT_TRUE(u.fog.enabled);
    EXPECT_EQ(u.fog.color, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(u.fog.start, 5);
    EXPECT_FLOAT_EQ(u.fog.end, 20);
    EXPECT_FLOAT_EQ(u.nearClip, 0.2f);
    EXPECT_FLOAT_EQ(u.farClip, 100);
    EXPECT_EQ(u.clearMode, ClearMode::SolidColor);
    EXPECT_EQ(u.background, glm::vec4(0, 0.6f, 0.8f, 1));
    EXPECT_FLOAT_EQ(u.time, 1.5f);
    // The projection carries the same planes: depth -1 at near, +1 at far.
    const glm::vec4 nearPoint = u.projection * glm::vec4(0, 0, -0.2f, 1);
    // View space looks down -z, so a plane at distance 100 is at z = -100, although the world's
    // forward is +Z. The division by w below turns clip coordinates into the -1 to 1 depth range.
    const glm::vec4 farPoint = u.projection * glm::vec4(0, 0, -100.0f, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
}

TEST_F(FrameBuilderTest, FogAmountIsLinearBetweenStartAndEnd) {
    const Fog fog{true, glm::vec4(1), 10, 30};
    EXPECT_FLOAT_EQ(fog.amountAt(5), 0);
    // (20 - 10) / (30 - 10) = 0.5; distances outside the range clamp to 0 and 1.
    EXPECT_FLOAT_EQ(fog.amountAt(20), 0.5f);
    EXPECT_FLOAT_EQ(fog.amountAt(40), 1);
    const Fog off{false, glm::vec4(1), 10, 30};
    EXPECT_FLOAT_EQ(off.amountAt(40), 0) << "fog off";
}

TEST_F(FrameBuilderTest, RenderersSharingMeshAndMaterialAreOneInstancedDraw) {
    const auto rock = MeshKit::box(glm::vec3(1));
    const auto weed = MeshKit::sphere(1, 6, 4);
    const auto stone = makeMaterial("Standard");
    const auto glass = makeMaterial("Standard");
    glass->transparent = true;
    // Even i places a weed at x = 0, odd i a rock at x = 1, so the two alternate, 150 of each.
    // Grouping must therefore work across the whole list, not just between neighbours. The weed
    // comes first and so heads the opaque batches.
    for (int i = 0; i < 300; ++i) addRenderer(i % 2 ? rock : weed, stone, {static_cast<float>(i % 2), 0, 5 + 0.25f * static_cast<float>(i)});
    addRenderer(rock, glass, {0, 0, 5});
    // Batches go by the material object, not by its contents: a second "Standard" material gets a
    // draw of its own.
    addRenderer(rock, makeMaterial("Standard"), {0, 0, 5});
    // A disabled component and an inactive object, below, must both stay out of the rock and stone
    // batch, which would otherwise count more than 150.
    addRenderer(rock, stone, {0, 0, 5})->setEnabled(false);
    Object* hidden = engine.world().create("Hidden");
    hidden->addComponent<MeshRenderer>(rock, stone);
    hidden->setActive(false);

    const RenderFrame frame = build();
    ASSERT_EQ(frame.opaque.size(), 3u); // weed+stone, rock+stone, rock+another material
    EXPECT_EQ(frame.opaque[0].instances.size(), 150u);
    EXPECT_EQ(frame.opaque[1].instances.size(), 150u);
    EXPECT_EQ(frame.opaque[2].instances.size(), 1u);
    ASSERT_EQ(frame.transparent.size(), 1u);
    // Column 3 of the model matrix is the translation. The first rock has i = 1, so z = 5 + 0.25 =
    // 5.25.
    EXPECT_EQ(frame.opaque[1].instances[0].model[3], glm::vec4(1, 0, 5.25f, 1)) << "the instance carries its transform";
    // 300 from the loop, one glass box and one box with the other material.
    EXPECT_EQ(frame.stats.instances, 302);
    // Four batches plus the sky and the final composite.
    EXPECT_EQ(frame.stats.drawCalls, 4 + 2);
    // The last term is the glass box and the box with the other material, 12 triangles apiece. The
    // sky and the composite count as draw calls but add no triangles.
    EXPECT_EQ(frame.stats.triangles, 150LL * static_cast<long long>(weed->triangleCount() + rock->triangleCount()) + 2 * 12);
}

TEST_F(FrameBuilderTest, WhatTheCameraCannotSeeIsNotSubmitted) {
    const auto rock = MeshKit::box(glm::vec3(1));
    const auto stone = makeMaterial("Standard");
    addRenderer(rock, stone, {0, 0, 5});                       // ahead
    addRenderer(rock, stone, {0, 0, -5});                      // behind
    addRenderer(rock, stone, {40, 0, 5});                      // far off to the side
    addRenderer(rock, stone, {0, 0, 1200});                    // beyond the far plane
    addRenderer(rock, stone, {0, 0, 0.2f});                    // round the camera itself
    MeshRenderer* floor = addRenderer(MeshKit::box(glm::vec3(1)), stone, {30, -2, 5}); // its middle out of view, its edge in
    // Scaled, the floor spans x from -5 to 65 and z from -30 to 40. Culling has to apply the scale
    // to the bounds, or this unit box centred at x = 30 would be dropped.
    floor->transform().setLocalScale({70, 1, 70});
    const auto weedOnly = makeMaterial("Standard");
    addRenderer(rock, weedOnly, {0, 0, -20}); // a batch with every instance out of view is not drawn

    const RenderFrame frame = build();
    // The floor has its own box mesh, so it is a second batch even with the same stone. The first
    // batch keeps two of its five boxes: the one ahead and the one round the camera.
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_EQ(frame.opaque[0].instances.size(), 2u);
    EXPECT_EQ(frame.opaque[1].instances.size(), 1u);
    EXPECT_EQ(frame.stats.instances, 3);
}

TEST_F(FrameBuilderTest, ParticlesAndLinesDrawTheCountsTheyHold) {
    Object* emitter = engine.world().create("Bubbles");
    auto* particles = emitter->addComponent<ParticleSystem>();
    particles->lifetime = 10;
    particles->emit(25);
    auto* line = engine.world().create("Harpoon line")->addComponent<LineRenderer>();
    line->points = {{0, 0, 0}, {0, 0, 1}, {0, 1, 2}, {1, 1, 3}};

    const RenderFrame frame = build();
    ASSERT_EQ(frame.dynamic.size(), 2u);
    EXPECT_EQ(frame.dynamic[0].shader, "Particles");
    // A particle is a quad of two triangles: 25 * 2 = 50. The line's four points make three
    // segments, also two triangles each, hence 6.
    EXPECT_EQ(frame.dynamic[0].geometry.triangleCount(), 50u);
    EXPECT_EQ(frame.dynamic[1].shader, "Unlit");
    EXPECT_EQ(frame.dynamic[1].geometry.triangleCount(), 6u);
    EXPECT_EQ(frame.stats.drawCalls, 2 + 2);
    EXPECT_EQ(frame.stats.triangles, 56);

    // A single point has no segment, so the line yields no geometry even though its component is
    // still enabled.
    line->points.resize(1);
    particles->clear();
    EXPECT_TRUE(build().dynamic.empty()) << "nothing to draw, no draw call";
}

TEST_F(FrameBuilderTest, ParticleBurstsAgeOutAndSteadyEmissionKeepsUp) {
    auto* particles = engine.world().create("Splash")->addComponent<ParticleSystem>();
    particles->lifetime = 1;
    // Without jitter the whole burst has a lifetime of exactly 1, so one step of 1.01 ends it at
    // once.
    particles->lifetimeJitter = 0;
    particles->maxParticles = 40;
    particles->emit(100);
    EXPECT_EQ(particles->aliveCount(), 40) << "a burst stops at the limit";
    particles->simulate(1.01f);
    EXPECT_EQ(particles->aliveCount(), 0);
    particles->emissionRate = 10;
    // Each step is worth 10 * 0.05 = 0.5 particles, so the fraction has to carry over between
    // steps; rounding it down each time would never emit. Ten steps give 5, the oldest still well
    // under the lifetime of 1.
    for (int i = 0; i < 10; ++i) particles->simulate(0.05f);
    EXPECT_EQ(particles->aliveCount(), 5);
}

TEST_F(FrameBuilderTest, LightsCausticsAndDepthOfFieldComeFromTheirComponents) {
    Object* sun = engine.world().create("Sun");
    auto* light = sun->addComponent<DirectionalLight>();
    light->color = {1, 1, 1};
    light->intensity = 0.5f;
    // The light shines along its object's forward: a pitch of 90 turns +Z to -Y.
    sun->transform().setEulerAngles({90, 0, 0}); // shining straight down
    auto* caustics = engine.world().create("Caustics")->addComponent<CausticsLight>();
    caustics->cookies = makeCausticsCookies(4, 16);
    caustics->cookieIndex = 2;
    caustics->surfaceHeight = 50.3f;
    camera->object().addComponent<DepthOfField>()->focusDistance = 7;

    FrameUniforms u = build().uniforms;
    EXPECT_NEAR(u.lightDirection.y, -1.0f, 1e-5f);
    EXPECT_EQ(u.lightColor, glm::vec3(0.5f));
    EXPECT_TRUE(u.causticsOn);
    // The uniforms refer to the component's own cookie by plain pointer, so the cookies have to
    // outlive the use of the frame.
    EXPECT_EQ(u.causticsCookie, caustics->cookies[2].get());
    EXPECT_FLOAT_EQ(u.causticsSurface, 50.3f);
    EXPECT_TRUE(u.depthOfFieldOn);
    EXPECT_FLOAT_EQ(u.focusDistance, 7);

    caustics->object().setActive(false);
    camera->object().getComponent<DepthOfField>()->setEnabled(false);
    u = build().uniforms;
    EXPECT_FALSE(u.causticsOn);
    EXPECT_FALSE(u.depthOfFieldOn);
}

TEST_F(FrameBuilderTest, CausticsCookieCyclesAtItsFrameRate) {
    auto* caustics = engine.world().create("Caustics")->addComponent<CausticsLight>();
    caustics->cookies = makeCausticsCookies(3, 8);
    caustics->framesPerSecond = 10;
    // Five frames make 0.25 s, which at 10 per second is 2.5 and shows cookie 2. The sixth reaches
    // 0.3 s, index 3, which wraps to 0 with three cookies.
    for (int i = 0; i < 5; ++i) engine.runFrame(0.05);
    EXPECT_EQ(caustics->cookieIndex, 2);
    engine.runFrame(0.05);
    EXPECT_EQ(caustics->cookieIndex, 0) << "back to the first after the last";
    EXPECT_NE(caustics->cookies[0]->pixels, caustics->cookies[1]->pixels) << "the frames differ";
}

TEST_F(FrameBuilderTest, RendererCountsOverlayRunsAndFeedsTheBackend) {
    auto backend = std::make_unique<CapturingBackend>();
    // Taken before the move, as the renderer owns the backend afterwards; the pointer is good for
    // as long as the renderer keeps it.
    CapturingBackend* seen = backend.get();
    renderer.setBackend(std::move(backend));
    auto icon = std::make_shared<Texture>(2, 2);
    Subscription ui = renderer.overlayPass.subscribe([&](QuadBatch& quads) {
        quads.addRect(nullptr, {0, 0}, {10, 10}, glm::vec4(1));
        quads.addRect(nullptr, {10, 0}, {20, 10}, glm::vec4(1));
        quads.addRect(icon, {20, 0}, {30, 10}, glm::vec4(1));
    });
    engine.runFrame(0.02);
    EXPECT_EQ(seen->frames, 1);
    EXPECT_EQ(seen->overlayRuns, 2u) << "quads with the same texture share a run";
    // The backend gets the scene's statistics alone; the renderer's own add the overlay: two runs
    // as draw calls and three quads as 6 triangles.
    EXPECT_EQ(renderer.stats().drawCalls, seen->lastStats.drawCalls + 2);
    EXPECT_EQ(renderer.stats().triangles, seen->lastStats.triangles + 6);
    EXPECT_EQ(Camera::current(), camera);
}

// Without a backend the Render phase only names the camera; the frame is prepared when the
// state is read, from the world as that phase saw it, also when a script command changes the
// world before the read.
TEST_F(FrameBuilderTest, HeadlessFrameIsPreparedWhenReadAsTheRenderPhaseLeftIt) {
    Automation automation;
    addRenderState(automation, renderer);
    MeshRenderer* box = addRenderer(MeshKit::box(glm::vec3(1)), makeMaterial("Standard"), {0, 0, 10});
    // Counts how often a frame is prepared, because preparing one runs the overlay pass.
    int overlayPasses = 0;
    Subscription ui = renderer.overlayPass.subscribe([&](QuadBatch& quads) {
        ++overlayPasses;
        quads.addRect(nullptr, {0, 0}, {10, 10}, glm::vec4(1));
    });
    for (int i = 0; i < 3; ++i) engine.runFrame(0.02);
    EXPECT_EQ(Camera::current(), camera) << "named every frame, for the game's look-at code";
    EXPECT_EQ(overlayPasses, 0) << "nothing read, nothing prepared";

    const nlohmann::ordered_json seen = automation.state()["render"];
    EXPECT_EQ(overlayPasses, 1);
    EXPECT_EQ(seen["instances"], 1);
    EXPECT_EQ(seen["camera"], "Eye");
    EXPECT_EQ(renderer.stats().drawCalls, seen["drawCalls"].get<int>()) << "read twice, prepared once";
    EXPECT_EQ(overlayPasses, 1);

    engine.runFrame(0.02);
    // Prepares the pending frame while the box is still ahead. The move below comes before the
    // read, so the order of these two lines is what makes the count 1 and not 0.
    automation.runBeforeCommand(); // as a script does before a command
    box->transform().setPosition({0, 0, -10});
    EXPECT_EQ(automation.state()["render"]["instances"], 1) << "the frame of the last Render phase";
    engine.runFrame(0.02);
    EXPECT_EQ(automation.state()["render"]["instances"], 0) << "behind the camera from this frame on";
}

// Distances from the camera (at the origin, looking along +Z) to the near face of a unit box.
TEST_F(FrameBuilderTest, FarOffRenderersShowTheirFarMeshOrNothing) {
    const auto material = makeMaterial("Standard");
    const MeshPtr full = MeshKit::box(glm::vec3(1));
    const MeshPtr coarse = MeshKit::box(glm::vec3(1));
    // Cut to two triangles, so that the triangle count tells which mesh was drawn.
    coarse->indices.resize(6);
    // The near face is at 20.4 - 0.5 = 19.9, inside the far distance of 20; the other box, at
    // 20.6, has its face at 20.1 and switches to the coarse mesh.
    MeshRenderer* near = addRenderer(full, material, {0, 0, 20.4f});
    near->farMesh = coarse;
    near->farDistance = 20;
    MeshRenderer* far = addRenderer(full, material, {0, 0, 20.6f});
    far->farMesh = coarse;
    far->farDistance = 20;
    addRenderer(full, material, {0, 0, 80})->hideBeyond(50);
    // At 39.5 this one is within its limit of 50, and having no far mesh it keeps the full one.
    // The box before it, at 79.5, vanishes.
    addRenderer(full, material, {0, 0, 40})->hideBeyond(50);
    const RenderFrame frame = build();
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_EQ(frame.opaque[0].mesh, full.get());
    EXPECT_EQ(frame.opaque[0].instances.size(), 2u) << "the one just inside its far distance and the one within sight";
    EXPECT_EQ(frame.opaque[1].mesh, coarse.get());
    EXPECT_EQ(frame.stats.triangles, 2 * 12 + 2);
}

TEST_F(FrameBuilderTest, WithoutACameraNothingIsDrawn) {
    camera->setEnabled(false);
    addRenderer(MeshKit::box(glm::vec3(1)), makeMaterial("Standard"), {0, 0, 0});
    const RenderFrame frame = build();
    EXPECT_FALSE(frame.hasCamera);
    EXPECT_TRUE(frame.opaque.empty());
    // Zero, not two: without a camera even the sky and the composite are left out.
    EXPECT_EQ(frame.stats.drawCalls, 0);
}

} // namespace
