#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// A task as the packer writes it: a string the authored list leaves out is written as null.
struct PackedTask {
    std::optional<std::string> name;
    std::int32_t cnt = 0;
    std::int32_t rewarded = 0;
    std::optional<std::string> equipmentType;
    std::optional<std::string> equipmentCategory;
};

using PackedTaskList = std::vector<PackedTask>;

} // namespace tools
