/*
 * Multiplies the armature's current bone matrices by the skin's inverse bind poses and caches the
 * result by frame number. Without a rig or skin the palette is empty.
 */
#include "engine/anim/SkinnedMesh.h"

#include "engine/anim/Armature.h"
#include "engine/core/Engine.h"

namespace engine {

const std::vector<glm::mat4>& SkinnedMesh::palette() {
    if (paletteFrame_ != engine().clock().frameCount()) refreshPalette();
    return palette_;
}

void SkinnedMesh::refreshPalette() {
    paletteFrame_ = engine().clock().frameCount();
    const Armature* rig = armature.get();
    if (!rig || !skin) {
        palette_.clear();
        return;
    }
    rig->modelMatrices(model_);
    // The shorter list decides, so a skin bound to fewer bones than the rig yields a shorter
    // palette.
    const std::size_t count = std::min(model_.size(), skin->inverseBindPoses.size());
    palette_.resize(count);
    for (std::size_t i = 0; i < count; ++i) palette_[i] = model_[i] * skin->inverseBindPoses[i];
}

} // namespace engine
