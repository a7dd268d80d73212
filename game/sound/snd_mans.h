#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// Sounds for animation events: a shot and a drop, each from its own source.
class snd_mans final : public engine::Component {
public:
    engine::Handle<engine::audio::AudioSource> shoot1, shoot2, snd_drop1, snd_drop2;
    float tm = 0;

    void Play_shoot();
    void Play_drop();
};

} // namespace game
