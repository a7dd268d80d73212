// Writes the game's synthesized sounds as WAV files under the given content folder.
// Run by the build, so no recorded audio ships in the repository.

#include "engine/audio/WavFile.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <algorithm>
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

// A bite or a hard knock under water: a muffled thud with a burst of bubbles after it.
// `pitch` and `bubbles` give each variant its own colour.
std::vector<float> hit(float pitch, float bubbles, std::uint32_t seed) {
    std::uint32_t state = seed;
    float smooth = 0;
    return render(0.7f, [&](float t) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
        smooth += (noise - smooth) * 0.12f;
        const float thud = std::sin(kTau * (pitch - 60.0f * t) * t) * std::exp(-t * 9.0f);
        const float gurgle = std::sin(kTau * (300.0f + 180.0f * std::sin(kTau * bubbles * t)) * t) * std::exp(-t * 5.0f) * 0.25f;
        return 0.7f * thud + 0.5f * smooth * std::exp(-t * 7.0f) + gurgle;
    });
}

// Drowning: a long falling groan under rising bubbles.
std::vector<float> drown(float from, float to) {
    return render(1.8f, [=](float t) {
        const float progress = t / 1.8f;
        const float pitch = from + (to - from) * progress;
        const float groan = std::sin(kTau * pitch * t + 2.0f * std::sin(kTau * 5.0f * t));
        const float bubble = std::sin(kTau * (500.0f + 400.0f * std::fmod(t * 7.0f, 1.0f)) * t) * 0.2f;
        const float envelope = (1.0f - std::exp(-t * 20.0f)) * (1.0f - progress);
        return 0.6f * envelope * (groan + bubble);
    });
}

// An underwater loop: a soft pad on a chord that changes every bar, a plucked melody over it.
// `root` is the key's frequency, `steps` the chord roots in semitones, `beat` seconds a note.
std::vector<float> music(float root, std::vector<int> steps, float beat, float brightness) {
    const float bar = beat * 8.0f;
    const float length = bar * static_cast<float>(steps.size());
    const int melody[] = {0, 4, 7, 12, 7, 4, 9, 7};
    return render(length, [=](float t) {
        const std::size_t chord = static_cast<std::size_t>(t / bar) % steps.size();
        const float base = root * std::pow(2.0f, static_cast<float>(steps[chord]) / 12.0f);
        float pad = 0;
        for (int interval : {0, 4, 7}) pad += std::sin(kTau * base * std::pow(2.0f, interval / 12.0f) * t);
        const float swell = 0.6f + 0.4f * std::sin(kTau * t / bar);
        const float inNote = std::fmod(t, beat);
        const int note = melody[static_cast<int>(t / beat) % 8];
        const float pluck = std::sin(kTau * base * 2.0f * std::pow(2.0f, note / 12.0f) * t) * std::exp(-inNote * (6.0f - brightness * 3.0f));
        // Fades at both ends so the loop joins without a click.
        const float edge = std::min(1.0f, std::min(t, length - t) * 4.0f);
        return edge * (0.12f * swell * pad + 0.22f * brightness * pluck);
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

// A speargun breaking: a sharp crack, a falling twang of the band letting go and a short
// metallic rattle.
std::vector<float> snap() {
    std::uint32_t state = 9090;
    return render(0.9f, [&](float t) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
        const float crack = noise * std::exp(-t * 70.0f);
        const float twang = std::sin(kTau * (420.0f - 300.0f * t) * t) * std::exp(-t * 5.0f);
        const float rattle = std::sin(kTau * 1320.0f * t) * std::sin(kTau * 23.0f * t) * std::exp(-t * 7.0f);
        return 0.6f * crack + 0.45f * twang + 0.2f * rattle;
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
    const std::filesystem::path sounds = content / "SoundManager" / "Sounds";
    const std::filesystem::path tracks = content / "SoundManager" / "Music";
    const bool ok = write(content / "Sounds" / "Test" / "Click.wav", click()) && write(content / "Sounds" / "Test" / "Splash.wav", splash()) &&
                    write(sounds / "getHit1.wav", hit(110, 9, 7)) && write(sounds / "getHit2.wav", hit(90, 13, 11)) &&
                    write(sounds / "getHit3.wav", hit(140, 6, 23)) && write(sounds / "getHit4.wav", hit(75, 17, 31)) &&
                    write(sounds / "death1.wav", drown(220, 70)) && write(sounds / "death2.wav", drown(180, 55)) &&
                    write(tracks / "Ave_Marimba.wav", music(196.0f, {0, 5, 7, 5}, 0.3f, 1.0f)) &&
                    write(tracks / "bbc_rockpool.wav", music(174.6f, {0, 3, 8, 7}, 0.4f, 0.6f)) &&
                    write(tracks / "Chee_Zee_Jungle.wav", music(220.0f, {0, 7, 9, 5}, 0.25f, 0.9f)) &&
                    write(tracks / "Drums_of_the_Deep.wav", music(146.8f, {0, 10, 8, 7}, 0.35f, 0.4f)) &&
                    write(tracks / "New_Composition_2.wav", music(164.8f, {0, 9, 5, 7}, 0.45f, 0.7f)) &&
                    write(tracks / "Happy.wav", music(261.6f, {0, 5, 7, 0}, 0.2f, 1.0f)) && write(sounds / "drop_to_water1.wav", splash()) &&
                    write(sounds / "DM-CGS-49.wav", shot()) && write(sounds / "DM-CGS-09.wav", snap()) && write(content / "Sounds" / "Harpoon" / "Line.wav", lineRun());
    if (!ok) std::cerr << "synth_sounds: cannot write into " << content << '\n';
    return ok ? 0 : 1;
}
