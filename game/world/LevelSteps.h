#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/spearfishing/Shooting.h"
#include "game/views/EquipViewTypes.h"

#include <string_view>
#include <vector>

namespace game {

// The loop between catches: after a number of fish that grows from cycle to cycle the victory
// view opens, and closing each view opens the next (fishing pond, quests, shop, lakes) until
// the player is sent back to shoot fish.
class LevelSteps final : public engine::Component {
public:
    enum class LevelStep { ShootFish = 0, OpenVictory = 1, OpenUpgrade = 2, OpenFishingPond = 3, OpenQuest = 4, OpenShop = 5, OpenLakes = 6, None = 7 };

    // The catches each cycle needs; past the last cycle no victory opens.
    std::vector<int> fishCnt{3, 6, 12, 24, 48, 60, 80, 100, 120, 140, 160, 180, 240, 300, 400, 500};
    // Not stored: every game starts at ShootFish.
    LevelStep levelStep = LevelStep::ShootFish;

    void awake() override;

    void GetFish(const Shooting::Item& catcher, const Shooting::Item& fish, int experience);
    void OnSimpleViewOpenedType(EquipViewTypes type, bool isOpen);
    // The catches that the cycles before the current one needed.
    int GetSumm() const;
    engine::Routine NextStepDelay(EquipViewTypes type);

private:
    void Next(EquipViewTypes screen, LevelStep step);
};

std::string_view LevelStepName(LevelSteps::LevelStep step);

} // namespace game
