#!/usr/bin/env bash
# A whole tournament as a returning player with the starting kit plays it: the side menu's
# entry opens the lobby, which searches for players for 1.5 to 6 s before start may be
# pressed; the starting Cobia is sold; the clock runs 3 minutes with a pip at the start and
# one near the end; without a catch the player is 4th, loses, gains 2 rating points, and
# the four divers' ratings are stored; closing the table ends the tournament.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
printf '%s' '{"strings":{"PLAYER_DATA":"{\"isNotFirstStart\":true}"}}' > "$data/prefs.json"
dumps='wait 1.5\nclick Menu Button\nwait 0.3\nclick Side Menu Tournament\nframes 2\ndump %s/open.json\nwait 1.45\ndump %s/searching.json\nwait 4.6\ndump %s/ready.json\nclick startBtn\nwait 20\ndump %s/running.json\nwait 158\ndump %s/end.json\nclick closeBtn\nframes 2\ndump %s/closed.json\nquit\n'
printf "$dumps" "$data" "$data" "$data" "$data" "$data" "$data" > "$data/script"
check "the tournament runs" "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$data/script"

check "the lobby opens" is open.json '.views == ["Lobby"] and .paused'
check "searching for players" is open.json '.popups.current.kind == "LoadingPopup" and .popups.current.title == "Searching for players"'
check "TOURNAMENT_STARTED with count 0" is open.json 'any(.analytics.events[]; .name == "TOURNAMENT_STARTED" and .params[0].name == "count" and .params[0].value == 0)'
check "the starting Cobia is sold for 12 gold" is open.json '.record.Gold == 12 and ([.. | objects | select(.name? == "Cobia")] | length == 0)'
check "the entry is hidden" is open.json 'all(.ui.buttons[]; .name != "Side Menu Tournament")'
check "the tournament is on" is open.json '.tournament.mode and .tournament.panel and (.tournament.standings | length) == 4'
check "start cannot be pressed at 1.5 s" is searching.json 'all(.ui.buttons[]; .name != "startBtn")'
check "start can be pressed by 6 s" is ready.json 'any(.ui.buttons[]; .name == "startBtn")'
check "four of four players" is ready.json 'any(.ui.texts[]; (.path | endswith("Members/Text")) and .text == "4 / 4")'
check "the lobby lists the player first" is ready.json '[.ui.texts[] | select(.path | test("Players/Lobby Row/Name")) | .text][0] == "You"'
check "the search popup is gone" is ready.json '.popups.current == null'
check "the clock runs" is running.json '.views == [] and .tournament.clock == "02:33" and .tournament.beeps == 1'
# A bar shows a name cut to five characters.
check "one bar per participant, in standings order" is running.json '[.tournament.bars[].name] == [.tournament.standings[].name[0:5]] and all(.tournament.bars[]; .fill >= 0 and .fill <= 1)'
check "the rivals score" is running.json '.tournament.standings[0].score > 0 and .tournament.standings[3].name == "You"'
check "the clock ran out" is end.json '.tournament.mode == false and .tournament.beeps == 2 and .tournament.results'
check "a pip as the clock starts" is open.json 'any(.sounds[]; .clip == "pikShoot")'
check "and one near the end" is end.json 'any(.sounds[]; .clip == "pikShoot" and .time > 175)'
check "the player is 4th" is end.json 'any(.ui.texts[]; .text == "You took 4 place")'
check "a loss is counted" is end.json '.record.LoseCount == 1 and .record.WinCount == 0 and any(.analytics.events[]; .name == "PLAYER_LOSE" and .params[0].value == 1)'
check "four ratings stored" is end.json '.record.PlayersRating | fromjson | (.players | length) == 4 and .players[3] == {"equipmentType": 7, "rating": 2}'
check "the player's rating is kept with his equipment" is end.json '.equipment.person.eqSer.playerRating == 2'
check "the table is closed" is closed.json '.tournament.panel == false and .tournament.results == false'
check "TOURNAMENT_STOPPED" is closed.json 'any(.analytics.events[]; .name == "TOURNAMENT_STOPPED" and .params[0].value == 0)'
check "the entry is back" is closed.json 'any(.ui.buttons[]; .name == "Side Menu Tournament")'
finish
