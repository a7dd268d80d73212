/*
 * Keeps shared material pointers in an ordered map, whose transparent comparison lets a string
 * view be looked up without building a temporary string.
 */
#include "engine/render/MaterialLibrary.h"

namespace engine::render {

MaterialLibrary& MaterialLibrary::shared() {
    static MaterialLibrary library;
    return library;
}

void MaterialLibrary::add(std::string path, MaterialPtr material) { materials_[std::move(path)] = std::move(material); }

MaterialPtr MaterialLibrary::find(std::string_view path) const {
    const auto it = materials_.find(path);
    return it == materials_.end() ? nullptr : it->second;
}

} // namespace engine::render
