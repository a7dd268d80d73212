#!/usr/bin/env bash
# What reaches the disk when a run ends: a returning player's gold, earned in the last frame
# of a run, is in the store's file however the run ends (the script's end, quit, the frame
# limit, a failed expectation, a bad line), and the next start reads it.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
seed() {
  printf '%s' '{"strings":{"PLAYER_DATA":"{\"Gold\":123,\"Experience\":41,\"isNotFirstStart\":true}"}}' > "$data/prefs.json"
}
run() { # expected exit code, extra flags, script text
  printf '%b' "$3" > "$data/script"
  # shellcheck disable=SC2086
  "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en $2 --script "$data/script" >"$data/out" 2>"$data/err"
  local code=$?
  [ "$code" -eq "$1" ] || { echo "exit code $code, expected $1:"; cat "$data/out" "$data/err"; return 1; }
}
gold() { jq -r '.strings.PLAYER_DATA | fromjson | .Gold' "$data/prefs.json"; }

seed
check "a script that ends right after earning gold" run 0 "" 'frames 10\ndebug gold 500\n'
check "the file holds the new gold" test "$(gold)" -eq 623
check "the next start reads it" run 0 "" 'frames 10\nexpect /record/Gold == 623\n'

while IFS='|' read -r how code flags text; do
  seed
  check "$how" run "$code" "$flags" "$text"
  check "$how: the file holds the gold" test "$(gold)" -eq 130
done <<'EOF'
quit|0||frames 10\ndebug gold 7\nquit\nframes 100\n
the frame limit|0|--max-frames 11|frames 10\ndebug gold 7\nframes 100\n
a failed expectation|1||frames 10\ndebug gold 7\nexpect /record/Gold == 0\n
a bad script line|2||frames 10\ndebug gold 7\ndebug gold lots\n
EOF
finish
