#!/usr/bin/env bash
# The pocket's double sale follows the advertisement stand-in: with none to fill (--ads none)
# the pocket offers no double sale; when showings fail (--ads fail) a double sale shows no card,
# pays nothing and keeps the fish, and the offer is back once the next advertisement has loaded.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
open_pocket='click Menu Button\nwait 0.3\nclick Side Menu Fish Pocket\nframes 5\n'
play() { # mode, script text
  rm -rf "$data/$1" && mkdir -p "$data/$1"
  printf '%s' '{"strings":{"PLAYER_DATA":"{\"isNotFirstStart\":true,\"CurrentLevelCycle\":2}"}}' > "$data/$1/prefs.json"
  printf "$2" > "$data/$1/script"
  "$bin" --headless --data-dir "$data/$1" --seed 1 --ads "$1" --script "$data/$1/script" >/dev/null 2>"$data/$1/err"
}
double() { is "$1" 'any(.ui.buttons[]; .name == "btnSellAllx2")'; }
check "a run with no advertisements" play none "wait 25\n${open_pocket}dump $data/none.json\n"
check "the pocket is open with the starting catch" is none.json '.views == ["FishingPond"] and any(.equipment.pocket.children[]; .name == "Cobia")'
check "no double sale without an advertisement" test "$(double none.json && echo offered)" = ""
check "a run whose showings fail" play fail "wait 25\n${open_pocket}dump $data/offer.json\nclick btnSellAllx2\nframes 5\ndump $data/failed.json\nkey back\nframes 2\nwait 25\n${open_pocket}dump $data/again.json\n"
check "the double sale is offered once an advertisement is loaded" double offer.json
check "a failed showing shows no card, pays nothing and keeps the fish" is failed.json \
  '.ads.showing == null and .record.Gold == 0 and any(.equipment.pocket.children[]; .name == "Cobia")'
check "offered again after the next load" double again.json
finish
