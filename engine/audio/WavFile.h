#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::audio {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    std::size_t dataOffset = 0; // where the samples start in the file
    double lengthSeconds() const;
};

// Reads the header of a RIFF/WAVE file (PCM); nothing when it is not one, bounds-checked.
std::optional<WavInfo> readWavInfo(const std::vector<std::uint8_t>& bytes);
// The samples of a 16-bit PCM file in [-1, 1], channels averaged; nothing for other files.
std::optional<std::vector<float>> decodeWav(const std::vector<std::uint8_t>& bytes);
// 16-bit mono PCM from samples in [-1, 1].
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);

} // namespace engine::audio
