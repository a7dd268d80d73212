#!/usr/bin/env bash
# The gem shop from the HUD: with too little gold a gem-priced item asks for a confirmation and,
# confirmed, costs its gems and is worn; a gold pack confirmed adds its gold for its gems; too
# little of both queues the gold refusal, then the gem one; the gold refusal's advertisement pays
# 200 gems; hidden kinds get no card, each kind one; the shop reopens on the page last shown.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
seed() { # gold, gems
  rm -rf "$data/d" && mkdir -p "$data/d"
  jq -n --argjson g "$1" --argjson e "$2" '{strings: {PLAYER_DATA: ({isNotFirstStart: true, Gold: $g, Gems: $e} | tojson)}}' > "$data/d/prefs.json"
}
run() { # ads mode, script text
  printf '%b' "$2" > "$data/script"
  "$bin" --headless --data-dir "$data/d" --dt 0.02 --seed 1 --lang en --ads "$1" --script "$data/script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
open='click Menu Button\nwait 0.5\nclick Side Menu In-Game Shop\nframes 2\n'
cards() { jq -c '[.ui.buttons[] | select(.path | test("InAppShop/.*/Cards/Content/")) | .name]' "$data/$1"; }
texts() { jq -c "[.ui.texts[] | select(.path | test(\"Cards/Content/$2/\")) | .text]" "$data/$1"; }

seed 100 50
check "buying with gems" run none "wait 1.2\n${open}dump $data/page0.json\nclick Mask3\nframes 30\ndump $data/confirm.json\nclick Simple Popup Button 1\nframes 30\ndump $data/cancelled.json\nclick Mask3\nframes 30\nclick Simple Popup Button 2\nframes 5\ndump $data/mask.json\nclick Golds\nframes 2\ndump $data/golds.json\nclick Gold1\nframes 30\nclick Simple Popup Button 2\nframes 5\ndump $data/gold.json\nclick InAppShop Close\nframes 2\n${open}dump $data/reopened.json\n"
check "the shop opens from the side menu on the equipment page" is page0.json '.views == ["InAppShop"]'
check "each kind of the page has one card" test "$(jq '[.ui.buttons[] | select(.path | test("Cards/Content/")) | .path] | length == (unique | length)' "$data/page0.json")" = true
check "the confirmation names the item and its gem price" is confirm.json \
  '.popups.current.title == "Please confirm your purchase" and .popups.current.body == "You are buying Mask III" and [.popups.current.buttons[].name] == ["Cancel", "21"]'
check "cancelling changes nothing" is cancelled.json '.record.Gems == 50 and .record.Gold == 100 and (.equipment.pocket.children | all(.name != "Mask3"))'
check "confirming takes the 21 gems and no gold" is mask.json '.record.Gems == 29 and .record.Gold == 100'
check "and Mask3 is worn" is mask.json '[.equipment.pocket.children[] | select(.name == "Mask3") | .state] == [1]'
check "with the congratulation sound" is mask.json 'any(.sounds[]; .clip == "DM-CGS-12")'
check "the gold page lists the gold packs, hidden ones not" test "$(cards golds.json)" = '["Gold1","Gold2","Gold3","Gold4","Gold5","Gold6"]'
check "Gold1's card shows its 500 gold and its 10 gem price" test "$(texts golds.json Gold1)" = '["Gold pack I","500","10"]'
check "Gold1 adds 500 gold for 10 gems" is gold.json '.record.Gold == 600 and .record.Gems == 19'
check "the shop reopens on the gold page" test "$(cards reopened.json)" = "$(cards golds.json)"

seed 0 0
check "too little of both" run none "wait 1.2\n${open}click Speargun2\nframes 30\ndump $data/refused.json\nclick Simple Popup Button 2\nframes 30\ndump $data/gems-refused.json\nclick Simple Popup Button 2\nframes 5\ndump $data/gem-page.json\n"
check "the gold refusal comes first" is refused.json \
  '.popups.current.title == "Insufficient funds" and .popups.current.body == "You do not have enough gold coins" and [.popups.current.buttons[].name] == ["Coins for an ad", "Close"]'
check "with the wrong sound" is refused.json 'any(.sounds[]; .clip == "DM-CGS-05")'
check "after Close the gem refusal" is gems-refused.json \
  '.popups.current.title == "Insufficient funds" and (.popups.current.body | test("gems")) and [.popups.current.buttons[].name] == ["Cancel", "Buy"]'
check "whose Buy shows the gem page" test "$(cards gem-page.json)" = '["Gems1","Gems2","Gems3","Gems4","Gems5","Gems6"]'
check "nothing was taken or given" is gem-page.json '.record.Gold == 0 and .record.Gems == 0 and (.equipment.pocket.children | all(.name != "Speargun2"))'

seed 0 0
check "coins for an advertisement" run ready "wait 22\n${open}click Speargun2\nframes 30\nclick Simple Popup Button 1\nframes 3\ndump $data/watching.json\nwait 8\ndump $data/rewarded.json\n"
check "nothing before the reward" is watching.json '.ads.showing == "rewarded" and .record.Gems == 0'
check "200 gems after it" is rewarded.json '.record.Gems == 200'
finish
