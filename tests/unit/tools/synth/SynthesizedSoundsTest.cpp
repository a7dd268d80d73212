// Checks the sounds the build synthesized: every clip the game asks for is there and loads,
// none clips, drifts off zero or clicks at its ends, loops join without a step or a dip,
// and no two effects are near copies.

#include "engine/audio/WavFile.h"
#include "game/sound/SoundList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <set>

namespace {

const std::filesystem::path kContent = DEEPLINE_BUILT_CONTENT_DIR;
constexpr int kRate = 44100;
// These names must match the clip names in Needed exactly. A clip listed here skips the checks on
// its ends and on likeness, and has to pass the join test instead.
const std::set<std::string> kLoops{"Zvuki_morya", "Ave_Marimba", "bbc_rockpool", "Chee_Zee_Jungle", "Drums_of_the_Deep", "New_Composition_2", "Happy"};

struct Clip {
    std::string name;
    std::vector<float> samples;
    bool loop = false;
};

std::filesystem::path PathOf(const std::string& name, bool music) {
    return kContent / "SoundManager" / (music ? "Music" : "Sounds") / (name + ".wav");
}

// Every clip the titles name, the rival's shot (played by name) and the scene's sources.
std::vector<std::pair<std::string, std::filesystem::path>> Needed() {
    // A clip named by two titles would be entered twice, and EffectsAreDistinct would then measure
    // it at distance 0 from itself.
    std::vector<std::pair<std::string, std::filesystem::path>> needed;
    for (const auto& [title, clip] : game::SoundList::SoundTitles) needed.emplace_back(clip, PathOf(clip, game::IsMusicTitle(title)));
    needed.emplace_back("pikShoot", PathOf("pikShoot", false));
    for (const char* scene : {"Harpoon/Line", "Test/Click", "Test/Splash"}) needed.emplace_back(scene, kContent / "Sounds" / (std::string(scene) + ".wav"));
    return needed;
}

// Decoded once and shared by all the tests. A clip that is absent, unreadable or at another rate
// is left out without a word here, and the first test reports it by comparing names with Needed.
const std::vector<Clip>& Clips() {
    static const std::vector<Clip> clips = [] {
        std::vector<Clip> out;
        for (const auto& [name, path] : Needed()) {
            std::ifstream in(path, std::ios::binary);
            // A file that cannot be opened yields no bytes, which then fails the checks below.
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            const auto info = engine::audio::readWavInfo(bytes);
            const auto samples = engine::audio::decodeWav(bytes);
            if (info && info->sampleRate == kRate && samples && !samples->empty()) out.push_back({name, *samples, kLoops.count(name) > 0});
        }
        return out;
    }();
    return clips;
}

// Covers from up to but not including to. The sum is kept in double because a clip has many small
// squares to add, and the max makes an empty range give 0 instead of dividing by zero.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(std::max<std::size_t>(1, to - from))));
}

float LargestStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float largest = 0;
    // Starts one past from so that no step reaches outside the range; fewer than two samples give
    // 0.
    for (std::size_t i = from + 1; i < to; ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
}

// What tells two effects apart by ear, roughly: how long, how high, how the energy lies in time.
struct Features {
    // The last two are fractions of the clip's length, from 0 to 1, so they compare between clips
    // of different lengths.
    float seconds, crossingsPerSecond, energyCentre, peakAt;
};

// Needs a clip that is not silent, since the energy is a divisor. The energy centre is the average
// position weighted by squared amplitude. Zero counts as positive when crossings are counted, and
// a steady 440 Hz tone crosses about 880 times a second.
Features FeaturesOf(const std::vector<float>& s) {
    double energy = 0, weighted = 0;
    std::size_t crossings = 0, peak = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double e = double(s[i]) * s[i];
        energy += e;
        weighted += e * double(i);
        if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
        if (std::abs(s[i]) > std::abs(s[peak])) peak = i;
    }
    const auto n = static_cast<float>(s.size());
    return {n / kRate, static_cast<float>(crossings) / (n / kRate), static_cast<float>(weighted / energy) / n, static_cast<float>(peak) / n};
}

// Logarithms make ratios count the same both ways: twice or half the length adds 1, and twice the
// crossing rate adds 0.5. Both clips must cross zero at least once for the ratio to mean anything.
float Distance(const Features& a, const Features& b) {
    return std::abs(std::log2(a.seconds / b.seconds)) + 0.5f * std::abs(std::log2(a.crossingsPerSecond / b.crossingsPerSecond)) +
           std::abs(a.energyCentre - b.energyCentre) + 0.5f * std::abs(a.peakAt - b.peakAt);
}

TEST(SynthesizedSoundsTest, EveryClipTheGameNamesExistsAndLoads) {
    std::set<std::string> loaded;
    for (const Clip& clip : Clips()) loaded.insert(clip.name);
    for (const auto& [name, path] : Needed()) EXPECT_TRUE(loaded.count(name)) << path << " is missing or is not 16-bit PCM at " << kRate << " Hz";
}

TEST(SynthesizedSoundsTest, NoneClipsDriftsOrClicks) {
    // About 0.891 of full scale.
    const float ceiling = std::pow(10.0f, -1.0f / 20.0f);
    // Integer division gives 22 samples, and the loop over the ends needs a clip at least that
    // long.
    const std::size_t edge = kRate / 2000; // half a millisecond
    for (const Clip& clip : Clips()) {
        SCOPED_TRACE(clip.name);
        const auto& s = clip.samples;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, ceiling) << "peak above -1 dBFS";
        EXPECT_GT(peak, 0.05f) << "next to silent";
        // The 0.0 makes the sum a double, so rounding does not pass for an offset.
        EXPECT_LT(std::abs(std::accumulate(s.begin(), s.end(), 0.0) / double(s.size())), 0.002) << "offset from zero";
        // A loop may begin and end away from zero, because its end runs straight into its start;
        // the next test checks that join.
        if (clip.loop) continue;
        float start = 0, end = 0;
        for (std::size_t i = 0; i < edge; ++i) {
            start = std::max(start, std::abs(s[i]));
            end = std::max(end, std::abs(s[s.size() - 1 - i]));
        }
        EXPECT_LT(start, 0.02f) << "starts with a click";
        EXPECT_LT(end, 0.02f) << "stops with a click";
    }
}

TEST(SynthesizedSoundsTest, LoopsJoinWithoutAStepOrADip) {
    int loops = 0;
    for (const Clip& clip : Clips()) {
        if (!clip.loop) continue;
        ++loops;
        SCOPED_TRACE(clip.name);
        const auto& s = clip.samples;
        const std::size_t n = s.size(), near = 32;
        // The largest steps in the last and first 32 samples show how fast the wave normally moves
        // near the join.
        const float around = std::max(LargestStep(s, n - near, n), LargestStep(s, 0, near));
        // Playback goes from the last sample to the first, so this difference is one more step of
        // the wave. With 0.01 around it, up to 2 * 0.01 + 0.005 = 0.025 passes.
        EXPECT_LE(std::abs(s[0] - s[n - 1]), 2 * around + 0.005f) << "a step where the loop joins";
        const float whole = Rms(s, 0, n);
        // Half a second at each end must keep more than a quarter of the whole clip's level, which
        // catches a fade left in the loop.
        const std::size_t half = kRate / 2;
        EXPECT_GT(Rms(s, 0, half), 0.25f * whole) << "a dip at the start";
        EXPECT_GT(Rms(s, n - half, n), 0.25f * whole) << "a dip at the end";
    }
    // A loop that did not load would simply be skipped above, so the count makes its absence fail.
    EXPECT_EQ(loops, static_cast<int>(kLoops.size()));
}

TEST(SynthesizedSoundsTest, EffectsAreDistinct) {
    std::vector<std::pair<std::string, Features>> effects;
    for (const Clip& clip : Clips()) {
        if (!clip.loop) effects.emplace_back(clip.name, FeaturesOf(clip.samples));
    }
    for (std::size_t a = 0; a < effects.size(); ++a) {
        for (std::size_t b = a + 1; b < effects.size(); ++b) {
            // If the other features are equal, 0.12 asks for a length ratio above 2^0.12, about 9
            // percent, or a crossing rate about 18 percent apart.
            EXPECT_GT(Distance(effects[a].second, effects[b].second), 0.12f) << effects[a].first << " and " << effects[b].first << " are too alike";
        }
    }
}

} // namespace
