/*
 * Keeps object tree builders by path and runs one on request inside a build scope.
 */
#include "engine/core/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Templates::add(std::string path, Builder builder) { builders_[std::move(path)] = std::move(builder); }

bool Templates::has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

Object* Templates::instantiate(std::string_view path, Object* parent) {
    const auto it = builders_.find(path);
    if (it == builders_.end()) {
        Log::error("template: nothing at \"" + std::string(path) + "\"");
        return nullptr;
    }
    // With a null target, parentless objects go to whatever scene is already being built.
    World::BuildScope scope(world_, nullptr);
    return it->second(world_, parent);
}

std::vector<std::string> Templates::pathsUnder(std::string_view folder) const {
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> paths;
    // Sorted keys put one folder's paths side by side. The added slash makes "env/corals" skip
    // "env/corals2/x".
    for (auto it = builders_.lower_bound(prefix); it != builders_.end() && it->first.starts_with(prefix); ++it) {
        paths.push_back(it->first);
    }
    return paths;
}

} // namespace engine
