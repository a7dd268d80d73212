#!/usr/bin/env bash
# What a second start on the same device finds: first-time events stay sent (the first dive
# among them), a start with no change saves only its experience point, and a language switched in play is gone.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
run() { # script text; the run must end with exit 0
  printf '%b' "$1" > "$data/script"
  "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$data/script" >"$data/out" 2>"$data/err" ||
    { echo "run failed:"; cat "$data/out" "$data/err"; return 1; }
}
count() { grep -c "\"name\":\"$1\"" "$data/analytics.jsonl"; }

dive='tap 960 540\nwait 3.2\nexpect /player/finishedDiving == true\n'
check "first run" run "frames 20\n${dive}debug lang ru\nframes 3\nexpect /localization/activeLanguage == \"Russian\"\ndebug gold 1\n"
check "first run logs Ostrel_initialized" test "$(count Ostrel_initialized)" -eq 1
check "first run logs its dive" test "$(count DIVE_PROCESS_FINISHED)" -eq 1
check "first run logs one GAME_STARTED" test "$(count GAME_STARTED)" -eq 1
cp "$data/prefs.json" "$data/after-first"

check "second run" run "frames 20\n${dive}expect /localization/activeLanguage == \"English\"\nexpect /record/Experience == 2\n"
check "second run logs no GAME_STARTED" test "$(count GAME_STARTED)" -eq 1
check "second run's dive is not logged" test "$(count DIVE_PROCESS_FINISHED)" -eq 1
check "second run initialises analytics again" test "$(count Ostrel_initialized)" -eq 2
# Each start's experience point is saved and nothing else changes: the gold the first run
# earned stays, though the first-shot lesson has not been shown yet.
unchanged_part() { jq -S '.strings.PLAYER_DATA |= (fromjson | del(.Experience))' "$1"; }
record() { jq -r ".strings.PLAYER_DATA | fromjson | .$1" "$2"; }
check "a start with no change saves only its experience point" \
  test "$(unchanged_part "$data/after-first")" = "$(unchanged_part "$data/prefs.json")"
check "the second start's point is on disk" test "$(record Experience "$data/prefs.json")" -eq 2
check "the first run's gold kept" test "$(record Gold "$data/prefs.json")" -eq 6

check "third run" run 'frames 20\nexpect /record/Experience == 3\n'
check "three starts, three points on disk" test "$(record Experience "$data/prefs.json")" -eq 3
finish
