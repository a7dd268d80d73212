#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Links the field names that clips animate to setters on components. A binding whose
// component is gone is skipped.
class FieldBindings {
public:
    void bind(std::string field, Component& owner, std::function<void(float)> setter);
    void unbind(std::string_view field);
    bool bound(std::string_view field) const;
    void set(std::string_view field, float value) const;

private:
    struct Binding {
        std::string field;
        Handle<Component> owner;
        std::function<void(float)> setter;
    };
    std::vector<Binding> bindings_;
};

} // namespace engine
