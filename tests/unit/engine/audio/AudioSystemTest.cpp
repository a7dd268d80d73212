/*
 * Plays clips through the audio system into a backend that records channel state, so the tests can
 * read back volume, position and pause per channel. A source asks for a channel when it plays, and
 * each engine frame carries its current settings to that channel and moves the position on. Clips
 * are small wave files written to a temporary folder for each test. Time passes only through
 * runFrame, which makes the lengths and fades exact. A last test checks the wave header reader by
 * itself.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace {

using namespace engine;
using namespace engine::audio;

// Kept small so that a test can fill the mixer with a handful of sources.
constexpr int kChannels = 4;

// An engine with the recording backend over a content folder holding three clips.
class AudioSystemTest : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's folders. Tests
    // within one process share the path, which is why SetUp empties it first.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("deepline-audio-" + std::to_string(::getpid()));
    Engine engine;
    // Declared after root, which it is initialised from; members are built in the order they are
    // declared.
    Resources resources{root};
    RecordingAudioBackend* backend = nullptr;
    std::unique_ptr<AudioSystem> audio;

    void SetUp() override {
        std::filesystem::remove_all(root);
        writeClip("Sounds/Shot.wav", 0.5f);
        writeClip("Music/Underwater.wav", 2.0f);
        writeClip("Music/Menu.wav", 2.0f);
        std::filesystem::create_directories(root / "Sounds");
        // A file that exists but cannot be parsed, to tell this failure apart from a missing file.
        std::ofstream(root / "Sounds/Broken.wav") << "not a wave file";
        auto recording = std::make_unique<RecordingAudioBackend>(kChannels);
        // The pointer is taken before the move, since recording is null afterwards. The audio
        // system owns the backend, so this pointer dies with it.
        backend = recording.get();
        audio = std::make_unique<AudioSystem>(engine, std::move(recording), resources);
    }
    void TearDown() override {
        // The system goes first, while the engine it refers to is still alive and before its files
        // are deleted.
        audio.reset();
        std::filesystem::remove_all(root);
    }
    void writeClip(const std::string& path, float seconds) {
        std::filesystem::create_directories((root / path).parent_path());
        // At 8000 samples a second, 0.5 s comes to 4000 samples.
        const auto bytes = encodeWav(std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.1f), 8000);
        // The stream is a temporary, so it is closed and its bytes are written out by the end of
        // this statement.
        std::ofstream(root / path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    AudioSource* source(const std::string& name, const std::string& clip) {
        auto* s = engine.world().create(name)->addComponent<AudioSource>();
        // Clip names leave out the extension: "Sounds/Shot" stands for Sounds/Shot.wav under the
        // root.
        s->clip = audio->clip(clip);
        return s;
    }
};

TEST_F(AudioSystemTest, SeveralSourcesFadeAtOnce) {
    AudioSource* music = source("Music", "Music/Underwater");
    AudioSource* ambience = source("Ambience", "Music/Menu");
    music->loop = ambience->loop = true;
    music->play();
    ambience->volume = 0;
    // Starting at volume 0 must still claim a channel, or the fade in would have nothing to raise.
    ambience->play();
    const int a = audio->channelOf(*music);
    const int b = audio->channelOf(*ambience);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_NE(a, b);
    // A cross-fade over one second, as the game drives it frame by frame.
    for (int frame = 1; frame <= 50; ++frame) {
        // The two volumes always add up to 1: at frame 25 both are 0.5, and at frame 50 the music
        // is at 0 and the ambience at 1.
        music->volume = 1.0f - frame / 50.0f;
        ambience->volume = frame / 50.0f;
        engine.runFrame(0.02);
        EXPECT_FLOAT_EQ(backend->volume(a), music->volume);
        EXPECT_FLOAT_EQ(backend->volume(b), ambience->volume);
    }
    EXPECT_TRUE(music->isPlaying()) << "volume 0 is not stopped";
    // 50 frames of 0.02 s make 1.0 s, half of the two-second clip, so neither source has reached
    // its end.
    EXPECT_NEAR(backend->position(b), 1.0, 1e-6);
    ASSERT_EQ(audio->recentPlays().size(), 2u);
    EXPECT_EQ(audio->recentPlays()[1].clip, "Menu");
    EXPECT_EQ(audio->recentPlays()[1].source, "Ambience");
    // The log keeps the volume at the moment of play(), not the 1.0 the fade ended on.
    EXPECT_FLOAT_EQ(audio->recentPlays()[1].volume, 0);
}

TEST_F(AudioSystemTest, ClipsEndUnlessTheyLoopAndPlayRestartsFromTheStart) {
    AudioSource* shot = source("Gun", "Sounds/Shot");
    AudioSource* music = source("Music", "Music/Underwater");
    music->loop = true;
    shot->play();
    music->play();
    // 0.4 s have passed, just short of the shot's 0.5 s.
    for (int i = 0; i < 20; ++i) engine.runFrame(0.02);
    EXPECT_TRUE(shot->isPlaying());
    shot->play();
    EXPECT_DOUBLE_EQ(backend->position(audio->channelOf(*shot)), 0) << "play starts over";
    // Another 0.6 s, counted from the restart, takes the shot past its end.
    for (int i = 0; i < 30; ++i) engine.runFrame(0.02);
    EXPECT_FALSE(shot->isPlaying());
    // The music has now run 150 frames, or 3.0 s, longer than its two-second clip.
    for (int i = 0; i < 100; ++i) engine.runFrame(0.02);
    EXPECT_TRUE(music->isPlaying()) << "a loop goes round";
}

TEST_F(AudioSystemTest, MuteGroupsAndThePausesShapeWhatIsHeard) {
    MixerGroupPtr sound = audio->group("Sound");
    // Asking for the same name again gives the same group, so a volume set through one handle
    // holds for all sources in it.
    EXPECT_EQ(audio->group("Sound"), sound);
    AudioSource* shot = source("Gun", "Music/Underwater");
    AudioSource* menu = source("Menu", "Music/Menu");
    shot->outputGroup = sound;
    menu->ignoreListenerPause = true;
    shot->play();
    menu->play();
    const int s = audio->channelOf(*shot);
    const int m = audio->channelOf(*menu);
    // Both volumes change after play(), so the next frame has to pick them up; they multiply to
    // 0.5 * 0.8 = 0.4.
    sound->volume = 0.5f;
    shot->volume = 0.8f;
    engine.runFrame(0.02);
    EXPECT_FLOAT_EQ(backend->volume(s), 0.4f);
    shot->mute = true;
    engine.runFrame(0.02);
    EXPECT_FLOAT_EQ(backend->volume(s), 0);

    audio->setListenerPaused(true);
    engine.runFrame(0.02);
    EXPECT_TRUE(backend->paused(s));
    EXPECT_FALSE(backend->paused(m)) << "opted out of the listener pause";

    engine.setApplicationPaused(true);
    // Taken before the paused frame, so the check below shows that the position stood still and
    // not only that the flag was set.
    const double menuAt = backend->position(m);
    engine.runFrame(0.02);
    EXPECT_TRUE(backend->paused(m)) << "in the background everything stops";
    EXPECT_DOUBLE_EQ(backend->position(m), menuAt);
    // The shot was held by both pauses, so both must be lifted before its channel runs again.
    engine.setApplicationPaused(false);
    audio->setListenerPaused(false);
    engine.runFrame(0.02);
    EXPECT_FALSE(backend->paused(s));
    EXPECT_FALSE(backend->paused(m));
}

TEST_F(AudioSystemTest, ABusyMixerDropsTheLeastImportantSound) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < kChannels; ++i) {
        sources.push_back(source("Fish" + std::to_string(i), "Music/Menu"));
        // A larger number means less important. These take all four channels with priorities 100
        // to 103.
        sources.back()->priority = 100 + i;
        sources.back()->play();
    }
    AudioSource* unimportant = source("Splash", "Music/Menu");
    unimportant->priority = 200;
    // 200 is less important than the weakest sound playing, 103, so the newcomer is turned away
    // and nobody is cut off.
    unimportant->play();
    EXPECT_FALSE(unimportant->isPlaying()) << "nothing less important to replace";
    AudioSource* music = source("Music", "Music/Underwater");
    music->priority = 0;
    music->play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(sources.back()->isPlaying()) << "priority 103 made way";
    EXPECT_TRUE(sources.front()->isPlaying());
}

TEST_F(AudioSystemTest, MissingOrBrokenClipsWarnAndPlayNothing) {
    // Emptied first so that the count of two below covers this test's warnings only, one for each
    // clip.
    Log::clear();
    // Asking for a clip that does not exist still yields a clip object; the failure shows in its
    // load state once it is played.
    AudioSource* missing = source("A", "Sounds/Nothing");
    AudioSource* broken = source("B", "Sounds/Broken");
    missing->play();
    broken->play();
    EXPECT_FALSE(missing->isPlaying());
    EXPECT_FALSE(broken->isPlaying());
    EXPECT_EQ(missing->clip->loadState(), ClipLoadState::Failed);
    EXPECT_EQ(broken->clip->loadState(), ClipLoadState::Failed);
    EXPECT_EQ(Log::recent().size(), 2u);
    EXPECT_TRUE(audio->recentPlays().empty());
}

TEST_F(AudioSystemTest, ClipDataLoadsAndUnloadsExplicitly) {
    AudioClipPtr clip = audio->clip("Sounds/Shot");
    // Getting a clip reads no audio data unless preloading is asked for.
    EXPECT_EQ(clip->loadState(), ClipLoadState::Unloaded);
    clip->loadAudioDataAsync();
    EXPECT_EQ(clip->loadState(), ClipLoadState::Loading);
    // The file is read on another thread; frames go on until the result is taken up.
    for (int i = 0; i < 1000000 && clip->loadState() == ClipLoadState::Loading; ++i) {
        engine.runFrame(0.02);
        std::this_thread::yield();
    }
    EXPECT_EQ(clip->loadState(), ClipLoadState::Loaded);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    clip->unloadAudioData();
    EXPECT_EQ(clip->loadState(), ClipLoadState::Unloaded);
    EXPECT_EQ(audio->clip("Music/Menu", true)->loadState(), ClipLoadState::Loaded) << "preloaded when asked for";

    AudioSource* gun = source("Gun", "Sounds/Shot");
    gun->play();
    // No frame has run since play(), so the loading has to finish inside that call.
    EXPECT_TRUE(gun->isPlaying()) << "playing an unloaded clip loads it";
    gun->object().setActive(false);
    // Again without a frame in between: deactivating the object stops the sound at once.
    EXPECT_FALSE(gun->isPlaying()) << "a disabled source stops";
}

TEST(WavFileTest, HeadersAreReadSafely) {
    // As many samples as the sample rate, hence exactly one second.
    const auto wav = encodeWav(std::vector<float>(22050, 0.5f), 22050);
    const auto info = readWavInfo(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_DOUBLE_EQ(info->lengthSeconds(), 1.0);
    auto truncated = wav;
    // A plain wave header takes 44 bytes, so 30 cut it off before the data chunk.
    truncated.resize(30);
    EXPECT_FALSE(readWavInfo(truncated));
    auto oversized = wav;
    // Bytes 40 to 43 hold the data size, lowest byte first. The real 44100 is 0x0000AC44; the two
    // edits make it 0x7F00ACFF, over two billion, yet still positive as a signed 32-bit number.
    oversized[40] = 0xff; // data chunk claims more than the file holds
    oversized[43] = 0x7f;
    EXPECT_FALSE(readWavInfo(oversized));
    EXPECT_FALSE(readWavInfo({}));
}

} // namespace
