/*
 * Looks up a bone's name in a table whose order must match the enum.
 */
#include "engine/anim/HumanBone.h"

#include <array>

namespace engine {

std::string_view humanBoneName(HumanBone bone) {
    // Sized by Count, so an enumerator added without a name compiles and leaves the last entry
    // empty.
    static constexpr std::array<std::string_view, static_cast<std::size_t>(HumanBone::Count)> names{
        "Hips",         "Spine",        "Chest",         "Neck",          "Head",         "LeftUpperArm",
        "LeftLowerArm", "LeftHand",     "RightUpperArm", "RightLowerArm", "RightHand",    "LeftUpperLeg",
        "LeftLowerLeg", "LeftFoot",     "RightUpperLeg", "RightLowerLeg", "RightFoot"};
    const auto i = static_cast<std::size_t>(bone);
    return i < names.size() ? names[i] : std::string_view{};
}

} // namespace engine
