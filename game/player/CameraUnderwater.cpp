/*
 * Compares the camera's height with the level of the water volume it is in and switches the whole
 * look when the two cross. The trigger callbacks only set waterLevel; update notices the crossing
 * and calls one of the two Reset methods, which flip cameraUnderwater and apply the settings. Fog
 * and ambient light live in the renderer, so start saves the scene's own values before the first
 * switch overwrites them.
 */
#include "game/player/CameraUnderwater.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/Renderer.h"
#include "game/player/CameraManager.h"

namespace game {

namespace render = engine::render;

namespace {
// In both looks the fog ends before the far plane, 20 against 100 and 300 against 400, so geometry
// has faded out before it is clipped.
constexpr float kBelowFogStart = 5.0f;
constexpr float kBelowFogEnd = 20.0f;
constexpr float kBelowFarClip = 100.0f;
constexpr float kAboveFogStart = 200.0f;
constexpr float kAboveFogEnd = 300.0f;
constexpr float kAboveFarClip = 400.0f;

void SetLook(render::Camera* camera, float fogStart, float fogEnd, const glm::vec4& fogColor, const glm::vec3& ambient,
             float farClip, render::ClearMode clear) {
    if (render::Renderer* renderer = render::Renderer::current()) {
        renderer->settings.fog.start = fogStart;
        renderer->settings.fog.end = fogEnd;
        renderer->settings.fog.color = fogColor;
        renderer->settings.ambientColor = ambient;
    }
    if (camera) {
        camera->farClip = farClip;
        camera->clearMode = clear;
        // The background takes the fog colour, so that fully fogged geometry blends into what lies
        // behind it.
        camera->backgroundColor = fogColor;
    }
}
} // namespace

void CameraUnderwater::start() {
    camManager = object().world().findComponent<CameraManager>(true);
    if (!depthOfField) depthOfField = object().getComponent<render::DepthOfField>();
    if (const render::Renderer* renderer = render::Renderer::current()) {
        startingFogColor = renderer->settings.fog.color;
        startingAmbient_ = renderer->settings.ambientColor;
    }
}

void CameraUnderwater::update() {
    const float height = object().transform().position().y;
    // The flag lets each crossing act once. With the surface at 10, a height of 9.9 goes under and
    // exactly 10 counts as above.
    if (height < waterLevel && !cameraUnderwater) {
        ResetToBelowWater();
    } else if (height >= waterLevel && cameraUnderwater) {
        ResetToAboveWater();
    }
}

void CameraUnderwater::onTriggerEnter(engine::Object& other) {
    if (other.compareTag("Water")) waterLevel = other.transform().position().y;
}

void CameraUnderwater::onTriggerExit(engine::Object& other) {
    // No ordinary height is below this level, so the next update brings back the above-water look.
    if (other.compareTag("Water")) waterLevel = kOutsideWater;
}

// Once a manager was found, its active camera alone decides, even if that means no blur; the own
// component serves only when there is no manager.
render::DepthOfField* CameraUnderwater::ActiveDepthOfField() const {
    if (const CameraManager* manager = camManager.get()) {
        const render::Camera* active = manager->activeCamera.get();
        return active ? active->object().getComponent<render::DepthOfField>() : nullptr;
    }
    return depthOfField.get();
}

void CameraUnderwater::ResetToBelowWater() {
    // Returning before the flag changes makes update try again each frame until both faces of the
    // surface are set.
    if (!aboveWaterMesh || !belowWaterMesh) return;
    cameraUnderwater = true;
    SetLook(object().getComponent<render::Camera>(), kBelowFogStart, kBelowFogEnd, underwaterFogColor, underwaterAmbient,
            kBelowFarClip, render::ClearMode::SolidColor);
    aboveWaterMesh->setActive(false);
    belowWaterMesh->setActive(true);
    if (render::DepthOfField* blur = ActiveDepthOfField()) blur->setEnabled(true);
    if (engine::Object* caustics = causticLight.get()) caustics->setActive(true);
}

void CameraUnderwater::ResetToAboveWater() {
    if (!aboveWaterMesh || !belowWaterMesh) return;
    cameraUnderwater = false;
    SetLook(object().getComponent<render::Camera>(), kAboveFogStart, kAboveFogEnd, startingFogColor, startingAmbient_,
            kAboveFarClip, render::ClearMode::Sky);
    aboveWaterMesh->setActive(true);
    belowWaterMesh->setActive(false);
    if (depthOfField) depthOfField->setEnabled(false);
    if (engine::Object* caustics = causticLight.get()) caustics->setActive(false);
}

void CameraUnderwater::ResetCamera() {
    ResetToAboveWater();
    waterLevel = kOutsideWater;
}

} // namespace game
