#!/usr/bin/env bash
# The diver's air under water: it falls a second a second from a full tank, warns below 20,
# 10 and 5 s left, and at zero the diver drowns. Giving up loses the catch, sets the gold to 5
# and reloads the lake once with the diver on the boat and full air; reviving with no
# advertisement to show reloads the lake too, keeping the catch and the gold.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
run() { # script text; the run must end with exit 0
  rm -rf "$data/d" && mkdir -p "$data/d"
  printf '%b' "$1" > "$data/script"
  "$bin" --headless --data-dir "$data/d" --dt 0.02 --seed 1 --lang en --script "$data/script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
events() { grep -c "\"name\":\"$1\"" "$data/d/analytics.jsonl"; }
tip='.ui.texts | any(.path == "Popups/Safe Area/Middle Tip/Middle Tip Panel/Message" and .text == "Running out of air")'
warnings='[.sounds[] | select(.clip | test("^getHit"))] | length'
fishes='[.equipment.person | .. | objects | select(.kind == 16)] | length' # the starting kit's Cobia

dive='wait 1.2\ndebug gold 40\ndebug swim 0 45 6\nframes 2\n'
# No fish: a shark's bite would cut the countdown short.
check "drowning run" run "${dive}debug clear-fish\nframes 1\ndump $data/full.json\nwait 10\ndump $data/ten.json\ndebug air 20.5\nwait 1\ndump $data/w20.json\nwait 7\ndump $data/w20-later.json\nwait 3\ndump $data/w10.json\nwait 5\ndump $data/w5.json\nwait 4.6\ndump $data/dead.json\nwait 0.5\ndump $data/death-logged.json\nclick Give Up\nframes 3\ndump $data/gave-up.json\n"
check "under water the air starts full" is full.json '.player.underwater and .player.maxOxygen == 180 and .player.oxygen >= 179.9'
check "ten seconds later ten seconds are gone" is ten.json '.player.oxygen > 169.9 and .player.oxygen < 170.1'
check "below 20 s the first warning" is w20.json "($tip) and ($warnings) == 1"
check "the first warning shows once" is w20-later.json "(($tip) | not) and ($warnings) == 1"
check "below 10 s the second" is w10.json "($tip) and ($warnings) == 2"
check "below 5 s the third" is w5.json "($tip) and ($warnings) == 3"
check "at zero the diver drowns" is dead.json '.player.dead and .player.oxygen == 0 and .record.DeathCount == 1'
check "the death is logged with the record's count" is dead.json '.analytics.events | any(.name == "death" and .params[0].value == 1)'
check "the drowning counter waits half a second" is dead.json '(.prefs.ints.DEATH // 0) == 0'
check "then counts one" is death-logged.json '.prefs.ints.DEATH == 1 and (.analytics.events | any(.name == "DEATH" and .params[0].value == 1))'
check "the drowned screen offers both choices" is death-logged.json '[.ui.buttons[].name] | index("Revive") != null and index("Give Up") != null'
check "giving up is counted" is gave-up.json '.prefs.ints.DEATH_RESET == 1'
check "giving up loses the catch" is gave-up.json "($fishes) == 0"
check "and leaves 5 gold" is gave-up.json '.record.Gold == 5'
check "the lake reloads once, lake 0" test "$(grep -c '"name":"LOAD_LEVEL","params":\[{"name":"count","type":"int","value":0}' "$data/d/analytics.jsonl")" -eq 1
check "the diver is back on the boat with full air" is gave-up.json '.player.onBoat and (.player.dead | not) and .player.oxygen == 180'
check "the drowned screen is gone" is gave-up.json '[.ui.buttons[].name] | index("Give Up") == null'
check "the lake has its fish again" is gave-up.json '.fish | length > 0'
check "and one of the five tracks plays" is gave-up.json '.soundManager.music.clip | IN("Ave_Marimba", "bbc_rockpool", "Chee_Zee_Jungle", "Drums_of_the_Deep", "New_Composition_2")'

check "revive run" run "${dive}dump $data/before.json\ndebug air 0.5\nwait 1.2\nclick Revive\nframes 3\ndump $data/revived.json\n"
check "revived once" test "$(events LOAD_LEVEL)" -eq 1
check "no give-up counted" is revived.json '(.prefs.ints.DEATH_RESET // 0) == 0'
check "the catch is kept" is revived.json "($fishes) == 1"
check "the gold is kept" test "$(jq .record.Gold "$data/before.json")" = "$(jq .record.Gold "$data/revived.json")"
check "alive on the boat with full air" is revived.json '.player.onBoat and (.player.dead | not) and .player.oxygen == 180'
finish
