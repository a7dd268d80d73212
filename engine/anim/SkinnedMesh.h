#pragma once

#include "engine/anim/SkinData.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Armature;

// A mesh deformed by an armature. The mesh's vertices are in the armature object's space;
// palette()[bone] takes a bind-pose vertex to its posed place in that same space, so the
// renderer draws with the armature object's world matrix and this palette.
class SkinnedMesh : public Component {
public:
    Handle<Armature> armature;
    std::shared_ptr<const SkinData> skin;

    // Refreshed once per frame on first use, after animation and constraints have run.
    const std::vector<glm::mat4>& palette();
    // Recomputes now (after moving bones by hand later in the same frame).
    void refreshPalette();

private:
    std::vector<glm::mat4> palette_;
    std::vector<glm::mat4> model_;
    std::uint64_t paletteFrame_ = ~std::uint64_t{0};
};

} // namespace engine
