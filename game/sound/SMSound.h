#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace game {

// One sound the manager has played: its name, its reused source and how its clip loads.
struct SMSound {
    std::string Name;
    engine::Handle<engine::audio::AudioSource> Source;
    bool IsLoading = false;
    engine::RoutineHandle loadingRoutine;
    bool IsPossessedLoading = false; // holds the manager's single loading slot
    // A load ran to its end, with or without a clip; a stopped load does not count, so the
    // next play loads again.
    bool HasLoaded = false;
    float SelfVolume = 1;
    bool IsAttachedToTransform = false;
    engine::Handle<engine::Object> Attach;
    bool IsValid = false;

    bool IsPausable() const { return Source && !Source->ignoreListenerPause; }
};

// Entries are shared: a caller may keep the one it got and adjust it (SelfVolume, Attach).
using SMSoundPtr = std::shared_ptr<SMSound>;

// The current music track, fading in to its target.
struct SMMusic {
    engine::Handle<engine::audio::AudioSource> Source;
    double Timer = 0; // seconds; double, so that frame times add up to the fade's end
    double FadingTime = 0;
    float TargetVolume = 1;
    bool FadingIn = false;
};

// A replaced track on its way out; its object goes once the fade ends.
struct SMMusicFadingOut {
    engine::Handle<engine::audio::AudioSource> Source;
    double Timer = 0;
    double FadingTime = 0;
    float StartVolume = 0;
};

// A clip kept loaded so that its sound plays at once.
struct PreloadedClip {
    engine::audio::AudioClipPtr clip;
    int level = 1;
};

} // namespace game
