#!/usr/bin/env bash
# A catch across starts: the first catch is reported once each way and its fish is still in
# the pocket, at the same weight, after a restart; with the pocket full a kill is no catch
# at all: the refusal tip shows and the saved record is as it would be without the shot.
set -u
bin=$1
here=$(dirname "$0")
source "$here/checks.sh"
data=$scratch
run() { # script file; the run must end with exit 0
  "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$1" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
script() { printf '%b' "$2" > "$data/$1"; }
count() { grep -c "\"name\":\"$1\"" "$data/analytics.jsonl"; }
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
saved() { jq -r '.strings.PLAYER_DATA | fromjson | .PlayersData | fromjson' "$data/prefs.json"; }

check "the first catch" run "$here/harpoon_catch.script"
check "one START_FOLLOW for two locks" test "$(count START_FOLLOW)" -eq 1
check "one PLAYER_SHOOT" test "$(count PLAYER_SHOOT)" -eq 1
check "one FISHES_KILLED, after the post-score" \
  test "$(jq -r .name "$data/analytics.jsonl" | grep -A1 post_score | tail -1)" = FISHES_KILLED
weight=$(saved | jq '.objects[] | select(.equipmentType == 15) | .eqSer.fishWeight')
check "the caught carp is saved with its weight" jq -n -e "$weight >= 0.7 and $weight <= 3" >/dev/null

script restart.script 'frames 20\ndump '"$data"'/restart.json\n'
check "restart" run "$data/restart.script"
check "the carp is still in the pocket at the same weight" \
  is restart.json "[.equipment.pocket.children[] | select(.kind == 15) | .eqSer.fishWeight] == [$weight]"
check "the catch count is kept" is restart.json '.record.FishesKilled == 1'

# A pocket of room 2 holding the worn speargun and a cobia.
full='{"objects":[{"equipmentType":7,"id":"d1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"d1"}},
{"equipmentType":8,"id":"k1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"k1","parentStr":"d1","capacity":2}},
{"equipmentType":28,"id":"s1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"s1","parentStr":"k1","healthAmount":1050,"damage":25,"maxHealth":1050,"state":1}},
{"equipmentType":16,"id":"f1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"f1","parentStr":"k1","fishWeight":2.5}}]}'
seed() {
  rm -f "$data"/prefs.json "$data"/analytics.jsonl
  jq -n --arg tree "$full" '{strings: {PLAYER_DATA: ({Gold: 50, Experience: 7, isNotFirstStart: true, RenewPassStruct: true, PlayersData: $tree} | tojson)}}' \
    > "$data/prefs.json"
}
aim='wait 1.2\ndebug swim 0 40 6\nframes 5\ndebug fish-ahead 74\nframes 2\nexpect /harpoon/state == 1\n'
seed
script aimed.script "${aim}frames 30\ndump $data/aimed.json\n"
check "aimed without a shot" run "$data/aimed.script"
saved > "$data/unshot.json"
seed
script shot.script "${aim}key fire\nwait 0.6\nexpect /harpoon/state == 5\ndump $data/full.json\n"
check "a kill with the pocket full" run "$data/shot.script"
check "the refusal tip shows" is full.json '.ui.texts | map(.text) | index("Not enough space") != null'
check "no catch popup" is full.json '[.ui.texts[] | select(.path | contains("Congratulation"))] == []'
check "the pocket is as it was" is full.json '[.equipment.pocket.children[] | .id] == ["s1", "f1"]'
check "the fish stays in the water" is full.json '.fish | map(select(.state != "none")) | length >= 1'
check "no experience and no catch counted" \
  test "$(jq -c '.record | [.Experience, .FishesKilled]' "$data/full.json")" = "$(jq -c '.record | [.Experience, 0]' "$data/aimed.json")"
check "no catch events" test "$(count post_score)$(count FISHES_KILLED)" = "00"
check "the saved record is the one without the shot" cmp -s <(saved) "$data/unshot.json"
finish
