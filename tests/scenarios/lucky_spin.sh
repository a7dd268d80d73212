#!/usr/bin/env bash
# The lucky wheel from the HUD's side menu: opening it counts the showing; a stored ad skip
# pays for a spin without an advertisement; after 8 s the segment under the pointer wins and the
# claim pays exactly that prize; with no skip and no advertisement the wheel does not turn.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
passports="$(dirname "$bin")/content/Passports"
seed() { # ad skips
  rm -rf "$data/d" && mkdir -p "$data/d"
  jq -n --argjson s "$1" '{strings: {PLAYER_DATA: ({isNotFirstStart: true, Gold: 100, Gems: 5, SkipAds: $s} | tojson)}}' > "$data/d/prefs.json"
}
run() { # ads mode, seed, script text
  printf '%b' "$3" > "$data/script"
  "$bin" --headless --data-dir "$data/d" --dt 0.02 --seed "$2" --lang en --ads "$1" --script "$data/script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
open='wait 1.2\nclick Menu Button\nwait 0.5\nclick Side Menu Lucky Spin\nframes 2\n'

# What the claim must have paid: the winning segment's kind and quantity against the catalog.
paid() { # dump before the claim, dump after
  local kind count category amount
  kind=$(jq -r '.spin.segments[.spin.winner].kind' "$data/$1")
  count=$(jq -r '.spin.segments[.spin.winner].count' "$data/$1")
  category=$(jq '.equipmentCategory' "$passports/$kind.json")
  amount=$(jq '.eqSer.amount' "$passports/$kind.json")
  case "$kind" in
  Gold1) jq -e -s ".[1].record.Gold == .[0].record.Gold + $count" "$data/$1" "$data/$2" ;;
  Gems1) jq -e -s ".[1].record.Gems == .[0].record.Gems + $count" "$data/$1" "$data/$2" ;;
  SkipRewarded) jq -e -s ".[1].record.SkipAds == .[0].record.SkipAds + $count" "$data/$1" "$data/$2" ;;
  *) if [ "$category" = 17 ]; then jq -e -s ".[1].record.Gold == .[0].record.Gold + $amount" "$data/$1" "$data/$2"
     elif [ "$category" = 13 ]; then jq -e -s ".[1].record.Gems == .[0].record.Gems + $amount" "$data/$1" "$data/$2"
     else jq -e ".equipment.pocket.children | any(.name == \"$kind\")" "$data/$2"; fi ;;
  esac >/dev/null
}

for s in 1 2 3; do
  seed 1
  check "a spin paid with an ad skip (seed $s)" run none "$s" "${open}dump $data/open.json\nclick btnRoulet\nframes 2\ndump $data/turning.json\nwait 8.2\ndump $data/won.json\nclick Simple Popup Button 1\nframes 3\ndump $data/claimed.json\n"
  check "opening logs SHOW_SPIN with count 0 and counts the showing" is open.json \
    '.views == ["LuckySpin"] and .record.spinCnt == 1 and ([.analytics.events[] | select(.name == "SHOW_SPIN") | .params[0].value] == [0])'
  check "eight prizes: the ad skip pack, the gold pack, then others" is open.json \
    '(.spin.segments | length) == 8 and .spin.segments[0].kind == "SkipRewarded" and .spin.segments[1].kind == "Gold1" and all(.spin.segments[]; .kind != null)'
  check "the skip pays for the spin" is turning.json '.spin.turning and .record.SkipAds == 0 and .ads.showing == null'
  check "after 8 s the winner is announced" is won.json \
    '(.spin.turning | not) and .spin.winner == ((.spin.angle + 22.56) / 45 | floor | if . == 8 then 0 else . end) and .popups.current.title == "Congratulations!" and [.popups.current.buttons[].name] == ["Claim"]'
  check "with the prize sound" is won.json 'any(.sounds[]; .clip == "collect_item_sparkle_pop_07")'
  check "the claim pays the winning segment's prize" paid won.json claimed.json
  check "and closes the wheel" is claimed.json '.views == []'
done

seed 1
check "a prize dismissed with the close mark" run none 2 "${open}click btnRoulet\nwait 8.2\ndump $data/won.json\nclick Simple Popup Close\nframes 3\ndump $data/closed.json\n"
check "is claimed all the same" paid won.json closed.json
check "and the wheel is closed" is closed.json '.views == [] and .popups.current == null'

seed 0
check "a spin with neither skip nor advertisement" run none 1 "${open}click btnRoulet\nframes 30\ndump $data/no-ads.json\n"
check "the No Ads popup, and the wheel stands" is no-ads.json '.popups.current.title == "No ads" and (.spin.turning | not) and .spin.angle == 0'
finish
