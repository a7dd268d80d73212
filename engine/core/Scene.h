#pragma once

#include <string>
#include <vector>

namespace engine {

class Object;

// An open scene: a named set of root objects. The persistent scene holds the objects that
// survive scene changes and is not counted among the open scenes.
class Scene {
public:
    Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

    const std::string& name() const { return name_; }
    bool persistent() const { return persistent_; }
    const std::vector<Object*>& roots() const { return roots_; }

private:
    friend class World;
    friend class Object;

    std::string name_;
    bool persistent_;
    bool closing_ = false;
    std::vector<Object*> roots_;
};

} // namespace engine
