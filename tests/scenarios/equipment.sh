#!/usr/bin/env bash
# The diver's equipment across starts: a new player's diver and pocket, the same tree after a
# restart, a new pocket for a saved diver without one, a hand-damaged entry that costs only
# itself while the record before the repair is kept, and two fins saved as worn of which the
# diver wears one.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
run() { # dump file [seed]; the run must end with exit 0
  printf 'frames 10\ndump %s\n' "$data/$1" > "$data/script"
  "$bin" --headless --data-dir "$data" --dt 0.02 --seed "${2:-1}" --lang en --script "$data/script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
seed() { # saved tree JSON: a returning player's record holding it
  jq -n --arg tree "$1" '{strings: {PLAYER_DATA: ({Gold: 50, isNotFirstStart: true, RenewPassStruct: true, PlayersData: $tree} | tojson)}}' \
    > "$data/prefs.json"
}
tree() { jq -c '.equipment.person | [.. | objects | select(has("kind")) | {id, kind, parent}]' "$data/$1"; }

check "new player" run first.json
check "the diver is kind 7 with a 36-character id" is first.json '.equipment.person | .kind == 7 and (.id | length) == 36'
check "the diver holds exactly one pocket" is first.json '.equipment.person.children | length == 1 and .[0].kind == 8'
check "the pocket hangs in the diver" is first.json '.equipment.person as $p | $p.children[0].parent == $p.id and ($p.children[0].id | length) == 36'
check "the renewal is done" is first.json '.record.RenewPassStruct == true'
check "the tree is saved with the record" is first.json '(.prefs.strings.PLAYER_DATA | fromjson | .PlayersData | fromjson | .objects | map(.id)) == [.equipment.person.id, .equipment.pocket.id, .equipment.pocket.children[0].id, .equipment.pocket.children[1].id]'
check "the starting kit: Speargun1 worn and a Cobia" is first.json '[.equipment.pocket.children[] | [.kind, .state]] == [[28, 1], [16, 0]]'

# Another seed, so ids drawn afresh would differ.
check "restart" run second.json 2
check "a restart rebuilds the same tree with the same ids" test "$(tree first.json)" = "$(tree second.json)"

rm -f "$data/prefs.json"
seed '{"objects":[{"equipmentType":7,"id":"d1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"d1","amount":1}}]}'
check "a saved diver without a pocket" run nopocket.json
check "the saved diver keeps its id" is nopocket.json '.equipment.person.id == "d1"'
check "it gets a new pocket" is nopocket.json '.equipment.person.children | length == 1 and .[0].kind == 8 and .[0].parent == "d1" and (.[0].id | length) == 36'

rm -f "$data/prefs.json"
seed '{"objects":[{"equipmentType":7,"id":"d1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"d1"}},
{"equipmentType":8,"id":"k1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"k1","parentStr":"d1","capacity":100}},
{"equipmentType":28,"id":"s1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"s1","parentStr":"k1","healthAmount":"broken"}},
{"equipmentType":16,"id":"f1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"f1","parentStr":"k1","fishWeight":2.5}}]}'
original=$(jq -r '.strings.PLAYER_DATA' "$data/prefs.json")
check "a hand-damaged entry" run damaged.json
check "only the damaged entry is lost" is damaged.json '.equipment.pocket.children[0] | {id, kind} == {"id": "f1", "kind": 16}'
check "a new starting kit replaces the lost speargun" is damaged.json '[.equipment.pocket.children[1:][] | .kind] == [28, 16] and .equipment.pocket.children[1].id != "s1"'
check "the fish keeps its state" is damaged.json '.equipment.pocket.children[0].eqSer.fishWeight == 2.5'
check "the dropped entry is logged" grep -q "saved item 2 is unreadable" "$data/err"
check "the record before the repair is kept" test "$(jq -r '.prefs.strings.PLAYER_DATA_prev' "$data/damaged.json")" = "$original"
check "the repaired tree is written" is damaged.json '.prefs.strings.PLAYER_DATA | fromjson | .PlayersData | fromjson | .objects | map(.id) | .[:3] == ["d1", "k1", "f1"] and length == 5'
rm -f "$data/prefs.json"
seed '{"objects":[{"equipmentType":7,"id":"d1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"d1"}},
{"equipmentType":8,"id":"k1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"k1","parentStr":"d1","capacity":100}},
{"equipmentType":28,"id":"s1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"s1","parentStr":"k1","state":1}},
{"equipmentType":2,"id":"n1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"n1","parentStr":"k1","state":1}},
{"equipmentType":2,"id":"n2","scene":0,"isPlayerOwn":true,"eqSer":{"id":"n2","parentStr":"k1","state":1}}]}'
fins=$(jq '.playerSpeed' "$(dirname "$bin")/content/Passports/Fins1.json")
check "two fins saved as worn" run fins.json
check "exactly one pair is worn" is fins.json '[.equipment.pocket.children[] | select(.kind == 2 and .state == 1)] | length == 1'
check "the speed adds that pair's only" is fins.json ".params.playerSpeed == 40 + $fins and $fins > 0"
finish
