#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace game {

class FishNPC;
struct EquipmentPassport1;

// Fills a lake with its fish around the diver, keeps them near him as he swims, replaces a
// caught fish of a non-enemy kind, and removes all fish when the level unloads.
class FishSpawner final : public engine::Component {
public:
    using Kind = std::shared_ptr<const EquipmentPassport1>;

    int fishCnt = 5;
    int moveFishDist = 500;
    int minFishDist = 150;
    std::vector<engine::Handle<engine::Object>> fishes;
    bool isInit = false;
    engine::Handle<engine::Object> player;
    engine::Handle<engine::Object> fishContainer;
    float waterLevel = 0;
    std::vector<Kind> fishesRange;

    void onStart(float _waterLevel);
    void InitializateFishes(int currLocation);
    void CreateNewFish(const Kind& fishPass, int _fishCnt, int minRange, int _maxRange);
    void SpawnFish(FishNPC* npc);
    void UnloadFishes();
    // Fish farther than moveFishDist from the diver are moved back near him.
    void BringBackDistantFishes();

    void update() override;

    static constexpr int kBringBackEveryFrames = 90;

private:
    // The diver, or while there is none the main camera: what the fish gather around.
    engine::Object* Centre() const;
    void ForgetFish(const engine::Object* fish);
};

} // namespace game
