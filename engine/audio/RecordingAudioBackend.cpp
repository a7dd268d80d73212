/*
 * Models playback as plain data: decode keeps a clip's length, play puts the clip on a channel,
 * and advance moves positions on and drops clips that have ended. A channel is busy exactly while
 * it holds a clip, so a stopped sound and a finished one look the same.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/WavFile.h"

namespace engine::audio {

std::shared_ptr<ClipData> RecordingAudioBackend::decode(const std::vector<std::uint8_t>& bytes) {
    const auto info = readWavInfo(bytes);
    if (!info) return nullptr;
    auto data = std::make_shared<ClipData>();
    data->lengthSeconds = info->lengthSeconds();
    return data;
}

void RecordingAudioBackend::play(int channel, const std::shared_ptr<ClipData>& clip, bool loop) {
    Channel& c = at(channel);
    c.clip = clip;
    c.loop = loop;
    // A new sound starts unpaused and from zero, but keeps the channel's volume.
    c.paused = false;
    c.position = 0;
}

void RecordingAudioBackend::stop(int channel) { at(channel).clip.reset(); }
void RecordingAudioBackend::setVolume(int channel, float volume) { at(channel).volume = volume; }
void RecordingAudioBackend::setPaused(int channel, bool paused) { at(channel).paused = paused; }
bool RecordingAudioBackend::busy(int channel) const { return at(channel).clip != nullptr; }

void RecordingAudioBackend::advance(double seconds) {
    for (Channel& c : channels_) {
        if (!c.clip || c.paused) continue;
        c.position += seconds;
        const double length = c.clip->lengthSeconds;
        if (c.position < length) continue;
        // A looping 2 s clip at position 5 has finished two rounds and wraps to 1. A zero length
        // ends instead of dividing by zero.
        if (c.loop && length > 0) c.position -= length * static_cast<double>(static_cast<long long>(c.position / length));
        else c.clip.reset();
    }
}

} // namespace engine::audio
