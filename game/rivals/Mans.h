#pragma once

#include <memory>
#include <string>

namespace game {

struct EquipmentPassport1;

// One line of the tournament standings: a participant and its catch.
struct Mans {
    using Item = std::shared_ptr<EquipmentPassport1>;

    std::string nickName;
    int fishCnt = 0;
    float fishExperience = 0; // the score: weight times the kind's experience, summed
    float FishMass = 0;
    Item Passport1;

    Mans() = default;
    Mans(Item passport1, std::string NickName, int FishCnt, float FishExperience, float fishMass)
        : nickName(std::move(NickName)), fishCnt(FishCnt), fishExperience(FishExperience), FishMass(fishMass),
          Passport1(std::move(passport1)) {}

    // Ascending by score in hundredths; 1 when there is no other.
    int CompareTo(const Mans* other) const;
};

} // namespace game
