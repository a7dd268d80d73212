/*
 * Reads the sound tuning from a JSON asset over built-in defaults, moves the player's volumes and
 * mutes to and from the preference store, and writes the resulting levels into the mixer groups.
 * Load sets only the names of the groups, so ApplyToGroups has no effect on a group until its
 * pointer has been set. Members are checked one by one, so a mistake in one leaves the others in
 * force. Volumes are sanitized both when read from the store and when sent to a group.
 */
#include "game/sound/SoundManagerSettings.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/store/JsonValue.h"
#include "engine/store/PreferenceStore.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
using Json = nlohmann::ordered_json;

void Warn(const std::string& member, const std::string& expected) {
    engine::Log::warning(std::string(SoundManagerSettings::kAssetPath) + ": \"" + member + "\" is not " + expected + "; using its default");
}

// Leaves out untouched when the member is absent, without a word, or when it is negative or not a
// number, with a warning. Zero is accepted and there is no upper limit here: a volume correction
// of 1.5 loads as it is, and only its product with the player's volume is clamped.
void ReadNumber(const Json& asset, const char* member, float& out) {
    if (!asset.contains(member)) return;
    const Json& value = asset[member];
    if (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= 0) {
        out = value.get<float>();
    } else {
        Warn(member, "a number of at least 0");
    }
}

// An empty string counts as malformed, so it warns and the default name stays.
void ReadText(const Json& asset, const char* member, std::string& out) {
    if (!asset.contains(member)) return;
    if (asset[member].is_string() && !asset[member].get<std::string>().empty()) {
        out = asset[member].get<std::string>();
    } else {
        Warn(member, "a name");
    }
}
} // namespace

// The finite test comes first because NaN compares false with both bounds and would pass through
// the clamp. Either infinity also gives 1, even the negative one.
float SanitizedVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f; }

SoundManagerSettings SoundManagerSettings::Load(const engine::Resources& resources) {
    SoundManagerSettings settings;
    const auto text = resources.readText(kAssetPath);
    if (!text) {
        engine::Log::warning("SoundManagerSettings not founded resources. Using default settings");
        return settings;
    }
    Json asset;
    // Valid JSON with another top level, such as a list, is refused too, since the members below
    // are looked up by name.
    if (const engine::ReadResult read = engine::JsonValue::parse(*text, asset); !read.ok() || !asset.is_object()) {
        engine::Log::warning(std::string(kAssetPath) + " is not a JSON object; using default settings");
        return settings;
    }
    if (asset.contains("AutoPause")) {
        if (asset["AutoPause"].is_boolean()) settings.AutoPause = asset["AutoPause"].get<bool>();
        else Warn("AutoPause", "true or false");
    }
    ReadNumber(asset, "MusicVolumeCorrection", settings.MusicVolumeCorrection);
    ReadNumber(asset, "SoundVolumeCorrection", settings.SoundVolumeCorrection);
    ReadNumber(asset, "MusicFadeTime", settings.MusicFadeTime);
    ReadText(asset, "MusicAudioMixerGroup", settings.musicGroupName);
    ReadText(asset, "SoundAudioMixerGroup", settings.soundGroupName);
    if (asset.contains("PreloadedLoadedClips")) {
        const Json& clips = asset["PreloadedLoadedClips"];
        // The list is taken whole or not at all: one entry that is not a string drops every name.
        // An empty list passes and preloads nothing.
        const bool names = clips.is_array() && std::all_of(clips.begin(), clips.end(), [](const Json& c) { return c.is_string(); });
        if (names) {
            for (const Json& clip : clips) settings.PreloadedLoadedClips.push_back(clip.get<std::string>());
        } else {
            Warn("PreloadedLoadedClips", "a list of clip names");
        }
    }
    return settings;
}

void SoundManagerSettings::ReadStored(const engine::PreferenceStore& store) {
    _volumeMusic = SanitizedVolume(store.getFloat(kMusicVolumeKey, 1.0f));
    _volumeSound = SanitizedVolume(store.getFloat(kSoundVolumeKey, 1.0f));
    _mutedMusic = store.getInt(kMusicMuteKey, 0) == 1;
    _mutedSound = store.getInt(kSoundMuteKey, 0) == 1;
}

void SoundManagerSettings::WriteStored(engine::PreferenceStore& store) const {
    store.setFloat(kMusicVolumeKey, _volumeMusic);
    store.setFloat(kSoundVolumeKey, _volumeSound);
    store.setInt(kMusicMuteKey, _mutedMusic ? 1 : 0);
    store.setInt(kSoundMuteKey, _mutedSound ? 1 : 0);
}

// The clamp works on the product, so a volume of 0.5 with a correction of 1.5 gives 0.75, while
// 0.8 gives 1.2 and is cut to 1. The player's own volume stays unchanged, so applying it again
// does not compound the correction.
float SoundManagerSettings::CorrectedMusicVolume() const { return SanitizedVolume(_volumeMusic * MusicVolumeCorrection); }
float SoundManagerSettings::CorrectedSoundVolume() const { return SanitizedVolume(_volumeSound * SoundVolumeCorrection); }

// Volume and mute are written separately, so unmuting brings back the level without recomputing
// it. A missing group is skipped without affecting the other.
void SoundManagerSettings::ApplyToGroups() const {
    if (MusicAudioMixerGroup) {
        MusicAudioMixerGroup->volume = CorrectedMusicVolume();
        MusicAudioMixerGroup->muted = _mutedMusic;
    }
    if (SoundAudioMixerGroup) {
        SoundAudioMixerGroup->volume = CorrectedSoundVolume();
        SoundAudioMixerGroup->muted = _mutedSound;
    }
}

} // namespace game
