/*
 * Names error kinds and looks up members and objects in a message that has been read. Both lookups
 * return a pointer into the message, or nullptr when there is no match, so the message has to
 * outlive the result.
 */
#include "engine/store/NrbfMessage.h"

#include <array>

namespace engine::nrbf {

std::string_view ErrorKindName(ErrorKind kind) {
    // Indexed by the enum's value, so the names must keep its order; the last entry answers for
    // values outside the enum.
    static constexpr std::array<std::string_view, 20> kNames{
        "None",          "Truncated",    "BadHeader",      "UnsupportedRecord", "UnknownRecord", "BadLength",  "BadCount",
        "BadType",       "DuplicateId",  "UnknownId",      "UnknownClass",      "NullRunOverrun", "ReferenceCycle", "TooDeep",
        "NoMessageEnd",  "TrailingBytes", "InvalidUtf8",   "Misplaced",         "WrongShape",    "?"};
    const auto index = static_cast<std::size_t>(kind);
    return index < kNames.size() - 1 ? kNames[index] : kNames.back();
}

std::string Error::describe() const {
    return std::string(ErrorKindName(kind)) + " at byte " + std::to_string(offset) + ": " + message;
}

Value Value::Reference(std::int32_t id) {
    Value value;
    value.kind = Kind::Reference;
    value.id = id;
    return value;
}

const Value* Object::member(std::string_view name) const {
    if (kind != Kind::Class || !metadata) return nullptr;
    // Stops at the shorter list, so a name without a value is not found.
    for (std::size_t i = 0; i < metadata->memberNames.size() && i < members.size(); ++i) {
        if (metadata->memberNames[i] == name) return &members[i];
    }
    return nullptr;
}

const Object* Message::find(std::int32_t id) const {
    const auto it = objects.find(id);
    return it != objects.end() ? &it->second : nullptr;
}

} // namespace engine::nrbf
