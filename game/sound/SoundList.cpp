/*
 * Defines the constant table that turns a sound title into the name of its clip. Names are bare,
 * without a folder; the sound manager puts its sounds or music folder in front when it looks a
 * clip up.
 */
#include "game/sound/SoundList.h"

namespace game {

using T = SoundsTitles;

// Look titles up with find, since at() throws for a title that has no clip. The map is built
// during static initialization, so static initializers in other source files cannot count on it
// being filled.
const std::map<SoundsTitles, std::string> SoundList::SoundTitles{
    {T::appear, "foley_soldier_gear_equipment_rattle_movement_light_10"},
    {T::death, "whoosh_slow_deep_10"},
    {T::congrat, "DM-CGS-12"},
    {T::money, "money"},
    {T::wrong, "DM-CGS-05"},
    {T::clickSilent, "DM-CGS-19"},
    {T::showVictory, "collect_item_sparkle_pop_07"},
    {T::getSpinWin, "chime_bell_positive_ring_03"},
    {T::clickLoud, "DM-CGS-28"},
    {T::reload, "DM-CGS-04"},
    {T::harpoonBroken, "DM-CGS-09"},
    {T::openExternalTrigger2, "DM-CGS-10"},
    {T::putOnClothes, "DM-CGS-47"},
    {T::putOffClothes, "DM-CGS-46"},
    {T::shoot1, "DM-CGS-49"},
    {T::shoot2, "DM-CGS-39"},
    {T::shoot3, "DM-CGS-43"},
    {T::zvuki_morya, "Zvuki_morya"},
    {T::music1, "Ave_Marimba"},
    {T::music2, "bbc_rockpool"},
    {T::music3, "Chee_Zee_Jungle"},
    {T::music4, "Drums_of_the_Deep"},
    {T::music5, "New_Composition_2"},
    {T::getHit1, "getHit1"},
    {T::getHit2, "getHit2"},
    {T::getHit3, "getHit3"},
    {T::getHit4, "getHit4"},
    {T::death1, "death1"},
    {T::death2, "death2"},
    {T::win1, "fishing_death"},
    {T::win2, "fishing_death2"},
    {T::dropToWater, "drop_to_water1"},
    {T::menuMusic, "Happy"},
};

} // namespace game
