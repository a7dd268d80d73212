/*
 * Checks the sound manager through its static calls and its inner state: music fades, stored
 * settings, one-at-a-time loading, pausing, delays and the manager's own lifetime. Time moves only
 * when a test runs frames, so durations are exact sums of frame lengths, except while waiting for
 * clips that load on another thread. A test that needs other settings or stored values writes them
 * before start(), because the manager takes them up when it starts.
 */
#include "SoundManagerFixture.h"

#include "engine/core/Log.h"
#include "engine/store/StoreWriter.h"

#include <cmath>
#include <functional>
#include <limits>

namespace game::testing {
namespace {

using SoundManagerTest = SoundManagerFixture;

// The loudness of a track is its source's volume times its group's. A dead handle gives -1, which
// no volume can be, so one table can hold both levels and "gone".
float TrackVolume(const engine::Handle<engine::audio::AudioSource>& source) {
    return source ? source->volume * source->outputGroup->volume : -1.0f;
}

TEST_F(SoundManagerTest, TracksFadeInAndOutOverTwoSecondsOfUnscaledTime) {
    struct Case {
        double at;
        float rising, falling;
    };
    // Over a 2 s fade, 0.5 s gives 0.5 / 2 = 0.25 for the new track and 1 - 0.25 = 0.75 for the
    // old one. At 2 s the old track's object no longer exists.
    const Case cases[] = {{0, 0, 1}, {0.5, 0.25f, 0.75f}, {1, 0.5f, 0.5f}, {2, 1, -1}, {2.5, 1, -1}};
    start();
    SoundManager::PlayMusic("Calm");
    frames(100); // fully in
    engine.clock().setTimeScale(0); // the fades run while the game is frozen
    SoundManager::PlayMusic("Happy");
    // Kept as handles, which turn false once the object is destroyed. The entry itself leaves
    // _musicFadingsOut when the fade ends.
    const auto oldTrack = manager->_musicFadingsOut.at(0).Source;
    const auto newTrack = manager->_music->Source;
    double elapsed = 0;
    for (const Case& c : cases) {
        // The elapsed time carries over from case to case, so only the missing frames are run: ten
        // to reach 0.5, ten more to reach 1. The small margin keeps rounding in the repeated 0.05
        // from adding an extra frame.
        for (; elapsed < c.at - 1e-9; elapsed += 0.05) frames(1, 0.05);
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(TrackVolume(newTrack), c.rising, 1e-4);
        EXPECT_NEAR(TrackVolume(oldTrack), c.falling, 1e-4) << "-1: the old track is gone";
    }
    EXPECT_TRUE(manager->_musicFadingsOut.empty());
    EXPECT_FALSE(manager->_music->FadingIn);
    EXPECT_TRUE(newTrack->loop && newTrack->ignoreListenerPause);
    EXPECT_EQ(newTrack->priority, 0);
    EXPECT_EQ(newTrack->object().name(), "Music: Happy");
}

TEST_F(SoundManagerTest, TheSameTrackAgainAndStoppingTheMusic) {
    start();
    SoundManager::PlayMusic(SoundsTitles::menuMusic);
    frames(50);
    const auto track = manager->_music->Source;
    SoundManager::PlayMusic(SoundsTitles::menuMusic);
    EXPECT_EQ(manager->_music->Source, track) << "the track keeps playing";
    EXPECT_TRUE(manager->_musicFadingsOut.empty());
    SoundManager::StopMusic();
    EXPECT_EQ(SoundManager::CurrentMusicName(), "");
    EXPECT_FALSE(manager->_music);
    ASSERT_EQ(manager->_musicFadingsOut.size(), 1u);
    // 101 frames of 0.02 s make 2.02 s, just past the 2 s fade.
    frames(101);
    EXPECT_FALSE(track) << "its object goes once faded out";
}

TEST_F(SoundManagerTest, StoredKeysReadAsThePlayerLeftThem) {
    // Each key seeded (or left absent), then read as a starting manager reads it.
    auto read = [this](const std::function<void(engine::PreferenceStore&)>& seed) {
        // Wipes the previous case, so that a key left unseeded is really absent.
        store->deleteAll();
        seed(*store);
        SoundManagerSettings settings;
        settings.ReadStored(*store);
        return settings;
    };
    // Only a stored 1 means muted; another non-zero number such as 2 does not.
    const std::pair<std::optional<int>, bool> mutes[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}};
    for (const auto& [stored, muted] : mutes) {
        // The init-capture makes an ordinary variable of the structured binding, which C++17 does
        // not let a lambda capture directly.
        const SoundManagerSettings settings = read([&, stored = stored](engine::PreferenceStore& s) {
            if (!stored) return;
            s.setInt("SM_MusicMute", *stored);
            s.setInt("SM_SoundMute", *stored);
        });
        EXPECT_EQ(settings._mutedMusic, muted) << stored.value_or(-100);
        EXPECT_EQ(settings._mutedSound, muted) << stored.value_or(-100);
    }
    // Values outside 0 to 1 go to the nearer end: -1 reads as 0 and 7 as 1. NaN reads as 1 like an
    // absent key; it needs its own case because comparisons with NaN are false and a plain range
    // check would let it through.
    const std::pair<std::optional<float>, float> volumes[] = {{std::nullopt, 1}, {-1, 0}, {0.5f, 0.5f}, {7, 1}, {std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const auto& [stored, volume] : volumes) {
        const SoundManagerSettings settings = read([&, stored = stored](engine::PreferenceStore& s) {
            if (!stored) return;
            s.setFloat("SM_MusicVolume", *stored);
            s.setFloat("SM_SoundVolume", *stored);
        });
        EXPECT_EQ(settings._volumeMusic, volume) << stored.value_or(-100);
        EXPECT_EQ(settings._volumeSound, volume) << stored.value_or(-100);
    }
}

TEST_F(SoundManagerTest, StartingWritesNothingAndEverySettingWritesAllFourKeys) {
    store->setFloat("SM_MusicVolume", 0.5f);
    start();
    EXPECT_FALSE(store->hasKey("SM_SoundVolume")) << "reading is not writing";
    EXPECT_FLOAT_EQ(manager->_settings.MusicAudioMixerGroup->volume, 0.5f);
    SoundManager::PlayMusic("Calm");
    EXPECT_FLOAT_EQ(manager->_music->TargetVolume, 0.5f);

    {
        // The inner scope ends the writer before the file is read. The mute is set between two
        // frames, so the second one has a change to save.
        const engine::StoreWriter writer(engine, *store);
        frames(1);
        SoundManager::SetSoundMuted(true);
        frames(1);
    }
    // A second store over the same file shows what reached the disk, not what the first one holds
    // in memory. Only the sound mute was changed, yet the other values are expected there too.
    engine::PreferenceStore disk(root / "prefs.json");
    disk.load();
    EXPECT_EQ(disk.getInt("SM_SoundMute"), 1) << "saved at the end of the frame";
    EXPECT_EQ(disk.getInt("SM_MusicMute"), 0);
    EXPECT_FLOAT_EQ(disk.getFloat("SM_MusicVolume"), 0.5f);
    EXPECT_FLOAT_EQ(disk.getFloat("SM_SoundVolume"), 1);

    SoundManager::SetMusicVolume(7);
    EXPECT_FLOAT_EQ(SoundManager::GetMusicVolume(), 1) << "kept in range";
    EXPECT_FALSE(manager->_music->FadingIn) << "a new volume ends the fade-in";
    // Just two frames, 0.04 s of a 2 s fade, have run since the track began. Full volume is
    // therefore possible only because the fade was cut short.
    EXPECT_FLOAT_EQ(TrackVolume(manager->_music->Source), 1);
}

TEST_F(SoundManagerTest, SceneSourcesFollowTheSoundGroup) {
    start();
    auto* line = engine.world().create("Line")->addComponent<engine::audio::AudioSource>();
    SoundManager::RouteToSoundGroup(*line);
    line->clip = audio->clip("SoundManager/Sounds/long");
    line->play();
    SoundManager::SetSoundVolume(0.4f);
    frames(1);
    EXPECT_FLOAT_EQ(line->effectiveVolume(), 0.4f);
    SoundManager::SetSoundMuted(true);
    // No frame runs after the mute, so it has to act on a playing source at once. The volume of
    // 0.4 survives it and is back after unmuting.
    EXPECT_FLOAT_EQ(line->effectiveVolume(), 0);
    SoundManager::SetMusicMuted(true);
    SoundManager::SetSoundMuted(false);
    EXPECT_FLOAT_EQ(line->effectiveVolume(), 0.4f) << "music keeps its own mute";
}

TEST_F(SoundManagerTest, OneSourceANameAndNoOverlap) {
    start();
    // "click" is in the preloaded list that SetUp writes, so it needs no loading time. Both calls
    // must return the one entry kept for that name.
    const SMSoundPtr first = SoundManager::PlaySound("click");
    const SMSoundPtr second = SoundManager::PlaySound("click");
    EXPECT_EQ(first, second);
    EXPECT_EQ(playsOf("click"), 1) << "a preloaded sound plays at once, and not twice";
    EXPECT_EQ(first->Source->object().name(), "Sound: click");
    EXPECT_EQ(first->Source->priority, 128);
    EXPECT_TRUE(manager->isSoundPlaying("click"));
    // 20 frames are 0.4 s, longer than the 0.3 s clip.
    frames(20);
    EXPECT_FALSE(manager->isSoundPlaying("click")) << "true exactly while it plays";
    // The entry was made by PlaySound, so asking for it as an interface sound reuses it and leaves
    // it pausable.
    SoundManager::PlaySoundUI("click");
    EXPECT_EQ(playsOf("click"), 2) << "played again from the start once it ended";
    EXPECT_TRUE(first->IsPausable()) << "an entry keeps the kind it was made with";
    EXPECT_EQ(manager->_sounds.size(), 1u);
}

TEST_F(SoundManagerTest, SoundsLoadOneAtATimeInTheOrderAsked) {
    start();
    for (const char* name : {"a", "b", "c"}) SoundManager::PlaySound(name);
    std::vector<std::string> holders;
    int mostHolding = 0;
    // The condition is evaluated before the first frame and after each one, so it sees the loading
    // slot pass from entry to entry.
    untilTrue([&] {
        int holding = 0;
        for (const SMSoundPtr& sound : manager->_sounds) {
            if (!sound->IsPossessedLoading) continue;
            ++holding;
            // Notes a name only when the holder changes. A load that takes many frames is listed
            // once, and a slot that went back to an earlier sound would show up as an extra name.
            if (holders.empty() || holders.back() != sound->Name) holders.push_back(sound->Name);
        }
        mostHolding = std::max(mostHolding, holding);
        return playsOf("c") > 0;
    });
    EXPECT_EQ(mostHolding, 1);
    const std::vector<std::string> order{"a", "b", "c"};
    EXPECT_EQ(holders, order);
    ASSERT_GE(audio->recentPlays().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(audio->recentPlays()[i].clip, order[i]);
    EXPECT_FALSE(manager->_loadingInProgress);
}

TEST_F(SoundManagerTest, AStopDuringALoadFreesTheSlotAndTheNextPlayLoadsAgain) {
    start();
    SoundManager::PlaySound("a");
    SoundManager::PlaySound("b");
    // "a" was asked for first and holds the loading slot while "b" waits behind it.
    ASSERT_TRUE(manager->_sounds[0]->IsPossessedLoading);
    SoundManager::StopAllPausableSounds(); // as an advertisement does
    EXPECT_FALSE(manager->_loadingInProgress);
    EXPECT_FALSE(manager->_sounds[0]->IsLoading);
    EXPECT_FALSE(manager->_sounds[1]->IsLoading);
    // Gives the reading thread time to deliver what it had begun. A result that arrives after the
    // stop must not start a sound.
    frames(10);
    EXPECT_EQ(playsOf("a") + playsOf("b"), 0);
    SoundManager::PlaySound("a");
    SoundManager::PlaySound("b");
    untilLoaded();
    // Exactly one play each: the abandoned request must not add a second one to the new request.
    EXPECT_EQ(playsOf("a"), 1);
    EXPECT_EQ(playsOf("b"), 1);
}

TEST_F(SoundManagerTest, AMissingClipIsSilentAndHoldsNothingUp) {
    start();
    // A name without a file still gives a valid entry, but one whose source has no clip. Its load
    // must also end, or "a" would wait for the slot for good.
    const SMSoundPtr missing = SoundManager::PlaySound("nothing");
    SoundManager::PlaySound("a");
    untilLoaded();
    EXPECT_TRUE(missing->IsValid);
    EXPECT_FALSE(missing->Source->clip);
    EXPECT_EQ(playsOf("a"), 1) << "the next sound got the slot";
    // A refused request returns an entry with IsValid false, not a null pointer, so the result can
    // be dereferenced directly.
    EXPECT_FALSE(SoundManager::PlaySound("")->IsValid);
    EXPECT_FALSE(SoundManager::PlaySound(SoundsTitles::getHit)->IsValid);
    EXPECT_FALSE(SoundManager::PlaySound(SoundsTitles::attack)->IsValid);
}

TEST_F(SoundManagerTest, UnloadingStopsWhatPlaysItAndTheNextPlayReloads) {
    start();
    // No frame runs before the next play, so the clip has to be loaded by the time this returns.
    SoundManager::LoadSound("long");
    const SMSoundPtr sound = SoundManager::PlaySound("long");
    ASSERT_TRUE(sound->Source->isPlaying()) << "a loaded sound plays at once";
    // Held separately so that the clip's load state can be read after the unload.
    const auto clip = sound->Source->clip;
    SoundManager::UnloadSound("long");
    EXPECT_FALSE(sound->Source->isPlaying());
    EXPECT_EQ(clip->loadState(), engine::audio::ClipLoadState::Unloaded);
    SoundManager::PlaySound("long");
    EXPECT_TRUE(sound->Source->isPlaying());
    EXPECT_EQ(playsOf("long"), 2);
    // "click" comes from the preloaded list, and such clips stay loaded even when unloading is
    // asked for.
    SoundManager::UnloadSound("click");
    EXPECT_EQ(audio->clip("SoundManager/Sounds/click")->loadState(), engine::audio::ClipLoadState::Loaded) << "marked to keep its data";
}

TEST_F(SoundManagerTest, AutoPauseFollowsTheTimeScale) {
    struct Case {
        double scale;
        bool paused;
    };
    start();
    // The cases sit on both sides of the limit: 0.09 pauses and 0.1 already counts as running. The
    // order switches the pause on and off twice.
    for (const Case c : {Case{0.09, true}, Case{0.1, false}, Case{0, true}, Case{1, false}}) {
        engine.clock().setTimeScale(c.scale);
        frames(1);
        EXPECT_EQ(audio->listenerPaused(), c.paused) << c.scale;
    }
    // The time scale is 1 at this point, so a Pause that had an effect would show.
    SoundManager::Pause();
    EXPECT_FALSE(audio->listenerPaused()) << "with AutoPause on, Pause is the time scale's";
}

TEST_F(SoundManagerTest, WithoutAutoPauseTheGameDecides) {
    // Replaces the file from SetUp before the manager reads it.
    writeSettings(R"({"AutoPause": false, "MusicFadeTime": 1, "SoundVolumeCorrection": 0.5})");
    start();
    engine.clock().setTimeScale(0);
    frames(1);
    EXPECT_FALSE(audio->listenerPaused());
    SoundManager::Pause();
    EXPECT_TRUE(audio->listenerPaused());
    SoundManager::UnPause();
    EXPECT_FALSE(audio->listenerPaused());
    // No volume is stored, so it is 1, and the correction makes the group 1 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(manager->_settings.SoundAudioMixerGroup->volume, 0.5f);
    EXPECT_FLOAT_EQ(manager->_settings.MusicFadeTime, 1);
}

TEST_F(SoundManagerTest, ClipObjectsStopAtSeventeenEntries) {
    struct Case {
        std::size_t entries;
        bool plays;
    };
    start();
    const auto clip = audio->clip("SoundManager/Sounds/a");
    for (const Case c : {Case{16, true}, Case{17, false}}) {
        while (manager->_sounds.size() < c.entries) SoundManager::PlaySound(std::to_string(manager->_sounds.size()));
        // With 16 entries the clip object is accepted; with 17 the call returns an invalid entry.
        EXPECT_EQ(SoundManager::PlaySoundPlaySound(clip)->IsValid, c.plays) << c.entries;
        // Drops what the accepted call added, so the next round fills up to exactly 17 with plain
        // names.
        manager->_sounds.resize(c.entries);
    }
}

TEST_F(SoundManagerTest, ADelayedSoundWaitsOnTheClockItBelongsTo) {
    start();
    engine.clock().setTimeScale(0);
    // The last argument says whether the sound is pausable. With the time scale at 0, the pausable
    // delay stands still and the other keeps counting.
    SoundManager::PlaySoundWithDelay("click", 0.1f, true);
    SoundManager::PlaySoundWithDelay("a", 0.1f, false);
    // Four frames are 0.08 s, short of the 0.1 s delay; the two that follow make 0.12 s. No entry
    // exists until a delay has run out, hence the single one afterwards.
    frames(4);
    EXPECT_EQ(playsOf("a") + playsOf("click"), 0);
    frames(2);
    EXPECT_EQ(manager->_sounds.size(), 1u) << "the interface sound was asked for after 0.1 s";
    untilLoaded();
    EXPECT_EQ(playsOf("a"), 1) << "an interface sound counts unscaled time";
    EXPECT_EQ(playsOf("click"), 0) << "a pausable one waits for the game";
}

TEST_F(SoundManagerTest, NothingHappensWithoutALiveManager) {
    EXPECT_FALSE(SoundManager::PlaySound("a")->IsValid) << "before it starts";
    start();
    EXPECT_TRUE(SoundManager::PlaySound("a")->IsValid);
    // The frame after this call carries the destruction out. From then on the static calls must do
    // nothing, down to leaving the store without a key.
    engine.world().destroy(&manager->object());
    frames(1);
    EXPECT_TRUE(SoundManager::applicationIsQuitting);
    EXPECT_FALSE(SoundManager::PlaySound("a")->IsValid);
    SoundManager::PlayMusic("Calm");
    SoundManager::SetSoundMuted(true);
    EXPECT_FALSE(store->hasKey("SM_SoundMute"));
}

TEST_F(SoundManagerTest, ASecondManagerGoesAndTheFirstStays) {
    SoundManager& first = start();
    engine.world().create("Copy")->addComponent<SoundManager>();
    frames(1);
    EXPECT_EQ(SoundManager::Instance(), &first);
    // The flag is static and shared by both managers, so the copy's removal must not be taken for
    // the end of the one that stays.
    EXPECT_FALSE(SoundManager::applicationIsQuitting);
}

TEST_F(SoundManagerTest, AMissingSettingsAssetWarnsAndKeepsTheDefaults) {
    // The preloaded list goes with the file, which is why no clips are expected below.
    std::filesystem::remove(root / "SoundManagerSettings.json");
    start();
    const auto lines = engine::Log::recent();
    // The message is compared as exact text, wording included.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) { return l.text == "SoundManagerSettings not founded resources. Using default settings"; }));
    EXPECT_TRUE(manager->_settings.AutoPause);
    EXPECT_FLOAT_EQ(manager->_settings.MusicFadeTime, 2);
    EXPECT_TRUE(manager->_preloadedClips.empty());
}

} // namespace
} // namespace game::testing
