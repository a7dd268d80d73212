#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::render {

struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
};

// Every renderer sharing one mesh and one material: a single instanced draw call.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<Instance> instances;
};

// Geometry rebuilt every frame (particles, lines), already in world space: one draw call each.
struct DynamicDraw {
    const Material* material = nullptr;
    std::string shader; // the material's, or the kind's default when there is none
    Mesh geometry;
};

// Everything a shader reads that is the same for the whole frame. The GPU backend uploads
// these values as they are, so checking them checks what the shaders see.
struct FrameUniforms {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    ClearMode clearMode = ClearMode::Sky;
    glm::vec4 background{0.0f};
    Fog fog;
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f}; // the way light travels
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambientColor{0.0f};
    glm::vec4 skyZenith{0.0f};
    glm::vec4 skyHorizon{0.0f};
    float time = 0;

    bool causticsOn = false;
    const Texture* causticsCookie = nullptr;
    float causticsTileSize = 8.0f;
    float causticsIntensity = 0;
    float causticsSurface = 0;
    float causticsFadeDepth = 25.0f;

    bool depthOfFieldOn = false;
    float focusDistance = 0;
    float focusRange = 0;
    float maxBlurPixels = 0;
};

struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0;
    int instances = 0;
};

// One frame as the CPU prepared it, ready for a GPU backend to draw (or for tests to read).
struct RenderFrame {
    glm::ivec2 screenSize{0};
    bool hasCamera = false;
    Camera* camera = nullptr; // valid during the frame it was built for
    std::string cameraName;
    FrameUniforms uniforms;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;
    std::vector<DynamicDraw> dynamic;
    RenderStats stats; // of the 3D scene and its passes; the overlay adds its own runs
};

} // namespace engine::render
