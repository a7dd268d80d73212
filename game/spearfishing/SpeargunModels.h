#pragma once

namespace engine {
class Templates;
}

namespace game {

// The speargun and harpoon models, built from simple shapes: a speargun per catalog grade
// ("Models/Spearguns/Speargun1".."8", longer and brighter with each grade, its muzzle the
// first child and the loaded spear the muzzle's first child), the flying spear with its
// bubble trail, and the bubble bursts at the muzzle and where the spear strikes.
struct SpeargunModels {
    static constexpr int kGrades = 8;
    static constexpr const char* kProjectile = "Harpoon/Projectile";
    static constexpr const char* kTrail = "Harpoon/Trail";
    static constexpr const char* kImpact = "Harpoon/Impact";
    static constexpr const char* kMuzzle = "Harpoon/Muzzle";

    // Registers every path, taking over from a bare placeholder the catalog loading may have
    // put there first; calling it again changes nothing.
    static void Register(engine::Templates& templates);
};

} // namespace game
