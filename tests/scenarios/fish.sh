#!/usr/bin/env bash
# The lake's fish as a player meets them: a new player's lake holds exactly five of each
# kind open to him, three more of each beginner kind and two sharks, all in the water and
# biting for 26; a returning player in lake 2 meets fish biting for 38; a fish the diver swims
# up to notices him and swims off at two and a half times its walking speed.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
passports="$(dirname "$bin")/content/Passports"
run() { # name, script text [, prefs JSON]; a fresh data folder; the run must end with exit 0
  rm -rf "$data/$1" && mkdir -p "$data/$1"
  [ -n "${3:-}" ] && printf '%s' "$3" > "$data/$1/prefs.json"
  printf '%b' "$2" > "$data/$1/script"
  "$bin" --headless --data-dir "$data/$1" --dt 0.02 --seed 7 --lang en --script "$data/$1/script" >"$data/$1/out" 2>"$data/$1/err" ||
    { echo "run failed:"; cat "$data/$1/out" "$data/$1/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
walk() { jq '.fishSpeed * 0.3' "$passports/$1.json"; } # a kind's walking speed
near() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a - b < 1e-5 && b - a < 1e-5) }'; } # two numbers, equal as floats

# Just after the level start, before any fish has swum far.
start='frames 10\nexpect /preloader/levelStartups == 1\ndump %s\n'
check "new player" run new "$(printf "$start" "$data/new.json")"
# Location 0 opens Carp and Cobia at level 0: 5 x 2 + 3 x 2 + 2 sharks.
check "exactly 18 fish" is new.json '.fish | length == 18'
check "8 carp, 8 cobia, 2 sharks and nothing else" is new.json \
  '[.fish[].kind] | (map(select(. == "Carp")) | length) == 8 and (map(select(. == "Cobia")) | length) == 8 and (map(select(. == "Shark")) | length) == 2 and length == 18'
check "only the sharks hunt" is new.json 'all(.fish[]; .predator == (.kind == "Shark"))'
check "none spawned above 47" is new.json 'all(.fish[]; .position[1] <= 47)'
check "each bites for 26" is new.json 'all(.fish[]; .damage == 26)'
check "each has its own item at full health" is new.json 'all(.fish[]; (.id | length) == 36 and .health == .maxHealth and .health > 0)'

check "returning player in lake 2" run lake2 "$(printf "$start" "$data/lake2.json")" \
  '{"strings":{"PLAYER_DATA":"{\"isNotFirstStart\":true,\"Lake\":2}"}}'
# The red rockfish of lake 2 opens at level 2: only the amur (5 + 3) and the sharks swim.
check "lake 2 holds 8 amur and 2 sharks" is lake2.json '[.fish[].kind] | length == 10 and (map(select(. == "Amur")) | length) == 8 and unique == ["Amur", "Shark"]'
check "each bites for 38 there" is lake2.json 'all(.fish[]; .damage == 38)'

# Pick a calm carp, put the swimming diver 70 behind it along his own heading (he faces it,
# so its facing test cannot fire, and 70 is past its near range of 40), then swim past it.
# He passes 12 to its side: straight at it the speargun would lock on and hold him still.
approach() {
  jq -r '(.player.rotation[1] * 3.14159265 / 180) as $yaw
    | [.fish[] | select(.kind == "Carp" and .alert == false and .state == "moveToTarget")][0]
    | "\(.id) \(.position[0] - 70 * ($yaw | sin) + 12 * ($yaw | cos)) \(.position[1]) \(.position[2] - 70 * ($yaw | cos) - 12 * ($yaw | sin))"' "$data/$1"
}
check "a calm carp before the dive" run calm "$(printf 'frames 60\nwait 1.2\ndump %s\n' "$data/calm.json")"
read -r id x y z < <(approach calm.json)
check "found a calm carp" test -n "$id"
check "swim at it" run swim "$(printf 'frames 60\nwait 1.2\ndebug swim %s %s %s\nframes 1\ndump %s\nstick 0 1\nwait 1.5\ndump %s\n' \
  "$x" "$y" "$z" "$data/before.json" "$data/after.json")"
fish() { jq --arg id "$id" '.fish[] | select(.id == $id)' "$data/$1"; }
far() { jq --arg id "$id" '.player.position as $p | .fish[] | select(.id == $id) | .position as $f
  | ([range(3)] | map(($p[.] - $f[.]) * ($p[.] - $f[.])) | add | sqrt)' "$data/$1"; }
check "at 70 the carp is calm" is before.json "(.fish[] | select(.id == \"$id\") | .alert) == false"
check "at 70 the carp walks" near "$(fish before.json | jq '.speed')" "$(walk Carp)"
check "the diver came within 40" awk -v d="$(far after.json)" 'BEGIN { exit !(d < 40) }'
check "the carp noticed him" is after.json "(.fish[] | select(.id == \"$id\") | .alert) == true"
check "and swims at 2.5 times its walk" near "$(fish after.json | jq '.speed')" "$(walk Carp | awk '{ print $1 * 2.5 }')"
finish
