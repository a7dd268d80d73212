#!/usr/bin/env bash
# The advertisement stand-in as a player meets it. Ready: the SDK starts once, a rewarded
# advertisement loads 20 s after the player's data (then 2 s), reviving shows it on a card
# that holds the game for 5 s and counts it once, and a give-up 150 s later shows an
# interstitial; an ad-free date three days ahead stops that interstitial. None: nothing
# loads, reviving still revives, asking anyway shows the "No ads" popup and no counter moves. Fail: the rewarded showing fails with
# no card, and the next one is loaded 20 s after the failure.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
run() { # ads mode, script text; the run must end with exit 0
  printf '%b' "$2" > "$data/script"
  "$bin" --headless --data-dir "$data/d" --dt 0.02 --seed 1 --lang en --ads "$1" --script "$data/script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
fresh() { rm -rf "$data/d" && mkdir -p "$data/d"; }
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
logged() { jq -c "select(.name == \"$1\")" "$data/d/analytics.jsonl"; } # each event of that name
card='[.ui.buttons[].name] | index("btnAdClose") != null'
cardTexts='.ui.texts | any(.path | startswith("Advertisement/"))'

dive='debug swim 0 45 6\nframes 2\n'
drown='debug air 0.5\nwait 1.2\n'
fresh
check "ready run" run ready "wait 1.2\n${dive}wait 8.7\ndump $data/at10.json\nwait 15\ndump $data/at25.json\n${drown}click Revive\nframes 2\ndump $data/card.json\nkey back\nframes 14\nkey back\nframes 15\ndump $data/card-later.json\nwait 6\ndump $data/closed.json\nwait 150\n${dive}${drown}click Give Up\nframes 2\ndump $data/gave-up.json\nwait 6\ndump $data/after.json\n"
check "the SDK starts once: one ADS_INIT, value 1" test "$(logged ADS_INIT)" = '{"name":"ADS_INIT","params":[{"name":"value","type":"int","value":1}],"time":'"$(logged ADS_INIT | jq .time)"'}'
check "no rewarded advertisement at 10 s" is at10.json '.ads.mode == "ready" and .ads.isInit and (.ads.rewardedReady | not)'
check "one by 25 s" is at25.json '.ads.rewardedReady and .ads.showing == null'
check "reviving shows the card" is card.json "($card) and ($cardTexts) and .ads.showing == \"rewarded\" and .ads.isAdsShowing"
check "and counts it once" is card.json '.prefs.ints.USER_ADS_REWARDED_SHOW == 1'
check "logged with count 1" test "$(logged USER_ADS_REWARDED_SHOW | jq -c .params)" = '[{"name":"count","type":"int","value":1}]'
stands_still() { jq -e -s '.[0].time == .[1].time and .[1].wallTime - .[0].wallTime > 0.59' "$data/card.json" "$data/card-later.json" >/dev/null; }
check "the game stands still behind the card" stands_still
check "the back key is not the game's meanwhile" is card-later.json '.views == [] and .ads.showing == "rewarded"'
check "after 5 s the card is gone" is closed.json "(($card) | not) and (.ads.isAdsShowing | not) and .ads.showing == null"
moves_again() { jq -e -s '.[1].time > .[0].time + 0.9' "$data/card-later.json" "$data/closed.json" >/dev/null; }
check "and the game goes on" moves_again
check "the impression: six parameters in order" test "$(logged ad_impression | head -n 1 | jq -c '[.params[] | [.name, .type, .value]]')" = '[["ad_platform","string","house"],["ad_source","string","house"],["ad_unit_name","string","deepline_rewarded"],["ad_format","string","rewarded"],["currency","string","USD"],["value","double",0.0142]]'
check "the lake reloaded once for the revive" is closed.json '[.analytics.events[] | select(.name == "LOAD_LEVEL")] | length == 1'
check "alive on the boat" is closed.json '(.player.dead | not) and .player.onBoat'
check "giving up 150 s later shows an interstitial" is gave-up.json "($card) and .ads.showing == \"interstitial\""
check "counted once" is gave-up.json '.prefs.ints.USER_ADS_INTERSTITIAL_SHOW == 1'
check "SHOW_INTERSTITIAL with count 1" test "$(logged SHOW_INTERSTITIAL | jq -c .params)" = '[{"name":"count","type":"int","value":1}]'
check "the interval starts again at its close" is after.json "(($card) | not) and .ads.nextInterstitialIn > 100"

fresh
ahead=$(date -u -d "@$(( $(date -u +%s) + 3 * 86400 ))" '+%m/%d/%Y %H:%M:%S')
jq -n --arg date "$ahead" '{strings: {PLAYER_DATA: ({isNotFirstStart: true, NoAdsDateTime: $date} | tojson)}}' > "$data/d/prefs.json"
check "ad-free run" run ready "wait 1.2\nwait 175\n${dive}${drown}click Give Up\nframes 2\ndump $data/ad-free.json\n"
check "an ad-free date three days ahead: no interstitial" is ad-free.json "(($card) | not) and (.ads.canShowAd | not) and .ads.interstitialLoaded"
check "and no counter" is ad-free.json '(.prefs.ints.USER_ADS_INTERSTITIAL_SHOW // 0) == 0'

fresh
check "no-fill run" run none "wait 1.2\n${dive}wait 30\n${drown}click Revive\nframes 2\ndump $data/none.json\ndebug ad rewarded\nframes 2\ndump $data/no-ads.json\nclick Simple Popup Button 1\nwait 1\ndump $data/no-ads-closed.json\n"
check "nothing loads" is none.json '.ads.mode == "none" and (.ads.rewardedReady | not) and (.ads.interstitialLoaded | not)'
check "reviving revives" is none.json '(.player.dead | not) and .player.onBoat'
check "asked for one anyway: the No ads popup" is no-ads.json '.popups.current.kind == "Simple" and .popups.current.title == "No ads" and .popups.current.body == "The ad is not ready yet. Please try again later." and ([.popups.current.buttons[].name] == ["Close"])'
check "its one button closes it" is no-ads-closed.json '.popups.current == null'
check "no card and no counter" is no-ads-closed.json "(($card) | not) and (.prefs.ints.USER_ADS_REWARDED_SHOW // 0) == 0 and (.prefs.ints.USER_ADS_INTERSTITIAL_SHOW // 0) == 0"

fresh
check "failing run" run fail "wait 1.2\n${dive}wait 25\n${drown}dump $data/fail-before.json\nclick Revive\nframes 2\ndump $data/failed.json\nwait 21.8\ndump $data/fail-21.json\nwait 0.4\ndump $data/fail-22.json\n"
check "loaded before the showing" is fail-before.json '.ads.rewardedReady'
check "the showing fails: no card" is failed.json "(($card) | not) and (.ads.isAdsShowing | not)"
check "reviving revives" is failed.json '(.player.dead | not) and .player.onBoat'
check "no impression" test -z "$(logged ad_impression)"
check "the next is not loaded before 20 s and 2 s" is fail-21.json '.ads.rewardedReady | not'
check "and is loaded then" is fail-22.json '.ads.rewardedReady'
finish
