#!/usr/bin/env bash
# The rivals of a lake: three divers of different kinds seated on seats 0 to 2, idle until
# 6.3 s after they were made and hunting by 8 s, each after a fish of its own;
# the player's lock leaves a rival's fish alone; a rival's catch outside a tournament
# changes no standings; the diver keeps his own seat on the boat throughout.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
run() { # name, script text; a fresh data folder; the run must end with exit 0
  rm -rf "$data/$1" && mkdir -p "$data/$1"
  printf '%b' "$2" > "$data/$1/script"
  "$bin" --headless --data-dir "$data/$1" --dt 0.02 --seed 5 --lang en --script "$data/$1/script" >"$data/$1/out" 2>"$data/$1/err" ||
    { echo "run failed:"; cat "$data/$1/out" "$data/$1/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test

# The rivals are made with the level start, once its equipment is in (frame 7 here).
check "a lake with its rivals" run lake "frames 7\ndump $data/made.json\nwait 6.25\ndump $data/still.json\nwait 1.8\ndump $data/hunting.json\nwait 40\ndump $data/later.json\n"
check "three rivals, made with the level start" is made.json '(.rivals | length) == 3 and .preloader.levelStartups == 1'
check "of three different rival kinds" is made.json '[.rivals[].kind] | unique | length == 3 and all(.[]; startswith("NPCdiver"))'
check "on seats 0, 1 and 2" is made.json '[.rivals[].seat] == [0, 1, 2]'
check "named after their kind" is made.json 'all(.rivals[]; .name != .kind and .name != "")'
check "each with a range of 100" is made.json 'all(.rivals[]; .harpoon.range == 100 and .harpoon.state == 0)'
check "none hunting before 6.3 s" is still.json 'all(.rivals[]; .status == "Idle" and .target == null)'
check "all hunting by 8 s" is hunting.json 'all(.rivals[]; .status == "GotoTarget" and .target != null)'
check "no two after one fish" is hunting.json '[.rivals[].target] | unique | length == 3'
check "each after a living fish of the lake" is hunting.json '[.fish[].id] as $ids | all(.rivals[]; .target as $t | $ids | index($t) != null)'
check "under water, down to the lake floor and not through it" is hunting.json 'all(.rivals[]; .position[1] < 48 and .position[1] > 35)'
# The boat bobs, so the seat rises and falls a little; across the water it stays put.
check "the diver stays on his seat" is hunting.json '.player.position as $p | $p[0] == -0.252542 and $p[2] == -1.7171845 and ($p[1] - 51 | fabs) < 0.3 and .player.onBoat'
check "the rivals catch fish" is later.json '[.rivals[].fish | length] | add > 0'
check "a rival's catch is weighed in [0.7, 3]" is later.json 'all(.rivals[].fish[]; .weight >= 0.7 and .weight <= 3)'
check "outside a tournament the standings stay empty" is later.json '.tournament.standings == [] and .tournament.mode == false'
check "a rival's catch is not the player's" is later.json '.record.FishesKilled == 0 and .record.Experience == 1'

# The fish the first rival hunts, placed in the player's crosshair, is not locked.
index=$(jq '.rivals[0].target as $t | [.fish[].id] | index($t)' "$data/hunting.json")
check "a rival's fish in the crosshair" run lock "frames 2\nwait 8\ndebug swim 0 40 6\nframes 5\ndebug fish-ahead 60 $index\nframes 3\ndump $data/lock.json\n"
check "is left alone by the player's lock" is lock.json '.harpoon.state == 0 and .harpoon.target == null'
finish
