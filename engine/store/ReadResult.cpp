/*
 * Builds failed results for readers of saved JSON: the two specific kinds put the member path and
 * the offending type or value into the text, then hand it to the general one.
 */
#include "engine/store/ReadResult.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
std::string prefix(std::string_view path) {
    return path.empty() ? std::string() : std::string(path) + ": ";
}
} // namespace

// The message must not be empty, because ok() takes an empty error for success.
ReadResult ReadResult::failure(std::string message) { return {std::move(message)}; }

ReadResult ReadResult::mismatch(std::string_view path, std::string_view expected,
                                const nlohmann::ordered_json& got) {
    return failure(prefix(path) + "expected " + std::string(expected) + ", got " + got.type_name());
}

ReadResult ReadResult::outOfRange(std::string_view path, const nlohmann::ordered_json& got) {
    return failure(prefix(path) + got.dump() + " is out of range");
}

} // namespace engine
