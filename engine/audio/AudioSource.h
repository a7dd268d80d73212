#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine::audio {

// Plays a clip on a mixer channel of its own. Volume changes take effect the same frame, so
// the game fades sounds by changing `volume` over time; several sources fade independently.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool mute = false;
    int priority = 128; // 0 is the most important; a busy mixer drops the least important first
    bool loop = false;
    bool playOnAwake = false;
    bool ignoreListenerPause = false; // keeps playing through AudioSystem::setListenerPaused
    MixerGroupPtr outputGroup;

    // From the start, on this source's channel.
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const;
    // What reaches the mixer: volume, mute and the group's volume and mute.
    float effectiveVolume() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    int channel_ = -1;
    bool paused_ = false;
};

} // namespace engine::audio
