/*
 * Builds a snapshot of the live sound manager as ordered JSON, reading its tracks, entries and
 * settings without changing them. A current track whose source is gone is reported as null music,
 * and a fading track without a source is left out, but a sound entry is listed even before it has
 * a source. Volumes of tracks include their mixer group's level, while the player's volumes are
 * reported before correction.
 */
#include "game/sound/SoundManagerState.h"

#include "engine/store/JsonValue.h"
#include "engine/core/Object.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {
using Json = nlohmann::ordered_json;

double Number(float value) { return engine::JsonValue::shortestDouble(value); }

// A track's source volume is its fade's share of the music group's volume.
float TrackVolume(const engine::audio::AudioSource& source) {
    // A source at 0.5 in a group at 0.8 reports 0.4; with no group, the source's own volume is
    // reported. The group's mute does not show in this figure.
    return source.volume * (source.outputGroup ? source.outputGroup->volume : 1.0f);
}

std::string ClipOf(const engine::audio::AudioSource& source) { return source.clip ? source.clip->name() : std::string(); }
} // namespace

Json SoundManagerState() {
    const SoundManager* manager = SoundManager::Instance();
    // The quitting flag is tested as well as the pointer, so an instance that still exists during
    // shutdown is also reported as null.
    if (!manager || SoundManager::applicationIsQuitting) return Json();
    Json out;
    out["music"] = Json();
    if (manager->_music && manager->_music->Source) {
        const auto& source = *manager->_music->Source;
        // The name comes from the manager, not from the source's clip as it does for fading
        // tracks. The volume includes the group's level but the target is written as stored, so
        // the two need not meet when the fade ends.
        out["music"] = {{"clip", manager->_currentMusicName},
                        {"source", source.object().name()},
                        {"volume", Number(TrackVolume(source))},
                        {"target", Number(manager->_music->TargetVolume)},
                        {"fadingIn", manager->_music->FadingIn}};
    }
    Json fading = Json::array();
    for (const SMMusicFadingOut& track : manager->_musicFadingsOut) {
        if (!track.Source) continue;
        fading.push_back({{"clip", ClipOf(*track.Source)}, {"source", track.Source->object().name()}, {"volume", Number(TrackVolume(*track.Source))}});
    }
    out["fadingOut"] = std::move(fading);
    Json entries = Json::array();
    for (const SMSoundPtr& sound : manager->_sounds) {
        entries.push_back({{"name", sound->Name},
                           {"playing", sound->Source && sound->Source->isPlaying()},
                           {"loading", sound->IsLoading},
                           {"pausable", sound->IsPausable()}});
    }
    out["entries"] = std::move(entries);
    out["loadingInProgress"] = manager->_loadingInProgress;
    const SoundManagerSettings& settings = manager->GetSettings();
    out["musicVolume"] = Number(settings._volumeMusic);
    out["soundVolume"] = Number(settings._volumeSound);
    out["musicMuted"] = settings._mutedMusic;
    out["soundMuted"] = settings._mutedSound;
    return out;
}

} // namespace game
