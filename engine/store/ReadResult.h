#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

// Outcome of reading saved data: empty error means success. Messages start
// with the member path ("Catches[2].Weight: ...") so a bad save can be found.
struct ReadResult {
    std::string error;

    bool ok() const { return error.empty(); }

    static ReadResult failure(std::string message);
    static ReadResult mismatch(std::string_view path, std::string_view expected,
                               const nlohmann::ordered_json& got);
    static ReadResult outOfRange(std::string_view path, const nlohmann::ordered_json& got);
};

} // namespace engine
