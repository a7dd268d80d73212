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

# Bounded input: each bad flag or script exits 2 with a line naming the problem, never a crash.
mkdir -p "$work/scripts"
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' '#' > "$work/scripts/huge"
printf 'frames 1\ndebug swim 1e39 0 0\n' > "$work/scripts/float"
printf 'frames 1e30\n' > "$work/scripts/frames"
printf 'wait 1e30\n' > "$work/scripts/wait"
long_lang=$(head -c 40000 /dev/zero | tr '\0' 'a')
while IFS='|' read -r what flag value message; do
  check "$what exits 2" exits 2 "$bin" --headless --data-dir "$work/d5" --max-frames 5 "$flag" "$value"
  check "$what: says why" grep -qF -- "$message" "$work/err"
done <<EOF
a 40,000-letter language|--lang|$long_lang|--lang takes
a language with a bad subtag|--lang|en-x|--lang takes
a script from a device without end|--script|/dev/zero|larger than 1 MiB
a script over 1 MiB|--script|$work/scripts/huge|larger than 1 MiB
a folder as script|--script|$work/scripts|is a folder
a frame limit beyond 64 bits|--max-frames|1e30|--max-frames takes
a frame limit with a fraction|--max-frames|12.5|--max-frames takes
a negative seed|--seed|-1|--seed takes
a seed beyond 64 bits|--seed|18446744073709551616|--seed takes
a size beyond the screen|--size|99999999999x720|--size takes
a swim beyond a float|--script|$work/scripts/float|is not a number
frames beyond any run|--script|$work/scripts/frames|frames:
a wait beyond any run|--script|$work/scripts/wait|wait:
EOF
printf 'frames 2\nexpect /frame == 2\n' > "$work/scripts/ok"
printf 'frames 1\n\v\f\nframes 1\n' > "$work/scripts/blank"
check "a line of vertical tabs and form feeds is blank" exits 0 "$bin" --headless --data-dir "$work/d5" --script "$work/scripts/blank"
check "the largest seed is taken" exits 0 "$bin" --headless --data-dir "$work/d5" --seed 18446744073709551615 --script "$work/scripts/ok"
check "a long language code within bounds is taken" exits 0 "$bin" --headless --data-dir "$work/d5" --lang zh_Hant_TW --script "$work/scripts/ok"

# A script from standard input.
check "script from stdin" exits 0 sh -c "printf 'frames 3\nexpect /frame == 3\n' | '$bin' --headless --data-dir '$work/d4' --script -"

finish
