#pragma once

#include "engine/render/Material.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// Materials authored under a resource path ("Materials/Rock"), found again by that path, so
// code can swap looks by name without holding the materials itself.
class MaterialLibrary {
public:
    // The running game's materials.
    static MaterialLibrary& shared();

    // A path given twice is replaced.
    void add(std::string path, MaterialPtr material);
    // Null when no material has that path.
    MaterialPtr find(std::string_view path) const;
    bool contains(std::string_view path) const { return materials_.find(path) != materials_.end(); }

private:
    std::map<std::string, MaterialPtr, std::less<>> materials_;
};

} // namespace engine::render
