/*
 * Composes looped pieces from note tables and the instrument voices, and builds a sea ambience
 * from filtered noise. Each piece creates a Loop, layers pads, bass, patterns, tune and percussion
 * on it in no required order, and calls finish last to set the level of the whole mix. Positions
 * and lengths are written in beats; the Loop turns positions into samples, while callers turn
 * lengths into seconds before rendering a voice. The ambience skips the Loop class and closes its
 * own seam before adding bubbles.
 */
#include "Music.h"

#include "Instruments.h"

#include <cmath>
#include <vector>

namespace synth {

namespace {
constexpr float kMusicPeakDb = -9.0f;
constexpr float kAmbiencePeakDb = -12.0f;

// A loop of whole bars and a way to put notes on its beats.
class Loop {
public:
    // The length is fixed here from tempo and bars: 100 beats a minute and 8 bars of 4 give 0.6 *
    // 32 = 19.2 seconds.
    Loop(float bpm, int bars, int beatsPerBar = 4) : beat_(60.0f / bpm), beats_(bars * beatsPerBar), samples_(SamplesFor(beat_ * static_cast<float>(beats_))) {}

    float beatSeconds() const { return beat_; }
    int beats() const { return beats_; }
    // Adds to what is already there. The offset comes from the absolute beat, not from the
    // previous note, so rounding to samples doesn't build up along the loop.
    void put(float beat, const Samples& part, float gain) { MixWrapped(samples_, part, SamplesFor(beat * beat_), gain); }
    // Works on the stored samples and returns a copy. Call it once, after the last put, or later
    // notes would land on a mix that has already been levelled.
    Samples finish(float peakDb) {
        FinishLoop(samples_, peakDb);
        return samples_;
    }

private:
    // Keep these two ahead of samples_: members are initialised in declaration order, and its size
    // is computed from both.
    float beat_;
    int beats_;
    Samples samples_;
};

struct Chord {
    float root;               // midi note of the bass
    std::vector<float> tones; // midi notes of the chord in the middle register
};

struct Note {
    float beat, midi, beats;
};

// The bass and a held pad for each bar's chord.
void PadAndBass(Loop& loop, const std::vector<Chord>& chords, float padGain, float bassGain, const std::vector<float>& bassBeats) {
    // The chord list is spread evenly over the loop, so it needs one entry per bar: 32 beats over
    // 8 chords gives 4.
    const float bar = static_cast<float>(loop.beats()) / static_cast<float>(chords.size());
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const float start = bar * static_cast<float>(i);
        for (float tone : chords[i].tones) {
            // Dividing by the number of tones keeps three-note and four-note chords at a similar
            // level. A zero gain skips the rendering altogether.
            if (padGain > 0) loop.put(start, Pad(NoteHz(tone), bar * loop.beatSeconds()), padGain / static_cast<float>(chords[i].tones.size()));
        }
        if (bassGain <= 0) continue;
        for (std::size_t b = 0; b < bassBeats.size(); ++b) {
            // A bass note lasts until the next entry, or the bar's end for the last one, so the
            // beats must ascend. {0, 2.5} gives lengths of 2.5 and 1.5, each shortened by a tenth
            // to part the notes.
            const float length = (b + 1 < bassBeats.size() ? bassBeats[b + 1] : bar) - bassBeats[b];
            loop.put(start + bassBeats[b], Bass(NoteHz(chords[i].root), length * loop.beatSeconds() * 0.9f), bassGain);
        }
    }
}

// Chord tones up and down in eighths, through the pattern's steps (indices into the chord's
// tones and their octaves; negative is a rest).
void Arpeggio(Loop& loop, const std::vector<Chord>& chords, const std::vector<int>& pattern, float step,
              Samples (*voice)(float, float, std::uint32_t), float gain) {
    const float bar = static_cast<float>(loop.beats()) / static_cast<float>(chords.size());
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const auto& tones = chords[i].tones;
        // The pattern restarts with each chord. Steps past the bar are dropped, and a pattern
        // shorter than the bar leaves the rest empty.
        for (std::size_t n = 0; n < pattern.size() && static_cast<float>(n) * step < bar; ++n) {
            if (pattern[n] < 0) continue;
            const auto index = static_cast<std::size_t>(pattern[n]);
            // Indices past the last tone climb by octaves: with {59, 62, 67}, step 5 picks 67 and
            // adds 12, giving 79. The tone list must not be empty.
            const float midi = tones[index % tones.size()] + 12.0f * static_cast<float>(index / tones.size());
            loop.put(bar * static_cast<float>(i) + step * static_cast<float>(n), voice(NoteHz(midi), step * loop.beatSeconds(), seed++), gain);
        }
    }
}

void Melody(Loop& loop, const std::vector<Note>& notes, Samples (*voice)(float, float), float gain) {
    for (const Note& note : notes) loop.put(note.beat, voice(NoteHz(note.midi), note.beats * loop.beatSeconds()), gain);
}

// Fits Marimba to the signature Arpeggio expects. The seed is dropped, so repeats of a pitch are
// identical, unlike the plucked voices below.
Samples MarimbaVoice(float hz, float seconds, std::uint32_t) { return Marimba(hz, seconds); }
Samples KalimbaVoice(float hz, float seconds, std::uint32_t seed) { return Pluck(hz, seconds, seed, 0.7f); }
Samples SoftPluckVoice(float hz, float seconds, std::uint32_t seed) { return Pluck(hz, seconds, seed, 0.3f); }

void Shakers(Loop& loop, float every, float gain, std::uint32_t seed, float offset = 0.5f) {
    for (float beat = offset; beat < static_cast<float>(loop.beats()); beat += every) loop.put(beat, Shaker(seed++), gain);
}
} // namespace

Samples AveMarimba() {
    Loop loop(100, 8);
    const std::vector<Chord> chords{{43, {59, 62, 67}}, {40, {59, 64, 67}}, {36, {60, 64, 67}}, {38, {57, 62, 66}},
                                    {43, {59, 62, 67}}, {40, {59, 64, 67}}, {45, {57, 60, 64}}, {38, {57, 62, 66}}};
    PadAndBass(loop, chords, 0.35f, 0.55f, {0, 2});
    // Steps start at 3, so with three-note chords the figure runs at least an octave above the
    // pad.
    Arpeggio(loop, chords, {3, 5, 4, 5, 6, 5, 4, 5}, 0.5f, MarimbaVoice, 0.33f);
    // A tune over the arpeggio every other bar.
    Melody(loop,
           {{0, 79, 1}, {1, 78, 0.5f}, {1.5f, 76, 0.5f}, {2, 74, 2}, {8, 76, 1}, {9, 74, 0.5f}, {9.5f, 72, 0.5f}, {10, 74, 2},
            {16, 79, 1}, {17, 81, 0.5f}, {17.5f, 83, 0.5f}, {18, 81, 2}, {24, 78, 1}, {25, 76, 1}, {26, 74, 2}},
           Marimba, 0.5f);
    Shakers(loop, 1, 0.06f, 300);
    return loop.finish(kMusicPeakDb);
}

Samples Rockpool() {
    Loop loop(72, 6);
    const std::vector<Chord> chords{{41, {57, 60, 64, 65}}, {45, {55, 60, 64, 67}}, {38, {57, 60, 62, 65}},
                                    {46, {57, 62, 65, 69}}, {43, {55, 58, 62, 65}}, {48, {55, 58, 60, 65}}};
    PadAndBass(loop, chords, 0.55f, 0.4f, {0});
    Arpeggio(loop, chords, {4, 6, 5, 7, 6, 5, 7, -1}, 0.5f, KalimbaVoice, 0.28f);
    // Drops falling into the pool now and then.
    const float drops[] = {1.75f, 6.25f, 9.5f, 13.75f, 18.25f, 21.5f};
    for (std::size_t i = 0; i < 6; ++i) loop.put(drops[i], Bubble(700 + 90.0f * static_cast<float>(i), 0.09f), 0.12f);
    return loop.finish(kMusicPeakDb);
}

Samples JungleDrums() {
    Loop loop(112, 8);
    const std::vector<Chord> chords{{45, {64, 69, 72}}, {45, {64, 69, 72}}, {43, {62, 67, 71}}, {40, {64, 67, 71}},
                                    {45, {64, 69, 72}}, {41, {65, 69, 72}}, {43, {62, 67, 71}}, {45, {64, 69, 72}}};
    // A bass gain of 0 leaves the roots in this table unused; the low notes come from the plucked
    // line below, whose own roots of 0 are never read by Arpeggio.
    PadAndBass(loop, chords, 0.18f, 0.0f, {0});
    // A bouncing plucked bass: root, fifth, octave.
    Arpeggio(loop,
             {{0, {33, 40, 45}}, {0, {33, 40, 45}}, {0, {31, 38, 43}}, {0, {28, 35, 40}}, {0, {33, 40, 45}}, {0, {29, 36, 41}}, {0, {31, 38, 43}}, {0, {33, 40, 45}}},
             {0, -1, 0, 1, -1, 2, 1, -1}, 0.5f, SoftPluckVoice, 0.5f);
    std::uint32_t seed = 900;
    for (int bar = 0; bar < 8; ++bar) {
        const auto b = static_cast<float>(bar * 4);
        for (float at : {0.0f, 1.5f, 2.5f}) loop.put(b + at, HandDrum(110, false, seed++), 0.45f);
        for (float at : {1.0f, 3.0f, 3.5f}) loop.put(b + at, HandDrum(190, true, seed++), 0.3f);
    }
    // Starting at a quarter beat puts the shakers between the eighths that the drums play on.
    Shakers(loop, 0.5f, 0.07f, 950, 0.25f);
    // Supplies the seed that the tune's table has no place for. It is fixed, so the notes share
    // the same breath noise.
    auto flute = [](float hz, float seconds) { return Flute(hz, seconds, 31); };
    const std::vector<Note> tune{{2, 76, 1}, {3, 79, 1}, {4, 81, 2.5f}, {7, 79, 0.5f}, {7.5f, 76, 0.5f}, {8, 74, 3},
                                 {18, 76, 1}, {19, 81, 1}, {20, 84, 2}, {22, 83, 1}, {23, 81, 1}, {24, 79, 1.5f}, {25.5f, 76, 0.5f}, {26, 76, 4}};
    for (const Note& note : tune) loop.put(note.beat, flute(NoteHz(note.midi), note.beats * loop.beatSeconds()), 0.32f);
    return loop.finish(kMusicPeakDb);
}

Samples DrumsOfTheDeep() {
    Loop loop(84, 8);
    const std::vector<Chord> chords{{38, {50, 53, 57}}, {36, {48, 52, 55}}, {34, {50, 53, 58}}, {36, {48, 52, 55}},
                                    {38, {50, 53, 57}}, {41, {48, 53, 57}}, {34, {50, 53, 58}}, {33, {49, 52, 57}}};
    PadAndBass(loop, chords, 0.5f, 0.55f, {0, 2.5f});
    std::uint32_t seed = 400;
    for (int bar = 0; bar < 8; ++bar) {
        const auto b = static_cast<float>(bar * 4);
        loop.put(b, Tom(55, seed++), 0.6f);
        loop.put(b + 1.5f, Tom(73, seed++), 0.35f);
        loop.put(b + 2.0f, Tom(55, seed++), 0.45f);
        loop.put(b + 3.0f, Tom(82, seed++), 0.3f);
        loop.put(b + 3.5f, Tom(73, seed++), 0.25f);
    }
    // The last bell starts at beat 29 and is held to beat 32, the loop's end, so its 1.6 second
    // ring sounds over the opening bars after the wrap.
    Melody(loop, {{1, 69, 2}, {5, 72, 2}, {9, 70, 2}, {13, 67, 3}, {17, 69, 2}, {21, 74, 2}, {25, 70, 2}, {29, 73, 3}}, Bell, 0.16f);
    return loop.finish(kMusicPeakDb);
}

Samples NewComposition() {
    Loop loop(92, 8);
    const std::vector<Chord> chords{{40, {56, 59, 63, 66}}, {37, {56, 61, 64, 68}}, {45, {57, 61, 64, 68}}, {47, {54, 59, 63, 66}},
                                    {40, {56, 59, 63, 66}}, {44, {56, 59, 62, 66}}, {45, {57, 61, 64, 69}}, {47, {54, 57, 59, 63}}};
    // The pad gain is 0 because the electric piano plays these chord tones instead. The gains
    // below are per tone, so four tones at 0.16 add up to 0.64.
    PadAndBass(loop, chords, 0.0f, 0.5f, {0, 1.5f, 2});
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const auto b = static_cast<float>(i * 4);
        for (float tone : chords[i].tones) {
            loop.put(b, EPiano(NoteHz(tone), 1.2f * loop.beatSeconds()), 0.16f);
            loop.put(b + 2.5f, EPiano(NoteHz(tone), 1.2f * loop.beatSeconds()), 0.12f);
        }
        loop.put(b, Kick(), 0.4f);
        loop.put(b + 2, Kick(), 0.3f);
    }
    Melody(loop,
           {{0.5f, 80, 0.5f}, {1, 83, 1}, {2, 80, 1.5f}, {4.5f, 78, 0.5f}, {5, 80, 1}, {6, 76, 1.5f}, {12, 78, 1}, {13, 75, 1},
            {14, 71, 2}, {16.5f, 80, 0.5f}, {17, 83, 1}, {18, 85, 1.5f}, {20.5f, 83, 0.5f}, {21, 80, 1}, {22, 78, 1.5f}, {28, 75, 1}, {29, 76, 3}},
           Glock, 0.2f);
    Shakers(loop, 1, 0.05f, 500);
    return loop.finish(kMusicPeakDb);
}

Samples Happy() {
    Loop loop(120, 8);
    const std::vector<Chord> chords{{36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}},
                                    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {60, 65, 69}}, {43, {59, 62, 65}}};
    PadAndBass(loop, chords, 0.35f, 0.0f, {0});
    // A bouncy bass: root and fifth in eighths.
    Arpeggio(loop,
             {{0, {36, 43, 48}}, {0, {31, 38, 43}}, {0, {33, 40, 45}}, {0, {29, 36, 41}}, {0, {36, 43, 48}}, {0, {31, 38, 43}}, {0, {29, 36, 41}}, {0, {31, 38, 43}}},
             {0, -1, 1, 0, 2, -1, 1, 0}, 0.5f, SoftPluckVoice, 0.5f);
    for (int beat = 0; beat < loop.beats(); beat += 2) loop.put(static_cast<float>(beat), Kick(), 0.35f);
    Shakers(loop, 0.5f, 0.07f, 700, 0.5f);
    const std::vector<Note> tune{{0, 76, 0.5f},  {0.5f, 79, 0.5f}, {1, 84, 1},     {2, 83, 0.5f},  {2.5f, 81, 0.5f}, {3, 79, 1},
                                 {4, 74, 0.5f},  {4.5f, 77, 0.5f}, {5, 83, 1},     {6, 81, 0.5f},  {6.5f, 79, 0.5f}, {7, 77, 1},
                                 {8, 76, 0.5f},  {8.5f, 81, 0.5f}, {9, 84, 1},     {10, 88, 1},    {11, 86, 1},      {12, 84, 1.5f},
                                 {13.5f, 81, 0.5f}, {14, 84, 1},   {15, 81, 1},    {16, 79, 0.5f}, {16.5f, 84, 0.5f}, {17, 88, 1},
                                 {18, 86, 0.5f}, {18.5f, 84, 0.5f}, {19, 83, 1},   {20, 81, 0.5f}, {20.5f, 79, 0.5f}, {21, 81, 1},
                                 {22, 84, 1},    {23, 79, 1},      {24, 77, 1},    {25, 81, 1},    {26, 84, 1},      {27, 81, 1},
                                 {28, 79, 0.5f}, {28.5f, 77, 0.5f}, {29, 74, 1},   {30, 79, 2}};
    // Both voices play the same table at the same pitches, so an edit to the tune changes the two
    // layers together.
    Melody(loop, tune, Glock, 0.32f);
    Melody(loop, tune, Marimba, 0.22f);
    return loop.finish(kMusicPeakDb);
}

Samples SeaAmbience() {
    constexpr float kSeconds = 12;
    constexpr float kOverlap = 1.5f;
    // Filtered noise does not repeat, so its end would not meet its start. The extra 1.5 seconds
    // give CrossfadeLoop material to blend across the join.
    Samples longer(SamplesFor(kSeconds + kOverlap));
    Noise noise(8080), noise2(8081);
    Smoother deep, wash, softer;
    for (std::size_t i = 0; i < longer.size(); ++i) {
        const float t = TimeOf(i);
        // Swells whose periods divide the loop, so the waves line up across the seam.
        const float swell = 0.55f + 0.3f * std::sin(kTau * t / 6) + 0.15f * std::sin(kTau * t / 4 + 1.0f);
        const float low = deep.process(noise.next(), 180) * 3.0f;
        const float cutoff = 350 + 500 * swell;
        // The swell drives both the cutoff and the level, so a wave grows brighter as it grows
        // louder, while the low layer keeps sounding in the troughs.
        const float surf = softer.process(wash.process(noise2.next(), cutoff), cutoff * 1.5f) * 1.6f * swell;
        longer[i] = 0.7f * low + surf;
    }
    // This comes before the bubbles, so they are placed in the final length and wrap at the real
    // seam instead of being blended by the crossfade.
    Samples loop = CrossfadeLoop(longer, SamplesFor(kSeconds));
    Noise pick(8082);
    for (int i = 0; i < 14; ++i) {
        const float at = kSeconds * pick.unit();
        MixWrapped(loop, Bubble(380 + 500 * pick.unit(), 0.06f + 0.06f * pick.unit()), SamplesFor(at), 0.08f + 0.08f * pick.unit());
    }
    FinishLoop(loop, kAmbiencePeakDb);
    return loop;
}

} // namespace synth
