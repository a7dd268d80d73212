/*
 * Reads and writes WAV files held in memory. readWavInfo walks the chunks and records the format
 * and where the samples lie; decodeWav builds on it to produce mono floats, and encodeWav writes
 * the matching 16-bit mono form. Numbers are assembled byte by byte in little-endian order, so the
 * host's own byte order does not matter.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace engine::audio {

namespace {

// Does no bounds check: the caller must know that four bytes exist from `at` on. The same goes for
// read16 and its two.
std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 | static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, std::string_view tag) {
    return at + 4 <= b.size() && std::memcmp(&b[at], tag.data(), 4) == 0;
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (const char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

} // namespace

double WavInfo::lengthSeconds() const {
    const int frameBytes = channels * bitsPerSample / 8;
    // Formats below one byte a frame, such as 4-bit mono, round down to 0 and would divide by
    // zero.
    if (frameBytes <= 0 || sampleRate <= 0) return 0;
    // The integer division drops a partial last frame. With 16-bit stereo at 44100 Hz, 176400
    // bytes / 4 = 44100 frames, which is 1 second.
    return static_cast<double>(dataBytes / static_cast<std::uint32_t>(frameBytes)) / sampleRate;
}

std::optional<WavInfo> readWavInfo(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, as adding
        // size to body might.
        if (size > bytes.size() - body) return std::nullopt;
        if (tagAt(bytes, at, "fmt ") && size >= 16) {
            if (read16(bytes, body) != 1) return std::nullopt; // PCM only
            info.channels = read16(bytes, body + 2);
            info.sampleRate = static_cast<int>(read32(bytes, body + 4));
            info.bitsPerSample = read16(bytes, body + 14);
            // A rate too large for int has turned negative by now and is rejected here.
            haveFormat = info.channels > 0 && info.sampleRate > 0 && info.bitsPerSample > 0;
        } else if (tagAt(bytes, at, "data")) {
            // The format must come before the data, whose size means nothing without it.
            if (!haveFormat) return std::nullopt;
            info.dataBytes = size;
            info.dataOffset = body;
            return info;
        }
        // A chunk of 5 bytes is followed by one pad byte, so the next header starts 6 bytes after
        // body.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return std::nullopt;
}

std::optional<std::vector<float>> decodeWav(const std::vector<std::uint8_t>& bytes) {
    const auto info = readWavInfo(bytes);
    if (!info || info->bitsPerSample != 16) return std::nullopt;
    const auto channels = static_cast<std::size_t>(info->channels);
    // readWavInfo has made sure that channels is above zero.
    const std::size_t frames = info->dataBytes / (2 * channels);
    std::vector<float> samples(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) sum += static_cast<std::int16_t>(read16(bytes, info->dataOffset + 2 * (f * channels + c))) / 32768.0f;
        samples[f] = sum / static_cast<float>(channels);
    }
    return samples;
}

std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (const float s : samples) {
        // Scaling by 32767 keeps 1.0 inside 16 bits. 0.5 gives 16383.5, rounded to 16384, which
        // decodeWav reads back as exactly 0.5.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

} // namespace engine::audio
