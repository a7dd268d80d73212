#pragma once

#include "engine/audio/AudioBackend.h"

#include <vector>

namespace engine::audio {

// Plays nothing aloud: keeps each channel's clip, volume and play position as time passes,
// so headless runs and tests see sounds start, fade and end as a device would play them.
class RecordingAudioBackend final : public AudioBackend {
public:
    explicit RecordingAudioBackend(int channels = 32) : channels_(static_cast<std::size_t>(channels)) {}

    std::shared_ptr<ClipData> decode(const std::vector<std::uint8_t>& bytes) override;
    int channelCount() const override { return static_cast<int>(channels_.size()); }
    void play(int channel, const std::shared_ptr<ClipData>& clip, bool loop) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    void setPaused(int channel, bool paused) override;
    bool busy(int channel) const override;
    void advance(double seconds) override;

    float volume(int channel) const { return at(channel).volume; }
    bool paused(int channel) const { return at(channel).paused; }
    double position(int channel) const { return at(channel).position; }

private:
    struct Channel {
        std::shared_ptr<ClipData> clip;
        bool loop = false;
        bool paused = false;
        float volume = 1;
        double position = 0;
    };
    const Channel& at(int channel) const { return channels_.at(static_cast<std::size_t>(channel)); }
    Channel& at(int channel) { return channels_.at(static_cast<std::size_t>(channel)); }

    std::vector<Channel> channels_;
};

} // namespace engine::audio
