#include "game/sound/SoundsTitles.h"

#include <array>

namespace game {

namespace {
constexpr std::array<const char*, 35> kClipNames{
    "foley_soldier_gear_equipment_rattle_movement_light_10",
    "",
    "",
    "whoosh_slow_deep_10",
    "DM-CGS-12",
    "money",
    "DM-CGS-05",
    "DM-CGS-19",
    "collect_item_sparkle_pop_07",
    "chime_bell_positive_ring_03",
    "DM-CGS-28",
    "DM-CGS-04",
    "DM-CGS-09",
    "DM-CGS-10",
    "DM-CGS-47",
    "DM-CGS-46",
    "DM-CGS-49",
    "DM-CGS-39",
    "DM-CGS-43",
    "Zvuki_morya",
    "Ave_Marimba",
    "bbc_rockpool",
    "Chee_Zee_Jungle",
    "Drums_of_the_Deep",
    "New_Composition_2",
    "getHit1",
    "getHit2",
    "getHit3",
    "getHit4",
    "death1",
    "death2",
    "fishing_death",
    "fishing_death2",
    "drop_to_water1",
    "Happy",
};
} // namespace

std::string SoundClipName(SoundsTitles title) {
    const auto index = static_cast<std::size_t>(title);
    return index < kClipNames.size() ? kClipNames[index] : "";
}

bool IsMusicTitle(SoundsTitles title) {
    return (title >= SoundsTitles::music1 && title <= SoundsTitles::music5) || title == SoundsTitles::menuMusic;
}

} // namespace game
