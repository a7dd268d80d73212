#pragma once

#include "engine/store/NrbfMessage.h"

#include <cstdint>
#include <span>

namespace engine::nrbf {

struct ReadOutcome {
    Message message;
    Error error;
    bool ok() const { return error.kind == ErrorKind::None; }
};

// Reads one message of the .NET binary record format into its object table. Records of kinds
// 0, 1 and 4 to 17 are read; references may point forward. Every length and count is checked
// against the bytes left and every id against the table, so malformed input is an error with
// the byte offset where reading stopped, never a crash, a hang or a huge allocation.
ReadOutcome Read(std::span<const std::uint8_t> bytes);

// Records nested inside records (a class inside a member inside a class ...) past this depth
// are refused, so a hostile file cannot exhaust the stack.
inline constexpr int kMaxDepth = 64;

} // namespace engine::nrbf
