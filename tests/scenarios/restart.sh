#!/usr/bin/env bash
# What a second start on the same device finds: first-time events stay sent (the first dive
# among them), a start with no change writes nothing, and a language switched in play is gone.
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
check "a start with no change leaves the store as it was" cmp -s "$data/after-first" "$data/prefs.json"

check "third run" run 'frames 20\nexpect /record/Experience == 2\n'
finish
