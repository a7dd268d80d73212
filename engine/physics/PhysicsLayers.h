#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A bit per layer: bit N set means layer N takes part.
using LayerMask = std::uint32_t;

// The 32 numbered collision layers and their names. Layer 0 is "Default"; layer 2,
// "IgnoreRaycast", is left out of the default ray-cast mask.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr LayerMask kAll = ~LayerMask{0};
    static constexpr LayerMask kDefaultRaycastMask = kAll & ~(LayerMask{1} << kIgnoreRaycast);

    PhysicsLayers();

    // Out-of-range layers are refused with a warning.
    void setName(int layer, std::string name);
    const std::string& name(int layer) const;
    // -1 for a name no layer carries.
    int layerOf(std::string_view name) const;
    // Unknown names add nothing (and are logged).
    LayerMask mask(std::initializer_list<std::string_view> names) const;

    static LayerMask bit(int layer) { return layer >= 0 && layer < kCount ? LayerMask{1} << layer : 0; }
    static bool contains(LayerMask mask, int layer) { return (mask & bit(layer)) != 0; }

private:
    std::array<std::string, kCount> names_;
};

} // namespace engine
