#!/usr/bin/env bash
# Command-line flags, the data directory and the store file, checked from outside.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
work=$scratch
exits() { # expected code, command...
  local want=$1; shift
  "$@" >"$work/out" 2>"$work/err"
  [ $? -eq "$want" ]
}

check "unknown flag exits 2" exits 2 "$bin" --headless --bogus
check "unknown flag prints the usage" grep -q "usage: deepline" "$work/err"
check "bad value exits 2" exits 2 "$bin" --headless --dt zero
check "--help exits 0" exits 0 "$bin" --help
check "--version exits 0" exits 0 "$bin" --version
check "frame limit exits 0" exits 0 "$bin" --headless --data-dir "$work/d1" --max-frames 120
: > "$work/not-a-dir"
check "unusable data directory exits 2" exits 2 "$bin" --headless --data-dir "$work/not-a-dir/sub" --max-frames 1
check "unusable data directory is named" grep -q "data directory" "$work/err"
check "missing script exits 2" exits 2 "$bin" --headless --data-dir "$work/d1" --script "$work/nothing.txt"

# A corrupt store is moved aside with its bytes intact, and the game still starts.
mkdir -p "$work/d2"
printf '{"ints": {"Graphics": 2}, broken' > "$work/d2/prefs.json"
cp "$work/d2/prefs.json" "$work/original"
printf 'frames 5\nexpect /gameState == "BootstrapState"\n' > "$work/s"
check "corrupt store: game starts" exits 0 "$bin" --headless --data-dir "$work/d2" --script "$work/s"
moved=$(ls "$work/d2"/prefs.json.corrupt-* 2>/dev/null | head -n 1)
check "corrupt store: moved aside" test -n "$moved"
check "corrupt store: original bytes kept" cmp -s "$work/original" "${moved:-/dev/null}"
check "corrupt store: warning logged" grep -q "prefs.json" "$work/err"

# Fifty frames of 0.02 s move the wall clock of a headless run on by exactly one second.
printf 'dump %s\nframes 50\ndump %s\n' "$work/a.json" "$work/b.json" > "$work/s2"
check "wall clock run" exits 0 "$bin" --headless --data-dir "$work/d3" --dt 0.02 --script "$work/s2"
wall() { sed -n 's/^  "wallTime": \(.*\),$/\1/p' "$1"; }
check "wall clock advances by exactly 1.0" awk -v a="$(wall "$work/a.json")" -v b="$(wall "$work/b.json")" \
  'BEGIN { exit !(b - a == 1.0) }'

# A script from standard input.
check "script from stdin" exits 0 sh -c "printf 'frames 3\nexpect /frame == 3\n' | '$bin' --headless --data-dir '$work/d4' --script -"

finish
