#!/usr/bin/env bash
# The sound manager from outside: a fresh start keeps the defaults and writes no sound keys;
# the level's track fades in over two seconds and a new track cross-fades with it; the
# settings' sound switch mutes the effects, not the music, and is kept; stored settings read
# as the player left them, in range; effects never overlap themselves, an interrupted load
# plays on the next ask, and closing the loading popup clicks.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
run() { # data folder, script text; the run must end with exit 0
  printf '%b' "$2" > "$data/script"
  "$bin" --headless --data-dir "$data/$1" --dt 0.02 --seed 3 --lang en --script "$data/script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
near() { echo "((($1) - $2) | fabs < 0.001)"; } # jq: two numbers within a thousandth
tracks='IN("Ave_Marimba", "bbc_rockpool", "Chee_Zee_Jungle", "Drums_of_the_Deep", "New_Composition_2")'

# A dump every frame over the level start, to catch the frame the track begins.
frames=''
for i in $(seq -w 0 39); do frames="${frames}dump $data/f$i.json\nframes 1\n"; done
check "start run" run fresh "${frames}"
first=$(for f in "$data"/f*.json; do jq -e '.soundManager.music != null' "$f" >/dev/null && { echo "$f"; break; }; done)
check "a fresh start has the default settings" is f39.json '.soundManager | .musicVolume == 1 and .soundVolume == 1 and (.musicMuted | not) and (.soundMuted | not)'
check "and stores no sound keys" is f39.json '[.prefs[] | keys[] | select(startswith("SM_"))] | length == 0'
check "the level starts an underwater track" test -n "$first"
first=$(basename "$first" .json); first=${first#f}; first=$((10#$first))
check "on its own source, from silence" is "f$(printf %02d "$first").json" ".soundManager.music | (.clip | $tracks) and .source == \"Music: \" + .clip and .volume == 0 and .fadingIn"

# Again, now knowing the frame: half way after a second, full after two, then a new track.
head="frames $first\n"
check "fade run" run fade "${head}frames 50\ndump $data/one.json\nframes 50\ndump $data/two.json\ndebug music menuMusic\ndump $data/switch.json\nframes 50\ndump $data/mid.json\nframes 50\ndump $data/done.json\ndebug music menuMusic\ndump $data/again.json\n"
check "half way at one second" is one.json "$(near .soundManager.music.volume 0.5)"
check "full at two seconds" is two.json "$(near .soundManager.music.volume 1) and (.soundManager.music.fadingIn | not)"
check "the menu track rises while the old one falls" is mid.json "(.soundManager.music | .clip == \"Happy\" and ($(near .volume 0.5))) and (.soundManager.fadingOut | length == 1 and (.[0].clip | $tracks) and ($(near '.[0].volume' 0.5)))"
check "the old track starts from where it was" is switch.json ".soundManager.fadingOut[0].volume == 1 and .soundManager.music.volume == 0"
check "the old source is gone after two seconds" is done.json ".soundManager.fadingOut == [] and $(near .soundManager.music.volume 1)"
check "asking for the same track starts nothing" is again.json '.soundManager.music.clip == "Happy" and ([.sounds[] | select(.clip == "Happy")] | length == 1) and (.soundManager.fadingOut == [])'

# The settings' sound switch.
settings='wait 1.2\nclick Menu Button\nwait 0.2\nclick Side Menu Settings\n'
check "switch run" run switch "${settings}click Sound Switch\ndebug play money\nframes 1\ndump $data/off.json\nwait 1\nclick Sound Switch\ndebug play money\nframes 1\ndump $data/on.json\n"
check "the switch turns the effects off in the record" is off.json '.record.SFX == false and .prefs.ints.SM_SoundMute == 1 and .soundManager.soundMuted'
check "and all four keys are stored" is off.json '.prefs.floats.SM_MusicVolume == 1 and .prefs.floats.SM_SoundVolume == 1 and .prefs.ints.SM_MusicMute == 0'
check "effects play muted, the music does not" is off.json '([.sounds[] | select(.clip == "money")][-1].mute) and ([.sounds[] | select(.source | startswith("Music: "))] | all(.mute | not))'
check "a second click restores them" is on.json '.record.SFX == true and .prefs.ints.SM_SoundMute == 0 and ([.sounds[] | select(.clip == "money")] | length == 2 and (.[-1].mute | not))'

seed() { # data folder, prefs JSON
  mkdir -p "$data/$1" && printf '%s' "$2" > "$data/$1/prefs.json"
}
seed seeded '{"ints": {"SM_SoundMute": 1, "SM_MusicMute": 2}, "floats": {"SM_MusicVolume": 0.5, "SM_SoundVolume": 7}, "strings": {}}'
check "seeded run" run seeded 'wait 3\ndebug play money\nframes 1\ndump '"$data"'/seeded.json\n'
check "a restart plays effects again, as the record's switch is on" is seeded.json '.record.SFX and (.soundManager.soundMuted | not) and .prefs.ints.SM_SoundMute == 0 and ([.sounds[] | select(.clip == "money")][-1].mute | not)'
check "a stored 2 is not muted" is seeded.json '.soundManager.musicMuted | not'
check "a music volume of 0.5 is the track's target" is seeded.json '.soundManager.musicVolume == 0.5 and .soundManager.music.target == 0.5'
check "a sound volume of 7 reads as 1" is seeded.json '.soundManager.soundVolume == 1'

# Effects, loads and the loading popup.
check "effects run" run effects 'wait 1.2\ndebug play money\ndebug play money\nframes 1\ndump '"$data"'/money.json\ndebug play getSpinWin\ndebug stop-sounds\nframes 5\ndump '"$data"'/stopped.json\ndebug play getSpinWin\nwait 3\ndump '"$data"'/spinwin.json\ndebug popup LoadingPopup Wait\nwait 0.5\nclick Loading Popup Close\nframes 1\ndump '"$data"'/closed.json\n'
check "money twice in a frame plays once" is money.json '[.sounds[] | select(.clip == "money")] | length == 1'
check "a load stopped by the advertisements plays nothing" is stopped.json '([.sounds[] | select(.clip == "chime_bell_positive_ring_03")] | length == 0) and (.soundManager.loadingInProgress | not)'
check "and plays on the next ask" is spinwin.json '[.sounds[] | select(.clip == "chime_bell_positive_ring_03")] | length == 1'
check "closing the loading popup clicks" is closed.json '[.sounds[] | select(.clip == "DM-CGS-19" and .source == "Sound: DM-CGS-19")] | length == 1'
finish
