#!/usr/bin/env bash
# A catch across starts: the first catch (harpoon_catch.script) hurts the fish by the
# speargun's damage, adds its experience, shows its weight, is reported once each way in
# order, and its fish is still in the pocket, at the same weight, after a restart. With the
# pocket full a kill is no catch at all: the refusal tip shows and the saved record is as it
# would be without the shot.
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
# The script's three dumps: at the lock, at the shot, after the catch.
jq -s '.[0]' "$data/out" > "$data/lock.json"
jq -s '.[1]' "$data/out" > "$data/shot.json"
jq -s '.[2]' "$data/out" > "$data/caught.json"
target=$(jq -r .harpoon.target "$data/lock.json")
kind=$(jq -r --arg id "$target" '.fish[] | select(.id == $id) | .kind' "$data/lock.json")
catalog() { jq "$1" "$(dirname "$bin")/content/Passports/$kind.json"; }
fish() { jq --arg id "$target" '.equipment.pocket.children[] | select(.id == $id)' "$data/caught.json"; }
health=$(jq --arg id "$target" '.fish[] | select(.id == $id) | .health' "$data/lock.json")
damage=$(jq '.equipment.pocket.children[] | select(.kind == 28) | .eqSer.damage' "$data/lock.json")
weight=$(fish | jq .eqSer.fishWeight)
check "the locked fish is a kind of the lake" test -n "$kind"
check "the shot takes the speargun's damage off the fish" test "$(fish | jq .eqSer.healthAmount)" -eq $((health - damage))
check "its experience is added" \
  test "$(jq .record.Experience "$data/caught.json")" -eq $(($(jq .record.Experience "$data/lock.json") + $(catalog .experience)))
check "the popup names the fish and shows its weight" \
  is caught.json "[.ui.texts[] | select(.path | test(\"Congratulation\")) | .text] == [\"$kind\", \"$(printf '%.2f lb.' "$weight")\"]"
check "the shot sounds: the line and the release" is shot.json '[.sounds[].clip] | index("Line") != null and index("DM-CGS-49") != null'
events() { jq -c 'select(.name | test("^(START_FOLLOW|PLAYER_SHOOT|post_score|FISHES_KILLED)$")) | [.name, (.params | map(.value))]' "$data/analytics.jsonl"; }
check "lock, shot, post-score then the catch count, each once" \
  test "$(events | tr '\n' ' ')" = "[\"START_FOLLOW\",[0]] [\"PLAYER_SHOOT\",[1]] [\"post_score\",[\"$kind\",0,$(catalog .goldPrice)]] [\"FISHES_KILLED\",[1]] "
check "the caught fish is saved with its weight" \
  test "$(saved | jq --arg id "$target" '.objects[] | select(.eqSer.id == $id) | .eqSer.fishWeight')" = "$weight"

script restart.script 'frames 20\ndump '"$data"'/restart.json\n'
check "restart" run "$data/restart.script"
check "the fish is still in the pocket at the same weight" \
  is restart.json "[.equipment.pocket.children[] | select(.id == \"$target\") | .eqSer.fishWeight] == [$weight]"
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
