#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <optional>
#include <vector>
#include <string>

namespace engine {
class ResourceRequest;
}

namespace engine::audio {

enum class ClipLoadState { Unloaded, Loading, Loaded, Failed };

// A sound by resource path ("Sounds/Test/Splash"). Its audio data is loaded and unloaded
// explicitly, at once or in the background; a source playing an unloaded clip loads it then.
// Clips come from AudioSystem::clip(), one object a path.
class AudioClip {
public:
    explicit AudioClip(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // The last part of the path, as sources and the state JSON name it.
    std::string name() const;
    ClipLoadState loadState() const { return state_; }
    double length() const { return data_ ? data_->lengthSeconds : 0.0; }
    // Whether the game loads the data when the clip is first asked for.
    bool preloadAudioData = false;

    // False, with a warning, when the file is missing or is not a sound.
    bool loadAudioData();
    void loadAudioDataAsync();
    void unloadAudioData();
    const std::shared_ptr<ClipData>& data() const { return data_; }

    // Takes up a finished background load; the audio system calls it each frame.
    void poll();

private:
    void decode(const std::optional<std::vector<std::uint8_t>>& bytes);

    std::string path_;
    ClipLoadState state_ = ClipLoadState::Unloaded;
    std::shared_ptr<ClipData> data_;
    std::shared_ptr<ResourceRequest> pending_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Sources routed to a group share its volume and mute (the sound and music groups).
struct MixerGroup {
    std::string name;
    float volume = 1;
    bool muted = false;
};

using MixerGroupPtr = std::shared_ptr<MixerGroup>;

} // namespace engine::audio
