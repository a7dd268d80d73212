#include "game/world/LightBeamsControlScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "game/world/RayBehavior.h"

namespace game {

void LightBeamsControlScript::start() {
    // No rays asked for is no shafts, not a division by nothing.
    if (NumRays <= 0) return;
    spawnInterval = TimeToSpawnAll / static_cast<float>(NumRays);
    rays.assign(static_cast<std::size_t>(NumRays), {});
    SpawnRay();
}

void LightBeamsControlScript::update() {
    if (NumRays <= 0 || Spawned >= NumRays) return;
    // A countdown left above 0 only by rounding has run out: 0.3 s is fifteen 0.02 s frames.
    constexpr float kRounding = 1e-4f;
    if (currentCountdown <= kRounding) SpawnRay();
    currentCountdown -= engine().clock().deltaTime();
}

void LightBeamsControlScript::SpawnRay() {
    if (Spawned >= NumRays || static_cast<int>(rays.size()) < NumRays) return;
    engine::Object* copy = engine().templates().instantiate(RayPrefab, &object());
    auto* ray = copy ? copy->getComponent<RayBehavior>() : nullptr;
    if (!ray) return;
    rays[static_cast<std::size_t>(Spawned)] = ray;
    ray->PositionRange = PositionRange;
    ray->BeginLocation = SourceObject;
    ray->EndLocation = TargetObject;
    ray->BeginColor = RayColor;
    ray->EndColor = RayColor;
    ray->WidthA = WidthA;
    ray->WidthB = WidthB;
    ray->RadiusA = RadiusA;
    ray->RadiusB = RadiusB;
    ray->FadeSpeed = FadeSpeed;
    ray->Reset();
    ++Spawned;
    currentCountdown = spawnInterval;
}

} // namespace game
