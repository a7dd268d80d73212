/*
 * Converts the stored ratings to and from JSON and looks them up by equipment type. The field
 * tables serve both directions, so a field added there is both written and read.
 */
#include "game/rivals/PlayersRating.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game {

using engine::field;

const engine::RecordTable<PlayerRating>& PlayerRating::fields() {
    static const engine::RecordTable<PlayerRating> table{
        field("equipmentType", &PlayerRating::equipmentType, 0),
        field("rating", &PlayerRating::rating, 0),
    };
    return table;
}

const engine::RecordTable<PlayersRating>& PlayersRating::fields() {
    static const engine::RecordTable<PlayersRating> table{
        field("players", &PlayersRating::players, {}),
    };
    return table;
}

std::string PlayersRating::ToJson() const { return fields().write(*this).dump(); }

std::optional<PlayersRating> PlayersRating::Parse(const std::string& text) {
    // Empty text means nothing is stored, so it gives no warning.
    if (text.empty()) return std::nullopt;
    // With exceptions turned off, bad text yields a discarded value instead of a throw.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        engine::Log::warning("tournament: the stored ratings do not parse; the rivals keep their own");
        return std::nullopt;
    }
    PlayersRating record;
    const engine::ReadResult result = fields().read(json, record, "PlayersRating");
    if (!result.ok()) {
        engine::Log::warning("tournament: the stored ratings are unreadable (" + result.error + "); the rivals keep their own");
        return std::nullopt;
    }
    return record;
}

// The first match wins if a type occurs twice. The pointer leads into players and holds only until
// that vector changes.
const PlayerRating* PlayersRating::Find(std::int32_t equipmentType) const {
    for (const PlayerRating& entry : players) {
        if (entry.equipmentType == equipmentType) return &entry;
    }
    return nullptr;
}

} // namespace game
