#pragma once

#include <string_view>

namespace engine {

// The bones a humanoid skeleton maps, so that code can find "the right hand" on any rig.
enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};

std::string_view humanBoneName(HumanBone bone);

} // namespace engine
