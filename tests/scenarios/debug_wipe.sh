#!/usr/bin/env bash
# The developer tools' wipe: five quick taps change nothing, the sixth within two seconds of
# the first deletes every saved entry, writes the empty store and quits; nothing the game
# saves on its way out brings the old progress back, and the next start is a new player's.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
run() { # script text; the run must end with exit 0
  printf '%b' "$1" > "$data/script"
  "$bin" --verbose --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$data/script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
prefs_of() { jq -S '.prefs' "$1"; }

taps='debug ResetData\ndebug ResetData\ndebug ResetData\ndebug ResetData\ndebug ResetData\n'
# A player with progress, counters and settings: a dive, gold and a louder music setting.
check "a played run" run "frames 20\ntap 960 540\nwait 3.2\ndebug gold 100\nframes 2\ndump $data/before.json\n${taps}frames 2\nexpect /debug/count == 5\ndump $data/after-five.json\n"
check "the store holds progress" test "$(jq '.strings | length' "$data/prefs.json")" -gt 0
# The tools are reached from scripts in every build; the panel only in a build with them.
check "this build has no developer panel" jq -e '.debug.panel == false and ([.ui.buttons[].path | select(startswith("Debug Panel"))] | length == 0)' "$data/before.json"
check "five taps leave every entry as it was" test "$(prefs_of "$data/before.json")" = "$(prefs_of "$data/after-five.json")"

# Five taps, then the sixth in the same two seconds; the lines after its frame would fail the
# run, so an exit 0 says the game quit there.
check "the sixth tap quits" run "frames 20\ndebug gold 100\nframes 2\n${taps}wait 1\ndebug ResetData\nframes 1\nexpect /record/Gold == -1\n"
check "the store file is empty" test "$(jq -c -S . "$data/prefs.json")" = '{"floats":{},"ints":{},"strings":{}}'
check "the wipe is logged" grep -q "debug: every saved entry deleted; quitting" "$data/err"

check "the next start" run "frames 20\nexpect /record/isNotFirstStart == false\nexpect /record/Gold == 5\nexpect /record/Experience == 1\n"

# Slow tapping never wipes: five, a pause of three seconds, one more.
check "a late sixth tap does not wipe" run "frames 20\ndebug gold 100\nframes 2\n${taps}wait 3\ndebug ResetData\nexpect /debug/count == 6\nexpect /record/Gold == 105\n"
check "the late tap left the store" test "$(jq -r '.strings.PLAYER_DATA | fromjson | .Gold' "$data/prefs.json")" -eq 105
finish
