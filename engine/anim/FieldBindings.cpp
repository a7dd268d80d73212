/*
 * Keeps float setters by field name, each tied to an owning component, and passes values to the
 * matching one while its owner lives.
 */
#include "engine/anim/FieldBindings.h"

namespace engine {

void FieldBindings::bind(std::string field, Component& owner, std::function<void(float)> setter) {
    // Keeps one setter per field, and must run before the name is moved from below.
    unbind(field);
    bindings_.push_back({std::move(field), Handle<Component>(&owner), std::move(setter)});
}

void FieldBindings::unbind(std::string_view field) {
    std::erase_if(bindings_, [&](const Binding& b) { return b.field == field; });
}

bool FieldBindings::bound(std::string_view field) const {
    for (const Binding& b : bindings_) {
        if (b.field == field && b.owner) return true;
    }
    return false;
}

void FieldBindings::set(std::string_view field, float value) const {
    for (const Binding& b : bindings_) {
        if (b.field == field && b.owner && b.setter) b.setter(value);
    }
}

} // namespace engine
