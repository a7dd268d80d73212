#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine::render {
class DepthOfField;
}

namespace game {

class CameraManager;

// Switches its camera between the above-water and the under-water look when the camera
// crosses the surface of the "Water" volume it is in: fog, far plane, clearing, which face of
// the surface shows, the depth-of-field blur and the caustics light.
class CameraUnderwater final : public engine::Component {
public:
    static constexpr float kOutsideWater = -999.0f;

    engine::Handle<engine::Object> causticLight;
    glm::vec4 underwaterFogColor{0.0f, 0.619f, 0.78f, 1.0f};
    // The surface height of the water volume the camera is in; kOutsideWater when in none.
    float waterLevel = kOutsideWater;
    engine::Handle<engine::Object> aboveWaterMesh;
    engine::Handle<engine::Object> belowWaterMesh;
    bool cameraUnderwater = false;
    engine::Handle<CameraManager> camManager;
    engine::Handle<engine::render::DepthOfField> depthOfField;
    glm::vec4 startingFogColor{0.0f};
    // The ambient light under water; above, the scene's own.
    glm::vec3 underwaterAmbient{0.3f, 0.45f, 0.5f};

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Object& other) override;
    void onTriggerExit(engine::Object& other) override;

    void ResetToBelowWater();
    void ResetToAboveWater();
    // The above-water look, and out of any water.
    void ResetCamera();

private:
    engine::render::DepthOfField* ActiveDepthOfField() const;

    glm::vec3 startingAmbient_{0.0f};
};

} // namespace game
