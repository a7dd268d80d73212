#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Resources;
} // namespace engine

namespace engine::audio {

class AudioSource;

// The audio module: hands out clips and mixer groups, gives each playing source a channel,
// and in the engine's Audio phase pushes volumes and pauses to the backend. While the
// application is in the background every channel is paused; the listener pause pauses all
// but the sources that opt out.
class AudioSystem {
public:
    struct Play {
        std::string clip;
        std::string source;
        float volume; // as it reaches the mixer
        bool mute;    // the source's or its group's
        bool loop;
        double time;  // game seconds
    };
    static constexpr std::size_t kRecentPlays = 32;

    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend, Resources& resources);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* current();

    AudioBackend& backend() { return *backend_; }
    Resources& resources() { return resources_; }

    // One clip object a path; loaded now when `preload` is set.
    AudioClipPtr clip(const std::string& path, bool preload = false);
    MixerGroupPtr group(const std::string& name);

    void setListenerPaused(bool paused) { listenerPaused_ = paused; }
    bool listenerPaused() const { return listenerPaused_; }

    const std::deque<Play>& recentPlays() const { return recentPlays_; }

    void play(AudioSource& source);
    void stop(AudioSource& source);
    // The channel a source is sounding on, or -1.
    int channelOf(const AudioSource& source) const;

    // The Audio phase: background loads, finished channels, volumes and pauses.
    void update();

private:
    struct ChannelState {
        Handle<AudioSource> owner;
        float volume = -1;
        bool paused = false;
    };
    int pickChannel(const AudioSource& source) const;
    void release(int channel);
    bool shouldPause(const AudioSource& source) const;

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    Resources& resources_;
    Subscription hook_;
    std::map<std::string, AudioClipPtr> clips_;
    std::map<std::string, MixerGroupPtr> groups_;
    std::vector<ChannelState> channels_;
    std::deque<Play> recentPlays_;
    bool listenerPaused_ = false;
};

} // namespace engine::audio
