#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace game {

// On the object that moves through the scene: keeps nine tiles tagged "Terrain" and named
// "Plane", "Plane1" … "Plane8" in a ring round the tile under it by renaming and moving them,
// tints the water and fog, loads the sea-floor decoration templates, and on the first start
// measures the frame rate to choose a graphics level, then starts its `GameSpace5`.
class PreGameSpace final : public engine::Component {
public:
    engine::Handle<engine::Object> DecorContainer;
    float xp0 = 0, zp0 = 0, h = 0;
    float width = 300.0f;
    int set = 0;
    glm::vec3 prev_pos{0.0f};
    std::array<std::string, 20> clr;
    int GraphicsSet = 0;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    float m20 = 0, m30 = 0;
    int cnt = 0, sumcnt = 0;
    float updateInterval = 0.5f;
    float deltatime = 1.5f;
    // The templates loaded into the scene, each with the resource path copies are made from.
    std::vector<std::pair<engine::Handle<engine::Object>, std::string>> templates;

    PreGameSpace();

    void start() override;
    void update() override;

    void SetLevelColors(int num);
    void LoadRes();
    void RandomInit(const std::string& folder, int max_item);
    void Set(int num);
    void NewSet(engine::Object& gg);
    void MoveSquare();
    void GetPlane();
    void DetectGraficsLevel();

    // Loads one template out of sight under `DecorContainer`, turned by `yaw`.
    engine::Object* LoadTemplate(const std::string& path, float yaw);
    // The resource path of a loaded template, or empty.
    std::string PathOf(const engine::Object& loaded) const;

private:
    void StartGameSpace();
};

} // namespace game
