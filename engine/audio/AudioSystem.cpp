/*
 * Shares a fixed set of backend channels among sources. Playing loads the clip if needed, claims a
 * channel, perhaps from another source, and starts the backend. The per-frame update then takes up
 * background loads, frees finished channels and forwards changed volumes and pauses. A source and
 * its channel refer to each other, and release() undoes both sides together.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::audio {

namespace {
AudioSystem* currentSystem = nullptr;
} // namespace

// Members are initialised in declaration order, so backend_ must be declared before channels_,
// whose size is read from it.
AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend, Resources& resources)
    : engine_(engine), backend_(std::move(backend)), resources_(resources),
      channels_(static_cast<std::size_t>(backend_->channelCount())) {
    currentSystem = this;
    hook_ = engine_.phase(FramePhase::Audio).subscribe([this] { update(); });
}

AudioSystem::~AudioSystem() {
    for (int c = 0; c < static_cast<int>(channels_.size()); ++c) release(c);
    // Decoded data belongs to the backend: drop it before the backend goes.
    for (auto& [path, clip] : clips_) clip->unloadAudioData();
    // A system created later may have taken over as current, and that one must stay.
    if (currentSystem == this) currentSystem = nullptr;
}

AudioSystem* AudioSystem::current() { return currentSystem; }

AudioClipPtr AudioSystem::clip(const std::string& path, bool preload) {
    // The lookup inserts an empty entry for a new path, filled just below; later calls return the
    // same shared clip.
    auto& entry = clips_[path];
    if (!entry) entry = std::make_shared<AudioClip>(path);
    if (preload) {
        entry->preloadAudioData = true;
        entry->loadAudioData();
    }
    return entry;
}

MixerGroupPtr AudioSystem::group(const std::string& name) {
    auto& entry = groups_[name];
    if (!entry) entry = std::make_shared<MixerGroup>(MixerGroup{name});
    return entry;
}

int AudioSystem::channelOf(const AudioSource& source) const {
    const int c = source.channel_;
    if (c < 0 || c >= static_cast<int>(channels_.size())) return -1;
    // The stored number alone proves nothing, as another source may have taken the channel. The
    // busy test covers a clip that has ended but is not yet released by update().
    return channels_[static_cast<std::size_t>(c)].owner.get() == &source && backend_->busy(c) ? c : -1;
}

int AudioSystem::pickChannel(const AudioSource& source) const {
    // A source that plays again restarts on its own channel instead of taking a second one.
    if (source.channel_ >= 0 && channels_[static_cast<std::size_t>(source.channel_)].owner.get() == &source) return source.channel_;
    // A free channel wins at once. With all busy at priorities 10, 128 and 200, a newcomer at 128
    // takes the one at 200; a newcomer at 5 does too, while one at 201 gets -1.
    int victim = -1;
    for (int c = 0; c < static_cast<int>(channels_.size()); ++c) {
        const AudioSource* owner = channels_[static_cast<std::size_t>(c)].owner.get();
        if (!owner || !backend_->busy(c)) return c;
        // Ties go to the newcomer; the least important of the rest makes way.
        if (owner->priority >= source.priority && (victim < 0 || owner->priority > channels_[static_cast<std::size_t>(victim)].owner->priority)) victim = c;
    }
    return victim;
}

void AudioSystem::release(int channel) {
    ChannelState& state = channels_[static_cast<std::size_t>(channel)];
    if (AudioSource* owner = state.owner.get()) owner->channel_ = -1;
    // A channel can still sound after its owner is gone, so busy is tested as well.
    if (state.owner.get() || backend_->busy(channel)) backend_->stop(channel);
    state = ChannelState{};
}

void AudioSystem::play(AudioSource& source) {
    if (!source.clip) return;
    if (source.clip->loadState() != ClipLoadState::Loaded && !source.clip->loadAudioData()) return;
    const int channel = pickChannel(source);
    if (channel < 0) {
        Log::debug("no free audio channel for \"" + source.clip->name() + "\"");
        return;
    }
    // Must come before the claim below: when the source replays on its own channel, this resets
    // its channel_ to -1.
    release(channel);
    ChannelState& state = channels_[static_cast<std::size_t>(channel)];
    state.owner = &source;
    source.channel_ = channel;
    source.paused_ = false;
    state.volume = source.effectiveVolume();
    // Set before playback starts, so the clip does not begin at the previous sound's volume.
    backend_->setVolume(channel, state.volume);
    backend_->play(channel, source.clip->data(), source.loop);
    state.paused = shouldPause(source);
    if (state.paused) backend_->setPaused(channel, true);
    // Recorded apart from the volume, because a volume of 0 does not tell whether muting caused
    // it.
    const bool muted = source.mute || (source.outputGroup && source.outputGroup->muted);
    recentPlays_.push_back({source.clip->name(), source.object().name(), state.volume, muted, source.loop, engine_.clock().time()});
    if (recentPlays_.size() > kRecentPlays) recentPlays_.pop_front();
}

void AudioSystem::stop(AudioSource& source) {
    const int c = source.channel_;
    if (c >= 0 && c < static_cast<int>(channels_.size()) && channels_[static_cast<std::size_t>(c)].owner.get() == &source) release(c);
    // Also clears a number left over from a channel that now belongs to another source.
    source.channel_ = -1;
}

bool AudioSystem::shouldPause(const AudioSource& source) const {
    return engine_.applicationPaused() || source.paused_ || (listenerPaused_ && !source.ignoreListenerPause);
}

void AudioSystem::update() {
    for (auto& [path, clip] : clips_) clip->poll();
    // Unscaled time keeps the backend's clock independent of the game's time scale.
    if (!engine_.applicationPaused()) backend_->advance(engine_.clock().unscaledDeltaTime());
    for (int c = 0; c < static_cast<int>(channels_.size()); ++c) {
        ChannelState& state = channels_[static_cast<std::size_t>(c)];
        AudioSource* owner = state.owner.get();
        if (!owner) {
            // The owner no longer exists but its clip still sounds, so a looping sound would
            // otherwise go on.
            if (backend_->busy(c)) release(c);
            continue;
        }
        if (!backend_->busy(c)) {
            release(c);
            continue;
        }
        const float volume = owner->effectiveVolume();
        // The new value is stored as it is sent, so an unchanged volume causes no backend call
        // next frame.
        if (volume != state.volume) backend_->setVolume(c, state.volume = volume);
        const bool paused = shouldPause(*owner);
        if (paused != state.paused) backend_->setPaused(c, state.paused = paused);
    }
}

} // namespace engine::audio
