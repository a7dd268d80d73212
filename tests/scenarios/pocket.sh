#!/usr/bin/env bash
# The fish pocket of a returning player holding a Pike and two Carp: the HUD opens it, the rows
# list the fish cheapest first, a single sale pays once even when pressed twice and keeps the pocket open, a sell-all
# pays the rest and closes it, an empty pocket says so, and the guide starts at the last kind.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
tree='{"objects":[{"equipmentType":7,"id":"d1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"d1"}},
{"equipmentType":8,"id":"k1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"k1","parentStr":"d1","capacity":100}},
{"equipmentType":28,"id":"s1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"s1","parentStr":"k1","state":1}},
{"equipmentType":21,"id":"pike","scene":0,"isPlayerOwn":true,"eqSer":{"id":"pike","parentStr":"k1","fishWeight":4.2}},
{"equipmentType":15,"id":"carp1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"carp1","parentStr":"k1","fishWeight":2.5}},
{"equipmentType":15,"id":"carp2","scene":0,"isPlayerOwn":true,"eqSer":{"id":"carp2","parentStr":"k1","fishWeight":3.1}}]}'
jq -n --arg tree "$tree" '{strings: {PLAYER_DATA: ({Gold: 50, isNotFirstStart: true, RenewPassStruct: true, PlayersData: $tree} | tojson)}}' \
  > "$data/prefs.json"
cat > "$data/script" <<SCRIPT
wait 1.2
click Menu Button
wait 0.5
click Side Menu Fish Pocket
frames 2
dump $data/open.json
click Row1/btnBuy
click Row1/btnBuy
frames 2
dump $data/one.json
click Row1/btnBuy
frames 2
dump $data/two.json
click btnSellAll
frames 2
dump $data/all.json
click Menu Button
wait 0.5
click Side Menu Fish Pocket
frames 2
dump $data/empty.json
click btnGuide
frames 2
dump $data/guide.json
click btnRight
frames 1
dump $data/right.json
key back
frames 1
dump $data/back1.json
key back
frames 1
dump $data/back2.json
SCRIPT
"$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$data/script" >"$data/out" 2>"$data/err" ||
  { echo "run failed:"; cat "$data/out" "$data/err"; exit 1; }
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
pocket='[.equipment.pocket.children[] | .eqSer.id]'
rows='[.ui.texts[] | select(.path | test("FishingPond/.*/Row[0-9]+/title")) | .text]'
count() { jq "[.analytics.events[] | select(.name == \"$1\")] | length" "$data/$2"; }

check "the HUD opens the pocket" is open.json '.views == ["FishingPond"]'
check "the rows read Carp, Carp, Pike" is open.json "$rows == [\"Carp\", \"Carp\", \"Pike\"]"
check "the rows are named in display order" is open.json '[.ui.buttons[] | select(.path | test("FishingPond")) | .path | capture("(?<row>Row[0-9]+)/btnBuy").row] == ["Row1", "Row2", "Row3"]'
check "no double sale without an advertisement" is open.json '[.ui.buttons[] | select(.name == "btnSellAllx2")] == []'
check "a row pressed twice before the redraw pays its Carp's 8 gold once" is one.json '.record.Gold == 58'
check "that Carp leaves the pocket" is one.json "$pocket == [\"s1\", \"pike\", \"carp2\"]"
check "the pocket stays open" is one.json '.views == ["FishingPond"]'
check "one SELL_ONE_FISH" test "$(count SELL_ONE_FISH one.json)" = 1
check "its first-time marker is stored" is one.json '.prefs.ints | has("SELL_ONE_FISH__0")'
check "the sale plays money" is one.json '[.sounds[] | select(.clip == "money")] | length == 1'
check "the list is redrawn" is one.json "$rows == [\"Carp\", \"Pike\"]"
check "a second single sale pays the other Carp" is two.json '.record.Gold == 66'
check "and logs no second SELL_ONE_FISH" test "$(count SELL_ONE_FISH two.json)" = 1
check "sell-all empties the pocket of fish" is all.json "$pocket == [\"s1\"]"
check "and pays the Pike's 18" is all.json '.record.Gold == 84'
check "and logs SELL_ALL_FISH" test "$(count SELL_ALL_FISH all.json)" = 1
check "and closes the pocket" is all.json '.views == []'
check "an empty pocket says so" is empty.json '[.ui.texts[] | select(.path | test("emptyTtl")) | .text] == ["Your fish pocket is empty. Dive in and catch some fish!"]'
check "the guide shows the catalog's last fish kind first" is guide.json '[.ui.texts[] | select(.path | test("FishInfo/.*/ttl/")) | .text] == ["White grunt"]'
check "right of the last kind is the first" is right.json '[.ui.texts[] | select(.path | test("FishInfo/.*/ttl/")) | .text] == ["Grass carp"]'
check "the back key closes the guide on top of the pocket" is back1.json '.views == ["FishingPond"]'
check "and then the pocket" is back2.json '.views == [] and .paused == false'
finish
