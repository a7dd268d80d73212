#!/usr/bin/env bash
# The lakes screen: a new player's first lake is done and the second locked and shut; the
# level mark opens it; a trip pays the entry, loads the lake and records it once, however
# often the player goes; too little gold is refused.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
run() { # script file
  "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$1" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
marks() { jq -c "[.ui.texts[] | select(.path | test(\"Rows/$1/(done|locked|availiable)/\")) | .path | capture(\"$1/(?<mark>[a-z]+)/\").mark]" "$data/$2"; }
items() { jq '[.equipment.pocket.children[] | select(.name == "Location2")] | length' "$data/$1"; }
loads() { jq '[.analytics.events[] | select(.name == "LOAD_LEVEL")] | length' "$data/$1"; }
lakes='click Menu Button
wait 0.5
click Side Menu Lakes
frames 2'

cat > "$data/new.script" <<SCRIPT
wait 1.2
$lakes
dump $data/new.json
SCRIPT
check "a new player" run "$data/new.script"
check "sees the first lake done" test "$(marks Lake01 new.json)" = '["done"]'
check "and the second locked" test "$(marks Lake02 new.json)" = '["locked"]'
check "which cannot be pressed" is new.json '[.ui.buttons[] | select(.name == "Lake02")] == []'
check "the first lake is numbered 1 and the second 2" is new.json '[.ui.texts[] | select(.path | test("Rows/Lake0[12]/leftBG/num/")) | .text] == ["1", "2"]'

rm -f "$data/prefs.json" "$data/analytics.jsonl"
jq -n '{strings: {PLAYER_DATA: ({Gold: 210, isNotFirstStart: true} | tojson)}}' > "$data/prefs.json"
cat > "$data/trip.script" <<SCRIPT
wait 1.2
debug xp 20
$lakes
dump $data/open.json
click Lake02
frames 5
dump $data/trip.json
debug gold 210
$lakes
click Lake02
frames 5
dump $data/again.json
$lakes
click Lake02
frames 30
dump $data/poor.json
SCRIPT
check "a player at level 1 with 210 gold" run "$data/trip.script"
check "sees the second lake available" test "$(marks Lake02 open.json)" = '["availiable"]'
check "the trip takes exactly the 210 gold" is trip.json '.record.Gold == 0'
check "and goes to lake 1" is trip.json '.record.Lake == 1'
check "it loads the lake once" test "$(loads trip.json)" = 1
check "the lake is recorded in the pocket" test "$(items trip.json)" = 1
check "the screen closes" is trip.json '.views == []'
check "a second trip pays again" is again.json '.record.Gold == 0 and .record.Lake == 1'
check "and loads again" test "$(loads again.json)" = 2
check "but records the lake only once" test "$(items again.json)" = 1
check "the visited lake shows done" test "$(marks Lake02 poor.json)" = '["done"]'
check "too little gold is refused" is poor.json '.popups.current.title == "Not enough coins"'
check "and changes nothing" is poor.json '.record.Gold == 0 and .views == ["Lakes"]'
check "no load without the gold" test "$(loads poor.json)" = 2
finish
