/*
 * Publishes the audio system's recent plays as a JSON array under `sounds`, built afresh on each
 * call of the registered function.
 */
#include "engine/audio/AudioState.h"

#include "engine/audio/AudioSystem.h"
#include "engine/automation/Automation.h"
#include "engine/store/JsonValue.h"

namespace engine::audio {

void addAudioState(Automation& automation, const AudioSystem& audio) {
    // The lambda keeps a reference, so the audio system must outlive any use of this state.
    automation.addState("sounds", [&audio] {
        nlohmann::ordered_json plays = nlohmann::ordered_json::array();
        for (const AudioSystem::Play& play : audio.recentPlays()) {
            plays.push_back({{"clip", play.clip}, {"source", play.source}, {"volume", JsonValue::shortestDouble(play.volume)},
                             {"mute", play.mute}, {"loop", play.loop}, {"time", play.time}});
        }
        return plays;
    });
}

} // namespace engine::audio
