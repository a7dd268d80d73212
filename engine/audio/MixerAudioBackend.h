#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine::audio {

// SDL2_mixer: every source, music included, on a channel of its own, so several tracks can
// sound and fade at once.
class MixerAudioBackend final : public AudioBackend {
public:
    // Null (and the reason in `error`) when no audio device opens.
    static std::unique_ptr<MixerAudioBackend> open(int channels, std::string& error);
    ~MixerAudioBackend() override;

    std::shared_ptr<ClipData> decode(const std::vector<std::uint8_t>& bytes) override;
    int channelCount() const override { return channels_; }
    void play(int channel, const std::shared_ptr<ClipData>& clip, bool loop) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    void setPaused(int channel, bool paused) override;
    bool busy(int channel) const override;

private:
    explicit MixerAudioBackend(int channels) : channels_(channels) {}
    int channels_;
};

} // namespace engine::audio
