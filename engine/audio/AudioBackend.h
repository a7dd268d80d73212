#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio {

// Decoded sound data as a backend keeps it.
struct ClipData {
    virtual ~ClipData() = default;
    double lengthSeconds = 0;
};

// Where sounds are played: numbered channels, each playing one clip at a volume.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Decodes a WAV file; null when it cannot.
    virtual std::shared_ptr<ClipData> decode(const std::vector<std::uint8_t>& bytes) = 0;
    virtual int channelCount() const = 0;
    virtual void play(int channel, const std::shared_ptr<ClipData>& clip, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0; // 0 to 1
    virtual void setPaused(int channel, bool paused) = 0;
    // Still sounding (paused counts); false once a clip that does not loop has ended.
    virtual bool busy(int channel) const = 0;
    // Time passing for backends that keep their own (the recording one).
    virtual void advance(double /*seconds*/) {}
};

} // namespace engine::audio
