/*
 * Turns the state of the world at one moment into a RenderFrame of uniforms, batches, loose
 * geometry and counts. The order in build matters: gatherMeshes culls with the view and projection
 * that fillCameraUniforms stored, and countStats reads the finished lists. With no active camera
 * the frame returns early, carrying the settings but no draws. Mesh batches point at meshes and
 * materials owned elsewhere, so those must stay alive while the frame is in use.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/core/World.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/Frustum.h"
#include "engine/render/Lights.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <limits>
#include <map>

namespace engine::render {

namespace {

// A screen of zero height gets aspect 1, which avoids a division by zero. Depth of field comes
// from the camera's own object; when it is absent or disabled, its uniforms keep their defaults.
void fillCameraUniforms(FrameUniforms& u, const Camera& camera, glm::ivec2 screenSize) {
    const float aspect = screenSize.y > 0 ? static_cast<float>(screenSize.x) / static_cast<float>(screenSize.y) : 1.0f;
    u.view = camera.viewMatrix();
    u.projection = camera.projectionMatrix(aspect);
    u.cameraPosition = camera.transform().position();
    u.nearClip = camera.nearClip;
    u.farClip = camera.farClip;
    u.clearMode = camera.clearMode;
    u.background = camera.backgroundColor;
    if (const auto* dof = camera.object().getComponent<DepthOfField>(); dof && dof->isActiveAndEnabled()) {
        u.depthOfFieldOn = true;
        u.focusDistance = dof->focusDistance;
        u.focusRange = dof->focusRange;
        u.maxBlurPixels = dof->maxBlurPixels;
    }
}

void fillLightUniforms(FrameUniforms& u, const World& world) {
    if (auto* sun = world.findComponent<DirectionalLight>(); sun && sun->isActiveAndEnabled()) {
        u.lightDirection = sun->transform().forward();
        u.lightColor = sun->color * sun->intensity;
    }
    // Caustics also need a cookie to show, so a light with an empty cookie list leaves causticsOn
    // untouched.
    if (auto* caustics = world.findComponent<CausticsLight>(); caustics && caustics->isActiveAndEnabled() && caustics->currentCookie()) {
        u.causticsOn = true;
        u.causticsCookie = caustics->currentCookie();
        u.causticsTileSize = caustics->tileSize;
        u.causticsIntensity = caustics->intensity;
        u.causticsSurface = caustics->surfaceHeight;
        u.causticsFadeDepth = caustics->fadeDepth;
    }
}

// The camera's distance from a mesh's bounding box placed by `model` (0 inside it).
float distanceToBox(const Mesh::BoundingSphere& bounds, const glm::mat4& model, const glm::vec3& eye) {
    // The bounds start inside out, so the first corner sets both of them.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    // Once the model rotates, any corner may be the extreme one, so all eight are placed. Each bit
    // of the counter chooses one axis: corner 5 (binary 101) takes high x, low y and high z. The
    // result is an axis-aligned box around the turned one, so it can be larger than the mesh and
    // the distance somewhat short.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? bounds.high.x : bounds.low.x, (corner & 2) ? bounds.high.y : bounds.low.y,
                              (corner & 4) ? bounds.high.z : bounds.low.z);
        const glm::vec3 placed(model * glm::vec4(local, 1.0f));
        low = glm::min(low, placed);
        high = glm::max(high, placed);
    }
    // Clamping the eye to the box gives the nearest point of the box; from inside, that is the eye
    // itself.
    return glm::distance(eye, glm::clamp(eye, low, high));
}

// The mesh a renderer shows from where the camera is (its far mesh beyond its far distance),
// or null when that has nothing to draw.
const Mesh* meshSeenFrom(const MeshRenderer& r, const glm::mat4& model, const glm::vec3& eye) {
    // The caller must have checked r.mesh for null. The distance is measured to the near mesh's
    // box even when the far mesh is then chosen, and an empty far mesh makes the object vanish
    // beyond farDistance.
    const bool far = r.farMesh && distanceToBox(r.mesh->boundingSphere(), model, eye) > r.farDistance;
    const Mesh* shown = far ? r.farMesh.get() : r.mesh.get();
    return shown->indices.empty() ? nullptr : shown;
}

// Instances whose bounding sphere lies outside the camera's view are left out; a batch with
// no instance left is not drawn at all. The sphere is padded a little for what the shaders
// move (waves, swaying weed).
void gatherMeshes(RenderFrame& frame, const World& world) {
    constexpr float kShaderMotionPad = 0.5f;
    const Frustum frustum(frame.uniforms.projection * frame.uniforms.view);
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> opaqueIndex;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> transparentIndex;
    for (const MeshRenderer* r : world.findComponents<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || !r->material || r->mesh->indices.empty()) continue;
        const glm::mat4 model = r->transform().localToWorld();
        const Mesh::BoundingSphere& sphere = r->mesh->boundingSphere();
        // The column lengths of the model matrix are its scale on each axis, and the largest one
        // keeps the sphere around an unevenly scaled mesh. With scale (1, 3, 2) and radius 2 the
        // tested radius is 6 + 0.5 = 6.5; the pad is in world units because it is added after
        // scaling.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
        if (!frustum.intersectsSphere(glm::vec3(model * glm::vec4(sphere.center, 1.0f)), sphere.radius * scale + kShaderMotionPad)) continue;
        const Mesh* shown = meshSeenFrom(*r, model, frame.uniforms.cameraPosition);
        if (!shown) continue;
        const bool transparent = r->material->transparent;
        auto& batches = transparent ? frame.transparent : frame.opaque;
        auto& index = transparent ? transparentIndex : opaqueIndex;
        // The key uses the mesh actually shown, so near and far versions of the same object land
        // in different batches.
        const auto key = std::make_pair(shown->id(), r->material->id());
        // The map holds positions rather than pointers, because push_back can move the batches.
        // The size before the push is the new batch's position: with two batches present, a new
        // pair records 2. Opaque and transparent need separate maps since their positions refer to
        // different lists.
        auto [it, added] = index.try_emplace(key, batches.size());
        if (added) batches.push_back({shown, r->material.get(), {}});
        batches[it->second].instances.push_back({model, r->tint});
    }
}

// Each enabled system with live particles gets a draw of its own, built to face the camera through
// its right and up axes. Neither particles nor lines go through the frustum test.
void gatherDynamic(RenderFrame& frame, const World& world, const Camera& camera) {
    const glm::vec3 right = camera.transform().right();
    const glm::vec3 up = camera.transform().up();
    for (const ParticleSystem* p : world.findComponents<ParticleSystem>()) {
        if (!p->enabled() || p->aliveCount() == 0) continue;
        DynamicDraw draw{p->material.get(), p->material ? p->material->shader() : "Particles", Mesh("particles")};
        p->appendBillboards(right, up, draw.geometry);
        frame.dynamic.push_back(std::move(draw));
    }
    // Lines sharing a material are one draw: ten light shafts cost what one does.
    std::map<const Material*, std::size_t> lineDraws;
    for (const LineRenderer* l : world.findComponents<LineRenderer>()) {
        if (!l->enabled() || l->segmentCount() == 0) continue;
        // Lines without a material share the null key and so one "Unlit" draw. Positions count the
        // particle draws already in the list: after two of those, the first line draw is at 2.
        auto [it, added] = lineDraws.try_emplace(l->material.get(), frame.dynamic.size());
        if (added) frame.dynamic.push_back({l->material.get(), l->material ? l->material->shader() : "Unlit", Mesh("line")});
        l->appendRibbon(camera.transform().position(), frame.dynamic[it->second].geometry);
    }
}

// A batch is one draw call however many instances it has: a 100-triangle mesh shown 10 times adds
// 1 call, 10 instances and 1000 triangles. Dynamic draws add calls and triangles but no instances.
// The lists must be complete before this runs.
void countStats(RenderFrame& frame) {
    RenderStats& s = frame.stats;
    for (const auto* batches : {&frame.opaque, &frame.transparent}) {
        for (const MeshBatch& b : *batches) {
            ++s.drawCalls;
            s.instances += static_cast<int>(b.instances.size());
            s.triangles += static_cast<long long>(b.mesh->triangleCount() * b.instances.size());
        }
    }
    for (const DynamicDraw& d : frame.dynamic) {
        ++s.drawCalls;
        s.triangles += static_cast<long long>(d.geometry.triangleCount());
    }
    s.drawCalls += FrameBuilder::passDrawCalls(frame);
}

} // namespace

int FrameBuilder::passDrawCalls(const RenderFrame& frame) {
    if (!frame.hasCamera) return 0;
    // A sky clear makes two passes in total, a solid colour just the composite.
    const int sky = frame.uniforms.clearMode == ClearMode::Sky ? 1 : 0;
    const int composite = 1;
    return sky + composite;
}

RenderFrame FrameBuilder::build(const World& world, const RenderSettings& settings, glm::ivec2 screenSize, double time) {
    RenderFrame frame;
    frame.screenSize = screenSize;
    FrameUniforms& u = frame.uniforms;
    u.fog = settings.fog;
    u.ambientColor = settings.ambientColor;
    u.skyZenith = settings.skyZenith;
    u.skyHorizon = settings.skyHorizon;
    u.time = static_cast<float>(time);

    Camera* camera = Camera::pickActive(world.findComponents<Camera>());
    if (!camera) return frame;
    frame.hasCamera = true;
    frame.camera = camera;
    frame.cameraName = camera->object().name();
    fillCameraUniforms(u, *camera, screenSize);
    fillLightUniforms(u, world);
    gatherMeshes(frame, world);
    gatherDynamic(frame, world, *camera);
    countStats(frame);
    return frame;
}

} // namespace engine::render
