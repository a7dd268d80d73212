#!/usr/bin/env bash
# The tutorial tasks as a returning player meets them: the strip shows the first task, which
# the record holds as the current one; a catch counts a unit towards it; a tournament start
# completes "Take part in the tournament" and logs its event once. A malformed "tasks" resource
# leaves the game running with no tasks, the error in the state and the record untouched;
# tasks_tool reads the shipped file and refuses the damaged one.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
returning() { # folder
  rm -rf "$data/$1" && mkdir -p "$data/$1"
  printf '%s' '{"strings":{"PLAYER_DATA":"{\"isNotFirstStart\":true}"}}' > "$data/$1/prefs.json"
}
play() { # folder, script text, more flags
  printf '%b' "$2" > "$data/$1/script"
  "$bin" --headless --data-dir "$data/$1" --dt 0.02 --seed 1 --lang en --script "$data/$1/script" "${@:3}" >"$data/$1/out" 2>"$data/$1/err" ||
    { echo "run failed:"; cat "$data/$1/err"; return 1; }
}

returning catch
# The catch as harpoon_catch.script drives it.
check "a catch" play catch "wait 1.2\ndump $data/start.json\ndebug swim 0 40 6\nframes 5\ndebug fish-ahead 74\nframes 2\nkey fire\nframes 1\nwait 0.3\ndump $data/caught.json\nquit\n"
check "the first task is the current one" is start.json '.record.TutorialStepCurrent == "Shoot 4 fish" and .tutorial.guide == "Shoot 4 fish"'
check "the strip shows its title" is start.json "[.ui.texts[] | select(.path | endswith(\"Task Line/Task Title/Text\")) | .text] == [\"Shoot 4 fish\"]"
check "the tutorial started with the shipped list" is start.json '.tutorial.isInit and (.tutorial.tasks | length) == 15 and .tutorial.error == null'
check "the catch adds a unit to the first task" is caught.json \
  '.record.FishesKilled == 1 and any(.record.TutorialStepsCount[]; .step == "Shoot 4 fish" and .count >= 1)'

returning tournament
check "a tournament" play tournament "wait 1.5\nclick Menu Button\nwait 0.3\nclick Side Menu Tournament\nwait 6.5\nclick startBtn\nwait 2\ndump $data/started.json\nquit\n"
check "its start completes the task" is started.json '.record.TutorialStepsList | index("Take part in the tournament") != null'
check "and logs its event once, with value 0" test "$(grep -c '"name":"Take_part_in_the_tournament","params":\[{"name":"value","type":"int","value":0}\]' "$data/tournament/analytics.jsonl")" -eq 1

# The packer's reader: the shipped file as JSON, a cut one refused with its error's kind and offset.
tool="$(dirname "$bin")/tools/tasks_tool"
mkdir -p "$data/tool"
check "tasks_tool reads the shipped list" sh -c "'$tool' read '$(dirname "$bin")/content/tasks' > '$data/tool/shipped.json'"
check "as the authored tasks, a missing string as null" is tool/shipped.json \
  '(.TutorialTask | length) == 15 and .TutorialTask[0] == {"name": "Shoot 4 fish", "cnt": 4, "rewarded": 20, "equipmentType": null, "equipmentCategory": "Fishes"}'
head -c 100 "$(dirname "$bin")/content/tasks" > "$data/tool/cut"
"$tool" read "$data/tool/cut" >/dev/null 2>"$data/tool/err"
check "a cut file exits 2" test $? -eq 2
check "with one line naming the error and its offset" sh -c "test \$(wc -l < '$data/tool/err') -eq 1 && grep -Eq '(Truncated|BadLength|BadCount|NoMessageEnd) at byte [0-9]+' '$data/tool/err'"

# A damaged resource: a copy of the game's folder with its "tasks" cut short.
mkdir -p "$data/game" && cp -r "$(dirname "$bin")/content" "$data/game/" && cp "$bin" "$data/game/"
head -c 100 "$(dirname "$bin")/content/tasks" > "$data/game/content/tasks"
returning damaged
jq '.strings.PLAYER_DATA |= (fromjson | .TutorialStepCurrent = "Shoot a carp" | tojson)' "$data/damaged/prefs.json" > "$data/damaged/p" && mv "$data/damaged/p" "$data/damaged/prefs.json"
bin="$data/game/$(basename "$bin")"
check "the game runs without tasks" play damaged "wait 1.5\ndump $data/damaged.json\nquit\n"
check "the state tells why" is damaged.json '.tutorial.tasks == [] and (.tutorial.error | test("at byte"))'
check "the record is untouched" is damaged.json '.record.TutorialStepCurrent == "Shoot a carp" and .record.TutorialStepsCount == []'
check "the strip is empty" is damaged.json "[.ui.texts[] | select(.path | endswith(\"Task Line/Task Title/Text\")) | .text] | all(. == \"\")"
finish
