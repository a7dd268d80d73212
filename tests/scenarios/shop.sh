#!/usr/bin/env bash
# The equipment shop: a purchase with gold puts the new speargun on and takes the old one off,
# an owned card puts on and takes off, too little money is refused with the popup and the
# wrong sound, a full pocket costs nothing, and the shop reopens on the last tab.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
passports="$(dirname "$bin")/content/Passports"
seed() { # gold, pocket capacity, extra pocket items (JSON objects, each with a leading comma)
  local tree='{"objects":[{"equipmentType":7,"id":"d1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"d1"}},
{"equipmentType":8,"id":"k1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"k1","parentStr":"d1","capacity":'"$2"'}},
{"equipmentType":28,"id":"s1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"s1","parentStr":"k1","state":1}}'"$3"']}'
  jq -n --arg tree "$tree" --argjson gold "$1" \
    '{strings: {PLAYER_DATA: ({Gold: $gold, isNotFirstStart: true, RenewPassStruct: true, PlayersData: $tree} | tojson)}}' > "$data/prefs.json"
}
run() { # script file
  "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$1" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
count() { jq "[.analytics.events[] | select(.name == \"$1\")] | length" "$data/$2"; }
state() { jq -c "[.equipment.pocket.children[] | select(.name == \"$1\") | .state]" "$data/$2"; }
open='wait 1.2
click Menu Button
wait 0.5
click Side Menu Shop
frames 2'

seed 3000 100 ''
cat > "$data/buy.script" <<SCRIPT
$open
dump $data/opened.json
click Speargun2/btnBuy
frames 2
dump $data/bought.json
click Speargun2/btnWear
frames 2
dump $data/off.json
click Speargun2/btnWear
frames 2
dump $data/on.json
click Speargun3/btnBuy
frames 2
dump $data/fins.json
click Speargun5/btnBuy
frames 30
dump $data/refused.json
click Simple Popup Button 1
frames 30
click Fins
frames 2
click Shop Close
frames 2
$open
dump $data/reopened.json
SCRIPT
check "buying" run "$data/buy.script"
range=$(jq '.shootingLenght' "$passports/Speargun2.json")
check "the shop opens from the HUD" is opened.json '.views == ["Shop"]'
check "Speargun2 costs its 410 gold" is bought.json '.record.Gold == 2590 and .record.Gems == 0'
check "it is in the pocket and worn" test "$(state Speargun2 bought.json)" = "[1]"
check "Speargun1 is taken off" test "$(state Speargun1 bought.json)" = "[2]"
check "the parameters follow the new speargun" is bought.json ".params.shootingLenght == 100 + $range"
check "BUY_PRODUCT_Speargun2 is logged" test "$(count BUY_PRODUCT_Speargun2 bought.json)" = 1
check "the owned card takes it off" test "$(state Speargun2 off.json)" = "[2]"
check "and puts it on again" test "$(state Speargun2 on.json)" = "[1]"
check "a second purchase logs its own BUY_PRODUCT" test "$(count BUY_PRODUCT_Speargun3 fins.json)" = 1
check "BUY_PRODUCT_PRESSED is logged once" test "$(count BUY_PRODUCT_PRESSED fins.json)" = 1
check "too little of both is refused with the popup" is refused.json '.popups.current | .title == "Not enough coins" and .body == "Catch fish to earn more"'
check "with the wrong sound" is refused.json '[.sounds[] | select(.clip == "DM-CGS-05")] | length == 1'
check "and nothing changes" is refused.json '.record.Gold == 1190 and ([.equipment.pocket.children[] | select(.name == "Speargun5")] == [])'
check "the shop reopens on the fins tab" is reopened.json '[.ui.buttons[] | select(.path | test("Cards/Content/")) | .path | capture("Cards/Content/(?<kind>[A-Za-z0-9]+)/").kind] | unique == ["Fins1", "Fins2", "Fins3", "Fins4", "Fins5", "Fins6"]'
check "with the fins tab marked" is reopened.json '[.ui.texts[] | select(.path | test("Tabs/[A-Za-z]+/tab/")) | .path | capture("Tabs/(?<tab>[A-Za-z]+)/").tab] == ["Fins"]'

# A pocket with room for three, holding three.
seed 1000 3 ',{"equipmentType":15,"id":"c1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"c1","parentStr":"k1"}},
{"equipmentType":15,"id":"c2","scene":0,"isPlayerOwn":true,"eqSer":{"id":"c2","parentStr":"k1"}}'
cat > "$data/full.script" <<SCRIPT
$open
click Speargun2/btnBuy
frames 2
dump $data/full.json
SCRIPT
check "a full pocket" run "$data/full.script"
check "costs no gold" is full.json '.record.Gold == 1000'
check "adds nothing" is full.json '[.equipment.pocket.children[] | .eqSer.id] == ["s1", "c1", "c2"]'
check "and tells that the pocket is full" is full.json '.ui.texts | map(select(.path | test("Middle Tip"))) | map(.text) == ["Your pocket and backpack are full"]'
finish
