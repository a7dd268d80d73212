/*
 * Translates sound titles to clip names, to their spelling in code and back. Clip names are looked
 * up in SoundList, while spellings come from the table here, which is indexed by the enum's
 * number.
 */
#include "game/sound/SoundsTitles.h"

#include "game/sound/SoundList.h"

#include <array>

namespace game {

namespace {
// Position is meaning: entry 5 must be "money" because SoundsTitles::money is 5. A new title needs
// its entry at its own number and a larger array size, or both name lookups go wrong.
constexpr std::array<const char*, 35> kTitleNames{
    "appear",      "getHit",        "attack",      "death",       "congrat",       "money",       "wrong",     "clickSilent",
    "showVictory", "getSpinWin",    "clickLoud",   "reload",      "harpoonBroken", "openExternalTrigger2", "putOnClothes",
    "putOffClothes", "shoot1",      "shoot2",      "shoot3",      "zvuki_morya",   "music1",      "music2",    "music3",
    "music4",      "music5",        "getHit1",     "getHit2",     "getHit3",       "getHit4",     "death1",    "death2",
    "win1",        "win2",          "dropToWater", "menuMusic",
};
} // namespace

std::string SoundClipName(SoundsTitles title) {
    const auto found = SoundList::SoundTitles.find(title);
    return found == SoundList::SoundTitles.end() ? std::string() : found->second;
}

std::string SoundsTitlesName(SoundsTitles title) {
    // A negative number cast to size_t becomes huge, so the one upper bound check rejects it too.
    const auto index = static_cast<std::size_t>(title);
    return index < kTitleNames.size() ? kTitleNames[index] : "";
}

std::optional<SoundsTitles> SoundsTitlesFromName(const std::string& name) {
    for (std::size_t i = 0; i < kTitleNames.size(); ++i) {
        if (name == kTitleNames[i]) return static_cast<SoundsTitles>(i);
    }
    return std::nullopt;
}

bool IsMusicTitle(SoundsTitles title) {
    // The range holds only while music1 to music5 stay consecutive, now 20 to 24. menuMusic, at
    // 34, lies past the effects that follow them and needs its own test.
    return (title >= SoundsTitles::music1 && title <= SoundsTitles::music5) || title == SoundsTitles::menuMusic;
}

} // namespace game
