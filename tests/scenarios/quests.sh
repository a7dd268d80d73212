#!/usr/bin/env bash
# The quest screen of a returning player with two completed tasks not claimed yet: a tap on the
# strip opens it and pauses the game; claim all pays both rewards, marks both claimed, closes
# the screen and plays "money" (asked three times, heard once: a playing sound is not
# restarted); a restart shows them claimed. The doubled claim pays twice the reward after a
# rewarded advertisement, and nothing, leaving the row claimable, when there is none.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
seed() { # folder
  rm -rf "$data/$1" && mkdir -p "$data/$1"
  jq -n '{strings: {PLAYER_DATA: ({Gold: 100, isNotFirstStart: true, TutorialStepCurrent: "Shoot a carp",
          TutorialStepsList: ["Shoot 4 fish", "Shoot a carp"],
          TutorialStepsCount: [{step: "Shoot 4 fish", count: 4, isClaimed: false}, {step: "Shoot a carp", count: 1, isClaimed: false}]}
          | tojson)}}' > "$data/$1/prefs.json"
}
play() { # folder, ads mode, script text
  printf '%b' "$3" > "$data/$1/script"
  "$bin" --headless --data-dir "$data/$1" --dt 0.02 --seed 1 --lang en --ads "$2" --script "$data/$1/script" >"$data/$1/out" 2>"$data/$1/err" ||
    { echo "run failed:"; cat "$data/$1/err"; return 1; }
}
claims='[.ui.buttons[].path | select(test("Quest[0-9]+/buttons/ClaimBtn$"))] | length'

seed all
check "claim all" play all none "wait 1.5\nclick Task Line\nframes 2\ndump $data/open.json\nclick btnClaimAll\nframes 3\ndump $data/claimed.json\nquit\n"
check "the strip opens the quest screen and pauses the game" is open.json '.views == ["Quest"] and .paused'
check "a row per task, two of them done" is open.json "(.ui.texts | any(.text == \"(2/15)\")) and ($claims) == 2"
check "claim all pays 20 and 15" is claimed.json '.record.Gold == 135 and [.record.TutorialStepsCount[].isClaimed] == [true, true]'
check "and closes the screen" is claimed.json '.views == [] and (.paused | not)'
check "money is heard once" is claimed.json '[.sounds[] | select(.clip == "money")] | length == 1'
check "a restart" play all none "wait 1.5\nclick Task Line\nframes 2\ndump $data/again.json\nquit\n"
check "shows them claimed" is again.json "($claims) == 0 and .record.Gold == 135 and (.ui.texts | any(.text == \"(2/15)\"))"

seed ready
check "a doubled claim with an advertisement" play ready ready "wait 23\nclick Task Line\nframes 2\nclick Quest00/buttons/ClaimBtnx2\nwait 7\ndump $data/doubled.json\nquit\n"
check "pays twice the reward" is doubled.json '.record.Gold == 140 and [.record.TutorialStepsCount[].isClaimed] == [true, false]'

seed none
check "a doubled claim without one" play none none "wait 23\nclick Task Line\nframes 2\nclick Quest00/buttons/ClaimBtnx2\nwait 7\ndump $data/refused.json\nquit\n"
check "pays nothing and stays claimable" is refused.json ".record.Gold == 100 and ([.record.TutorialStepsCount[].isClaimed] == [false, false]) and ($claims) == 2"
finish
