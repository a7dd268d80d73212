// Writes the game's synthesized sounds as WAV files under the given content folder.
// Run by the build, so no recorded audio ships in the repository; the recipes and levels
// are described in content/SoundManager/README.md.

#include "Effects.h"
#include "Music.h"

#include "engine/audio/WavFile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <thread>
#include <vector>

namespace {

struct Output {
    const char* path; // under the content folder, without ".wav"
    // Called by the worker that writes the file, so a clip is rendered just before it is saved.
    // Recipes that take a variant are wrapped in lambdas to fit.
    std::function<synth::Samples()> make;
};

// Every clip the sound manager's titles name, the rival's shot, and the scene's sources.
const std::vector<Output>& Outputs() {
    using namespace synth;
    // Built on the first call, which comes from the workers. C++ guarantees that a local static is
    // initialised once even when threads arrive together, and the list is only read afterwards.
    // Paths must stay unique, or two workers could write the same file.
    static const std::vector<Output> outputs{
        {"SoundManager/Sounds/foley_soldier_gear_equipment_rattle_movement_light_10", GearRattle},
        {"SoundManager/Sounds/whoosh_slow_deep_10", DeepWhoosh},
        {"SoundManager/Sounds/DM-CGS-12", Congratulation},
        {"SoundManager/Sounds/money", Coins},
        {"SoundManager/Sounds/DM-CGS-05", Wrong},
        {"SoundManager/Sounds/DM-CGS-19", SoftClick},
        {"SoundManager/Sounds/collect_item_sparkle_pop_07", Sparkle},
        {"SoundManager/Sounds/chime_bell_positive_ring_03", SpinWinBell},
        {"SoundManager/Sounds/DM-CGS-28", FirmClick},
        {"SoundManager/Sounds/DM-CGS-04", Reload},
        {"SoundManager/Sounds/DM-CGS-09", HarpoonSnap},
        {"SoundManager/Sounds/DM-CGS-10", PanelOpen},
        {"SoundManager/Sounds/DM-CGS-47", ClothesOn},
        {"SoundManager/Sounds/DM-CGS-46", ClothesOff},
        {"SoundManager/Sounds/DM-CGS-49", [] { return Shot(0); }},
        {"SoundManager/Sounds/DM-CGS-39", [] { return Shot(1); }},
        {"SoundManager/Sounds/DM-CGS-43", [] { return Shot(2); }},
        {"SoundManager/Sounds/pikShoot", [] { return Shot(3); }},
        {"SoundManager/Sounds/Zvuki_morya", SeaAmbience},
        {"SoundManager/Sounds/getHit1", [] { return Hit(0); }},
        {"SoundManager/Sounds/getHit2", [] { return Hit(1); }},
        {"SoundManager/Sounds/getHit3", [] { return Hit(2); }},
        {"SoundManager/Sounds/getHit4", [] { return Hit(3); }},
        {"SoundManager/Sounds/death1", [] { return Drown(0); }},
        {"SoundManager/Sounds/death2", [] { return Drown(1); }},
        {"SoundManager/Sounds/fishing_death", [] { return CatchSplash(0); }},
        {"SoundManager/Sounds/fishing_death2", [] { return CatchSplash(1); }},
        {"SoundManager/Sounds/drop_to_water1", DiveSplash},
        {"SoundManager/Music/Ave_Marimba", AveMarimba},
        {"SoundManager/Music/bbc_rockpool", Rockpool},
        {"SoundManager/Music/Chee_Zee_Jungle", JungleDrums},
        {"SoundManager/Music/Drums_of_the_Deep", DrumsOfTheDeep},
        {"SoundManager/Music/New_Composition_2", NewComposition},
        {"SoundManager/Music/Happy", Happy},
        {"Sounds/Harpoon/Line", LineRun},
        {"Sounds/Test/Click", TestClick},
        {"Sounds/Test/Splash", TestSplash},
    };
    return outputs;
}

bool Write(const std::filesystem::path& file, const synth::Samples& samples) {
    // An existing folder is fine here, but a real failure throws instead of returning false. A
    // file that cannot be opened leaves the stream failed, so the write does nothing and the
    // result is false.
    std::filesystem::create_directories(file.parent_path());
    const auto bytes = engine::audio::encodeWav(samples, synth::kRate);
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
    // The recipes share nothing, so they run side by side.
    const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::future<bool>> jobs;
    for (unsigned w = 0; w < workers; ++w) {
        // `w` is copied because the loop goes on changing it. `content` can be a reference because
        // main waits for the jobs before it returns.
        jobs.push_back(std::async(std::launch::async, [w, workers, &content] {
            bool ok = true;
            // Workers step through the list in strides, so no entry is shared and no lock is
            // needed: with 4 workers, number 1 takes entries 1, 5, 9 and so on.
            for (std::size_t i = w; i < Outputs().size(); i += workers) {
                const Output& output = Outputs()[i];
                if (!Write(content / (std::string(output.path) + ".wav"), output.make())) {
                    std::cerr << "synth_sounds: cannot write " << output.path << ".wav into " << content << '\n';
                    ok = false;
                }
            }
            return ok;
        }));
    }
    bool ok = true;
    // get() stands first so that it runs even after an earlier job has failed; the other way
    // round, && would skip it and lose that job's result. It also rethrows an exception raised in
    // the worker.
    for (auto& job : jobs) ok = job.get() && ok;
    return ok ? 0 : 1;
}
