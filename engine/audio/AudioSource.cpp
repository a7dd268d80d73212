/*
 * Passes play and stop on to the current audio system, which manages the channels, and does
 * nothing when there is none. Pausing only sets a flag that the system applies in its next update.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

void AudioSource::play() {
    if (AudioSystem* system = AudioSystem::current()) system->play(*this);
}

void AudioSource::stop() {
    if (AudioSystem* system = AudioSystem::current()) system->stop(*this);
}

void AudioSource::pause() { paused_ = true; }
void AudioSource::unPause() { paused_ = false; }

bool AudioSource::isPlaying() const {
    const AudioSystem* system = AudioSystem::current();
    // A pause of the listener or the application does not count here, so such a source still
    // reports playing.
    return system && !paused_ && system->channelOf(*this) >= 0;
}

float AudioSource::effectiveVolume() const {
    if (mute || (outputGroup && outputGroup->muted)) return 0.0f;
    return volume * (outputGroup ? outputGroup->volume : 1.0f);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

} // namespace engine::audio
