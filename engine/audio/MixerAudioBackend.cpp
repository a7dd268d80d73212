/*
 * Plays sounds through SDL_mixer, one numbered channel for each. An instance comes only from a
 * successful open, so the other methods can count on an open device, which the destructor closes
 * again. decode wraps a Mix_Chunk in shared clip data that frees it with the last reference, and
 * play hands that chunk to a channel.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/WavFile.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

struct MixerClip final : ClipData {
    explicit MixerClip(Mix_Chunk* chunk) : chunk(chunk) {}
    ~MixerClip() override { Mix_FreeChunk(chunk); }
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;
    Mix_Chunk* chunk;
};

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(int channels, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // No object exists yet whose destructor would undo the init, so this path has to.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(channels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(channels));
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<ClipData> MixerAudioBackend::decode(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_mixer close the stream, on failure too.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) return nullptr;
    auto clip = std::make_shared<MixerClip>(chunk);
    if (const auto info = readWavInfo(bytes)) clip->lengthSeconds = info->lengthSeconds();
    return clip;
}

void MixerAudioBackend::play(int channel, const std::shared_ptr<ClipData>& clip, bool loop) {
    // Null data or a clip from another backend fails the cast, and the call does nothing.
    const auto* mixerClip = dynamic_cast<const MixerClip*>(clip.get());
    if (mixerClip) Mix_PlayChannel(channel, mixerClip->chunk, loop ? -1 : 0);
}

void MixerAudioBackend::stop(int channel) { Mix_HaltChannel(channel); }

void MixerAudioBackend::setVolume(int channel, float volume) {
    // Half volume becomes 0.5 * 128 = 64. The clamp also matters below zero, where Mix_Volume
    // would only query the channel.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::setPaused(int channel, bool paused) {
    if (paused) Mix_Pause(channel);
    else Mix_Resume(channel);
}

// A paused channel still counts as playing, so busy stays true through a pause.
bool MixerAudioBackend::busy(int channel) const { return Mix_Playing(channel) != 0; }

} // namespace engine::audio
