#!/usr/bin/env bash
# Speargun wear for a returning player with no gold: a catch costs the speargun the fish's
# price in durability, saved with the catch and kept over a restart; a speargun worn to 0
# breaks at the next catch: the popup and its sound come at once, within three frames the
# speargun is gone and the hand is held, and the player is given the cheapest speargun's
# price plus 5 (the first lake's fish being worth less than it).
set -u
bin=$1
here=$(dirname "$0")
source "$here/checks.sh"
data=$scratch
seed() {
  rm -f "$data"/prefs.json "$data"/analytics.jsonl
  printf '%s' '{"strings":{"PLAYER_DATA":"{\"Gold\":0,\"isNotFirstStart\":true}"}}' > "$data/prefs.json"
}
run() { # script text; the run must end with exit 0
  printf '%b' "$1" > "$data/run.script"
  "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$data/run.script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1.json" >/dev/null; } # dump, jq test
held() { jq '[.equipment.pocket.children[] | select(.kind == 28)] | .[0].eqSer.healthAmount' "$data/$1.json"; }
# As harpoon_catch.script drives it: dive, lock at 74, fire, and the kill 0.26 s later.
catch='wait 1.2\ndebug swim 0 40 6\nframes 5\nDURABILITY\ndebug fish-ahead 74\nframes 2\nexpect /harpoon/state == 1\nkey fire\nframes 1\nwait 0.26\n'

seed
check "a catch by a worn speargun" run "${catch/DURABILITY/debug durability 100}dump $data/worn.json\n"
# The first lake's fish: a carp worth 8 or a cobia worth 12.
check "the catch costs the speargun the fish's price" test "$(held worn)" = 92 -o "$(held worn)" = 88
check "the speargun still works" is worn '.harpoon.state == 5 and .popups.current == null'
worn=$(held worn)
check "restart" run "frames 20\ndump $data/restart.json\n"
check "the restart keeps the durability the catch left" test "$(held restart)" = "$worn"

seed
check "a catch by a speargun at 0" run "${catch/DURABILITY/debug durability 0}dump $data/broken.json\nframes 3\ndump $data/gone.json\n\
click Simple Popup Button 1\nframes 2\ndump $data/closed.json\n"
check "the popup sends the player to buy a new one" \
  is broken '.popups.current == {"kind": "Simple", "title": "The speargun is broken", "body": "Buy a new speargun to continue your hunt", "buttons": [{"name": "Buy", "active": true}]}'
check "with the sound of the break" is broken '[.sounds[].clip] | index("DM-CGS-09") != null'
check "the penniless player is given Speargun1's 60 and 5" is broken '.record.Gold == 65'
check "within three frames the speargun is gone" is gone '[.equipment.pocket.children[] | select(.kind == 28)] == [] and .harpoon.animator == null'
check "and the hand is held" is gone '.player.held == 10'
check "the saved tree holds no speargun" \
  test "$(jq -r '.strings.PLAYER_DATA | fromjson | .PlayersData | fromjson | [.objects[] | select(.equipmentType == 28)] | length' "$data/prefs.json")" = 0
check "Buy closes the popup" is closed '.popups.current == null'
check "Buy opens the shop" is closed '.views == ["Shop"]'
finish
