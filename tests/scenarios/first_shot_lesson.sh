#!/usr/bin/env bash
# A new player's first lock on a fish is the first-shot lesson: the record remembers it at
# once (saved), a tip says to shoot, everything but the fire button darkens and a hand points
# at it, and the HUD's task line, top panel, oxygen bar and rise and sink buttons wait. The
# shot ends the lesson and brings the HUD back; a later lock, in this run or the next, shows
# nothing.
set -u
bin=$1
here=$(dirname "$0")
source "$here/checks.sh"
data=$scratch
run() { # script text; the run must end with exit 0
  printf '%b' "$1" > "$data/run.script"
  "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$data/run.script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1.json" >/dev/null; } # dump, jq test
hud='[.ui.buttons[].name | select(. == "Rise" or . == "Sink")] == ["Rise", "Sink"] and
     any(.ui.texts[]; .path | endswith("GamePlay/Content/Oxygen/Oxygen Text"))'
hidden='all(.ui.buttons[]; .name != "Rise" and .name != "Sink") and all(.ui.texts[]; .path | contains("GamePlay/Content/Oxygen") | not) and
        (.ui.texts | map(.path) | map(select(contains("Task Line") or contains("Top Panel"))) == [])'
off='.help == {"lesson": false, "mask": false, "hand": false}'

lock='debug fish-ahead 60\nframes 2\nexpect /harpoon/state == 1\n'
check "the first lock and the shot" run "wait 1.2\ndebug swim 0 40 6\nframes 5\ndump $data/dived.json\n${lock}dump $data/lock.json\n\
wait 1\ndump $data/held.json\nkey fire\nframes 1\ndump $data/shot.json\nwait 4\ndebug fish-ahead 60 1\nframes 2\n\
expect /harpoon/state == 1\ndump $data/again.json\n"
check "before the lock: no lesson, the HUD waits for it" is dived "$off and .record.isNotFirstStart == false and $hidden"
check "the lock starts the lesson" is lock '.help == {"lesson": true, "mask": true, "hand": true}'
check "and the record remembers it at once" is lock '.record.isNotFirstStart == true and (.prefs.strings.PLAYER_DATA | fromjson | .isNotFirstStart)'
check "the tip says to shoot" is lock 'any(.ui.texts[]; .path | endswith("Middle Tip Panel/Message")) and any(.ui.texts[]; .text == "Shoot the fish")'
check "the hand and the hint arrow show" is lock 'any(.ui.texts[]; .path | endswith("HelpScreen/Help Hand/Sign")) and any(.ui.texts[]; .path | endswith("Hint Arrow/Sign"))'
check "the fire button stays pressable, the HUD stays hidden" is lock "any(.ui.buttons[]; .name == \"Fire\") and $hidden"
check "the lesson waits for the shot" is held '.help.lesson and .help.mask and .help.hand'
check "the shot ends it" is shot "$off and .harpoon.state == 3"
check "and brings the HUD back" is shot "$hud"
check "a later lock shows nothing" is again "$off and $hud"

check "the next start" run "wait 1.2\ndebug swim 0 40 6\nframes 5\n${lock}dump $data/next.json\n"
check "shows no lesson and the whole HUD" is next "$off and $hud and .record.isNotFirstStart == true"
finish
