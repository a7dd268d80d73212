#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

class RayBehavior;

// Shafts of light under the surface: `NumRays` copies of the ray template, spawned one by one
// over `TimeToSpawnAll` seconds, each given this script's settings.
class LightBeamsControlScript final : public engine::Component {
public:
    engine::Handle<engine::Object> SourceObject;
    engine::Handle<engine::Object> TargetObject;
    std::string RayPrefab; // template path of an object carrying a RayBehavior
    glm::vec4 RayColor{1.0f};
    glm::vec3 PositionRange{0.0f};
    float RadiusA = 1, RadiusB = 1, WidthA = 1, WidthB = 1;
    float FadeSpeed = 1;
    int NumRays = 10;
    int Spawned = 0;
    float TimeToSpawnAll = 3;
    float spawnInterval = 1;
    float currentCountdown = 0;
    std::vector<engine::Handle<RayBehavior>> rays;

    void start() override;
    void update() override;
    void SpawnRay();
};

} // namespace game
