/*
 * Moves a clip between its load states and holds decoded data only while it is loaded. Blocking
 * and background loads both end in decode(), which sets the final state. A background load keeps
 * its request until poll() or a blocking load takes the bytes.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine::audio {

std::string AudioClip::name() const {
    const auto slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

void AudioClip::decode(const std::optional<std::vector<std::uint8_t>>& bytes) {
    AudioSystem* system = AudioSystem::current();
    if (!bytes) {
        Log::warning("audio clip \"" + path_ + "\" is missing; it plays nothing");
        state_ = ClipLoadState::Failed;
        return;
    }
    // Without a current audio system there is no decoder, and the clip fails just as it would on
    // bad data.
    data_ = system ? system->backend().decode(*bytes) : nullptr;
    if (!data_) {
        Log::warning("audio clip \"" + path_ + "\" is not a sound that can be played");
        state_ = ClipLoadState::Failed;
        return;
    }
    state_ = ClipLoadState::Loaded;
}

bool AudioClip::loadAudioData() {
    if (state_ == ClipLoadState::Loaded) return true;
    if (state_ == ClipLoadState::Loading) {
        // Takes over the request already under way instead of reading the file a second time.
        decode(pending_->bytes());
        pending_.reset();
        return state_ == ClipLoadState::Loaded;
    }
    // A failed clip also gets here, so each new call tries the file again.
    AudioSystem* system = AudioSystem::current();
    decode(system ? system->resources().readBytes(path_) : std::nullopt);
    return state_ == ClipLoadState::Loaded;
}

void AudioClip::loadAudioDataAsync() {
    AudioSystem* system = AudioSystem::current();
    if (state_ == ClipLoadState::Loaded || state_ == ClipLoadState::Loading || !system) return;
    pending_ = system->resources().loadAsync(path_);
    state_ = ClipLoadState::Loading;
}

void AudioClip::unloadAudioData() {
    data_.reset();
    pending_.reset();
    state_ = ClipLoadState::Unloaded;
}

void AudioClip::poll() {
    // The request is set and dropped together with the Loading state, so it is not null here.
    if (state_ != ClipLoadState::Loading || !pending_->done()) return;
    decode(pending_->bytes());
    pending_.reset();
}

} // namespace engine::audio
