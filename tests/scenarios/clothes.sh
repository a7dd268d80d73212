#!/usr/bin/env bash
# The worn clothes on the diver: a returning player's wetsuit, fins and mask show on both
# figures; taking the fins off leaves none shown (only the wetsuits have a default, the bare
# body) and a restart shows the kit as it was left; the shown kit follows the shop's changes.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
run() { # script text, dump file; the run must end with exit 0
  printf '%b\ndump %s\n' "$1" "$data/$2" > "$data/script"
  "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$data/script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
kit() { jq -c "$2" "$data/$1"; }
seed() { # saved tree JSON: a returning player's record holding it
  jq -n --arg tree "$1" '{strings: {PLAYER_DATA: ({Gold: 50, isNotFirstStart: true, RenewPassStruct: true, PlayersData: $tree} | tojson)}}' \
    > "$data/prefs.json"
}
# WetSuit2 (35), Fins3 (87) and Mask1 (33) worn, a speargun in hand.
seed '{"objects":[{"equipmentType":7,"id":"d1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"d1"}},
{"equipmentType":8,"id":"k1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"k1","parentStr":"d1","capacity":100}},
{"equipmentType":28,"id":"s1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"s1","parentStr":"k1","state":1}},
{"equipmentType":35,"id":"w2","scene":0,"isPlayerOwn":true,"eqSer":{"id":"w2","parentStr":"k1","state":1}},
{"equipmentType":87,"id":"f3","scene":0,"isPlayerOwn":true,"eqSer":{"id":"f3","parentStr":"k1","state":1}},
{"equipmentType":33,"id":"m1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"m1","parentStr":"k1","state":1}}]}'
worn='{"WetSuits":"WetSuit2","Fins":"Fins3","Aqualungs":null,"Masks":"Mask1"}'
finless='{"WetSuits":"WetSuit2","Fins":null,"Aqualungs":null,"Masks":"Mask1"}'

check "a returning player" run 'frames 10' worn.json
check "the boat figure shows the worn kit" test "$(kit worn.json .player.figureClothes.boat)" = "$worn"
check "so does the swimming figure" test "$(kit worn.json .player.figureClothes.swimming)" = "$worn"
check "the figure on show is the boat's" test "$(kit worn.json .player.clothes)" = "$worn"
check "nothing to interact with on the boat" is worn.json '.player.interaction == {"equipTrigger": null, "triggerObj": []}'

check "the fins taken off" run 'frames 10\ndebug wear Fins3 off\nframes 2' off.json
check "no fins show on either figure" test "$(kit off.json '.player.figureClothes | [.boat, .swimming] | unique | .[0]')" = "$finless"
check "the fins are kept, taken off" is off.json '[.equipment.pocket.children[] | select(.kind == 87) | .state] == [2]'

check "a restart" run 'frames 10\ntap 960 540\nwait 3.2\nexpect /player/finishedDiving == true' restart.json
check "the swimmer shows the kit as it was left" test "$(kit restart.json .player.clothes)" = "$finless"
check "and so does the boat figure" test "$(kit restart.json .player.figureClothes.boat)" = "$finless"

check "the wetsuit off and the fins on again" run 'frames 10\ndebug wear WetSuit2 off\ndebug wear Fins3 on\nframes 2' bare.json
check "the bare body shows in the wetsuit's place" is bare.json '.player.clothes.WetSuits == "NakedBody" and .player.clothes.Fins == "Fins3"'
check "a kind the player does not own is refused" \
  bash -c "printf 'frames 10\ndebug wear Aqualung3 on\n' > '$data/bad'; ! '$bin' --headless --data-dir '$data' --script '$data/bad' 2>'$data/bad.err' >/dev/null && grep -q 'owns no Aqualung3' '$data/bad.err'"
check "a bad argument is refused" \
  bash -c "printf 'debug wear Fins3 maybe\n' > '$data/bad'; ! '$bin' --headless --data-dir '$data' --script '$data/bad' 2>'$data/bad.err' >/dev/null && grep -q 'on or off' '$data/bad.err'"
finish
