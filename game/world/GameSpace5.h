#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <array>
#include <vector>

namespace game {

class PreGameSpace;

// Keeps a 680 x 680 window of sea floor round its object decorated: when the object nears the
// window's edge it shifts the window, scatters copies of the decoration and creature templates
// over the newly uncovered strips and removes the copies left behind.
class GameSpace5 final : public engine::Component {
public:
    // An area of the floor waiting to be filled; x1 = 0 marks a free slot.
    struct Area {
        float x1 = 0, x2 = 0, z1 = 0, z2 = 0;
        int num = 0;
        bool free() const { return x1 == 0; }
        float size() const;
    };

    bool isResLoaded = false;
    bool isGround = false;
    float x1 = -340, x2 = 0, z1 = 0, z2 = 0;
    float x11 = 0;
    float porog = 300;
    int k = 0, s = 0;
    float x0 = 0, z0 = 0;
    float dx = 0, dz = 0;
    float inty = 0;
    float TerrY = 0;
    float water_level = 0;
    float xxx1 = 0, zzz1 = 0, xxx2 = 0, zzz2 = 0;
    Area t1, t2, t3;
    std::array<int, 2> all_obj_cnt{0, 0};
    float sq1 = 0, sq2 = 0;
    int obj_cnt = 0;
    engine::Handle<PreGameSpace> preGameSpace;
    float ltime = 0, SceneTime = 0;
    int progr = 5;

    void onStart(PreGameSpace* _preGameSpace);
    void update() override;

    void LoadObjCnt();
    void GetHeight(float x, float z);
    void InitiateObj(int num);
    void Initiate(int num);
    void StandObject(int numline, engine::Object& obj, float minscale, float maxscale, float dxx, bool isX);
    void DeleteObj(int i);

    // The creatures this window placed (fish, also tagged "Enemy", are not among them).
    const std::vector<engine::Handle<engine::Object>>& creatures() const { return creatures_; }
    int decorationCount() const;
    int fills() const { return fills_; }

private:
    bool BehindTrailingEdge(const glm::vec3& p, int axis) const;
    void PruneCreatures(int axis);

    std::vector<engine::Handle<engine::Object>> creatures_;
    int fills_ = 0;
};

} // namespace game
