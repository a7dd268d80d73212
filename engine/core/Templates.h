#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class World;

// Named factories of object trees, addressed by resource path
// ("env/corals/Coral 03 Small Prefab"). Copying one into the scene is one call.
class Templates {
public:
    using Builder = std::function<Object*(World&, Object* parent)>;

    explicit Templates(World& world) : world_(world) {}

    void add(std::string path, Builder builder);
    bool has(std::string_view path) const;
    // Builds the tree with waking held back until it is complete; nullptr for an unknown path.
    Object* instantiate(std::string_view path, Object* parent = nullptr);
    // Paths under a folder ("env/corals"), in a stable (sorted) order.
    std::vector<std::string> pathsUnder(std::string_view folder) const;

private:
    World& world_;
    std::map<std::string, Builder, std::less<>> builders_;
};

} // namespace engine
