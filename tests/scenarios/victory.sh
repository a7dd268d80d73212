#!/usr/bin/env bash
# The victory reward: the catch that completes a cycle's target opens it with a figure from the
# player's level; the claim pays that figure and the level steps go on to the pocket. From the
# second cycle the double claim shows: a stored ad skip pays twice at once, a finished
# advertisement pays twice after it, and with neither the view stays open under the "No Ads"
# popup with the single claim still there.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
seed() { # cycle, fishes killed, ad skips
  rm -rf "$data/d" && mkdir -p "$data/d"
  jq -n --argjson c "$1" --argjson f "$2" --argjson s "$3" \
    '{strings: {PLAYER_DATA: ({isNotFirstStart: true, CurrentLevelCycle: $c, FishesKilled: $f, Experience: 600, SkipAds: $s} | tojson)}}' > "$data/d/prefs.json"
}
run() { # ads mode, script text
  printf '%b' "$2" > "$data/script"
  "$bin" --headless --data-dir "$data/d" --dt 0.02 --seed 3 --lang en --ads "$1" --script "$data/script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
figure() { jq -r '.ui.texts[] | select(.path | endswith("Victory/Content/Backdrop/Panel/moneyCount/Text")) | .text' "$data/$1"; }
count() { jq "[.analytics.events[] | select(.name == \"$1\")] | length" "$data/$2"; }
catch='wait 1.2\ndebug swim 0 40 6\nframes 5\ndebug fish-ahead 74\nframes 2\nkey fire\nframes 1\nwait 0.5\n'
double='any(.ui.buttons[]; .name == "btnX2Claim")'

seed 0 2 0
check "the first victory" run none "${catch}dump $data/shown.json\nwait 1\nclick btnClaim\nframes 3\ndump $data/claimed.json\n"
shown=$(figure shown.json)
check "the third catch opens the victory view" is shown.json '.views == ["Victory"] and .record.victoryCnt == 1 and .record.FishesKilled == 3'
check "SHOW_VICTORY is logged with count 0" is shown.json '[.analytics.events[] | select(.name == "SHOW_VICTORY") | .params[0].value] == [0]'
check "the first cycle offers no double claim" test "$(is shown.json "$double" && echo offered)" = ""
check "with the congratulation sound" is shown.json 'any(.sounds[]; .clip == "DM-CGS-12")'
check "the figure is at least 10" test "${shown:-0}" -ge 10
check "the claim adds the figure shown" is claimed.json ".record.Gold == ${shown:-0}"
check "and logs CLAIM_BTN_VICTORY" test "$(count CLAIM_BTN_VICTORY claimed.json)" = 1
check "with the money sound" is claimed.json 'any(.sounds[]; .clip == "money")'
check "the steps go on to the pocket" is claimed.json '.views == ["FishingPond"]'

seed 2 20 1
check "a victory at cycle 2 with an ad skip" run none "${catch}dump $data/skip.json\nclick btnX2Claim\nframes 3\ndump $data/skipped.json\n"
shown=$(figure skip.json)
check "the double claim shows from the second cycle" is skip.json "$double and .views == [\"Victory\"]"
check "the skip pays twice at once and is used up" is skipped.json ".record.Gold == 2 * ${shown:-0} and .record.SkipAds == 0"
check "and the view closes" is skipped.json '.views == ["FishingPond"]'

seed 2 20 0
check "a victory at cycle 2 without skips or advertisements" run none \
  "${catch}dump $data/bare.json\nclick btnX2Claim\nframes 30\ndump $data/no-ads.json\nclick Simple Popup Button 1\nwait 1\nclick btnClaim\nframes 3\ndump $data/single.json\n"
shown=$(figure bare.json)
check "the No Ads popup shows over the open view" is no-ads.json '.popups.current.title == "No ads" and .views == ["Victory"] and .record.Gold == 0'
check "the single claim still pays" is single.json ".record.Gold == ${shown:-0} and .views == [\"FishingPond\"]"

seed 2 20 0
check "a victory at cycle 2 with an advertisement" run ready "wait 22\n${catch}dump $data/ad.json\nclick btnX2Claim\nframes 3\ndump $data/watching.json\nwait 8\ndump $data/watched.json\n"
shown=$(figure ad.json)
check "the view closes for the advertisement" is watching.json '.ads.showing == "rewarded" and .record.Gold == 0'
check "the finished advertisement pays twice" is watched.json ".record.Gold == 2 * ${shown:-0}"
finish
