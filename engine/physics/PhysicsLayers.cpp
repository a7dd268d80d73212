/*
 * Keeps a name for each collision layer and turns names into layer numbers and bit masks. mask
 * looks each name up through layerOf.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    names_[kIgnoreRaycast] = "IgnoreRaycast";
}

void PhysicsLayers::setName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::warning("physics layer " + std::to_string(layer) + " is out of range 0-31");
        return;
    }
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

// Out-of-range layers share one static empty string, so the returned reference stays valid.
const std::string& PhysicsLayers::name(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names_[static_cast<std::size_t>(layer)] : none;
}

// Unnamed layers hold empty strings, so an empty name is refused before it could match one. If two
// layers share a name, the lowest number wins.
int PhysicsLayers::layerOf(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

// "Default" and "IgnoreRaycast" give 1 | 4 = 5.
LayerMask PhysicsLayers::mask(std::initializer_list<std::string_view> names) const {
    LayerMask result = 0;
    for (std::string_view n : names) {
        const int layer = layerOf(n);
        if (layer < 0) {
            Log::warning("no physics layer is named \"" + std::string(n) + "\"");
            continue;
        }
        result |= bit(layer);
    }
    return result;
}

} // namespace engine
