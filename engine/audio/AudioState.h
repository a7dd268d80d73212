#pragma once

namespace engine {
class Automation;
}

namespace engine::audio {

class AudioSystem;

// The `sounds` member of the state JSON: recent plays with clip, source, volume and time.
void addAudioState(Automation& automation, const AudioSystem& audio);

} // namespace engine::audio
