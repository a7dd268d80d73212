#!/usr/bin/env bash
# The tournament's clock stands still behind an advertisement: a diver who drowns during the
# round and revives after a 5 s rewarded advertisement (--ads ready) gets those 5 s back, and
# the standings keep their four divers after the rivals are made anew.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
printf '%s' '{"strings":{"PLAYER_DATA":"{\"isNotFirstStart\":true}"}}' > "$data/prefs.json"
printf 'wait 1.5\nclick Menu Button\nwait 0.3\nclick Side Menu Tournament\nwait 6.05\nclick startBtn\nwait 25\ndebug swim 0 40 6\nframes 5\ndebug air 0\nwait 3\ndump %s/drowned.json\nclick Revive\nwait 8\ndump %s/revived.json\nquit\n' "$data" "$data" > "$data/script"
check "the round runs" "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --ads ready --lang en --script "$data/script"
check "drowned during the round" is drowned.json '.player.dead and .tournament.mode'
check "revived" is revived.json '.player.dead == false and .tournament.mode'
# 8 s of game time after the revive press, 5 s more of wall clock behind the advertisement.
drowned_left=$(jq '.tournament.secondsLeft' "$data/drowned.json")
check "the advertisement's 5 s are given back" is revived.json ".tournament.secondsLeft - ($drowned_left - 8) | fabs < 0.2"
check "the advertisement took 5 s of wall clock" jq -e --slurpfile d "$data/drowned.json" '(.wallTime - $d[0].wallTime) - 8 | (. > 4.8 and . < 5.3)' "$data/revived.json" >/dev/null
check "four divers in the standings after the rivals are made anew" is revived.json '(.tournament.standings | length) == 4'
finish
