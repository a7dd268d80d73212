#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/player/PlayersArea.h"

#include <string_view>
#include <vector>

namespace engine {
class Animator;
}

namespace game {

class ClothesController;

// Marks the body of a figure as hit zones: a trigger box tagged "PlayerTarget" on each body
// bone, laid along the bone, for casts to find (they touch nothing). Also names the right
// hand and the figure's holder as attachment points. Inert until Init.
class PlayersAreaComponent final : public engine::Component {
public:
    static constexpr std::string_view kTargetTag = "PlayerTarget";

    engine::Handle<engine::Object> head, chest, rightUpperLeg, rightLowerLeg, leftUpperLeg, leftLowerLeg, leftUpperArm,
        leftLowerArm, rightUpperArm, rightLowerArm, rightHand;
    std::vector<PlayersArea> area;
    engine::Handle<ClothesController> _clothesController;

    // Once: the boxes on the bones of the animator's rig. A bone the rig lacks gets no box
    // and no attachment point, with a warning.
    void Init(engine::Animator* animator);
    bool isInit() const { return isInit_; }
    void TurnOnPersonModel(bool enable);

private:
    bool isInit_ = false;
};

} // namespace game
