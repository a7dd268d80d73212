#pragma once

#include "engine/store/RecordTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One diver's lasting tournament rating: the diver's item kind (7 for the player) as its
// integer, and the rating.
struct PlayerRating {
    std::int32_t equipmentType = 0;
    std::int32_t rating = 0;

    bool operator==(const PlayerRating&) const = default;
    static const engine::RecordTable<PlayerRating>& fields();
};

// The four divers of the latest tournament, stored as JSON text in the player's record.
struct PlayersRating {
    std::vector<PlayerRating> players;

    bool operator==(const PlayersRating&) const = default;
    static const engine::RecordTable<PlayersRating>& fields();

    std::string ToJson() const;
    // Empty text is no record; text that does not parse or has wrong types counts as none too
    // (and is logged), so a damaged entry never stops the rivals from being made.
    static std::optional<PlayersRating> Parse(const std::string& text);
    // The first entry of the kind, if any.
    const PlayerRating* Find(std::int32_t equipmentType) const;
};

} // namespace game
