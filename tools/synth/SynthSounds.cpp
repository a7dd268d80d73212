// Writes the game's synthesized sounds as WAV files under the given content folder.
// Run by the build, so no recorded audio ships in the repository.

#include "engine/audio/WavFile.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr float kTau = 6.2831853f;

std::vector<float> render(float seconds, const std::function<float(float t)>& sample) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = sample(static_cast<float>(i) / kSampleRate);
    return out;
}

// A soft bubbly blip: a falling sine with a quick decay.
std::vector<float> click() {
    return render(0.12f, [](float t) {
        const float pitch = 900.0f - 2500.0f * t;
        return 0.6f * std::sin(kTau * pitch * t) * std::exp(-t * 30.0f);
    });
}

// Water hit: low-passed noise with a fast attack and a long tail, plus a low thump.
std::vector<float> splash() {
    std::uint32_t state = 12345;
    float smooth = 0;
    return render(0.9f, [&](float t) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
        const float cutoff = 0.08f + 0.5f * std::exp(-t * 6.0f);
        smooth += (noise - smooth) * cutoff;
        const float envelope = (1.0f - std::exp(-t * 200.0f)) * std::exp(-t * 4.5f);
        const float thump = std::sin(kTau * 70.0f * t) * std::exp(-t * 18.0f);
        return 0.8f * envelope * smooth * 1.8f + 0.4f * thump;
    });
}

// The speargun's release: a sharp click of the trigger over a short rubbery thwack.
std::vector<float> shot() {
    std::uint32_t state = 777;
    return render(0.35f, [&](float t) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
        const float click = noise * std::exp(-t * 120.0f);
        const float thwack = std::sin(kTau * (180.0f - 220.0f * t) * t) * std::exp(-t * 14.0f);
        return 0.5f * click + 0.6f * thwack;
    });
}

// The line running out behind the spear: a falling whir with a soft hiss.
std::vector<float> lineRun() {
    std::uint32_t state = 4242;
    float smooth = 0;
    return render(0.8f, [&](float t) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
        smooth += (noise - smooth) * 0.15f;
        const float whir = std::sin(kTau * (620.0f - 400.0f * t) * t) * 0.25f;
        const float envelope = (1.0f - std::exp(-t * 60.0f)) * std::exp(-t * 3.5f);
        return envelope * (whir + 0.6f * smooth);
    });
}

bool write(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::filesystem::create_directories(file.parent_path());
    const auto bytes = engine::audio::encodeWav(samples, kSampleRate);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth_sounds CONTENT_DIR\n";
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const bool ok = write(content / "Sounds" / "Test" / "Click.wav", click()) && write(content / "Sounds" / "Test" / "Splash.wav", splash()) &&
                    write(content / "SoundManager" / "Sounds" / "DM-CGS-49.wav", shot()) &&
                    write(content / "Sounds" / "Harpoon" / "Line.wav", lineRun());
    if (!ok) std::cerr << "synth_sounds: cannot write into " << content << '\n';
    return ok ? 0 : 1;
}
