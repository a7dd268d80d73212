#!/usr/bin/env bash
# The saved game under damage and faults, checked from outside: damaged stores keep what can
# be read and say so, stores out of reach are left alone, a second game on one folder is
# refused, and a full disk is told while playing and in the exit code. Checks that need root
# (a small tmpfs) or a user other than root (a mode 000 file) say so when they cannot run.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
run() { # data folder, expected exit code, script text
  printf '%b' "$3" > "$scratch/script"
  "$bin" --headless --data-dir "$1" --dt 0.02 --seed 1 --lang en --script "$scratch/script" >"$scratch/out" 2>"$scratch/err"
  local code=$?
  [ "$code" -eq "$2" ] || { echo "exit code $code, expected $2:"; cat "$scratch/out" "$scratch/err"; return 1; }
}
record() { printf '{\\"Gold\\":%s,\\"Experience\\":41,\\"isNotFirstStart\\":true}' "$1"; }
kept_copy() { cmp -s "$1/original" "$(ls "$1"/prefs.json.corrupt-* 2>/dev/null | head -n 1)"; }

partly='Part of your progress could not be read'
wholly='Your progress could not be read'
n=0
while IFS='|' read -r what store copied expectations; do
  n=$((n + 1))
  data="$scratch/seeded$n"
  mkdir -p "$data"
  printf '%s' "$store" > "$data/original"
  cp "$data/original" "$data/prefs.json"
  check "$what" run "$data" 0 "frames 10\n$expectations"
  if [ "$copied" = copied ]; then
    check "$what: the original bytes are kept" kept_copy "$data"
  else
    check "$what: no copy is needed" test -z "$(ls "$data"/prefs.json.corrupt-* 2>/dev/null)"
  fi
done <<TABLE
one bad ints member|{"ints":{"GAME_STARTED__0":"x"},"strings":{"PLAYER_DATA":"$(record 123)"}}|copied|expect /record/Gold == 123\nexpect /popups/current/title == "$partly"\n
a repeated root key|{"strings":{"PLAYER_DATA":"$(record 123)"}, "strings": {}}|copied|expect /record/Gold == 123\nexpect /popups/current/title == "$partly"\n
a store that is no JSON|{"strings":{"PLAYER_DATA":|copied|expect /record/Gold == 5\nexpect /popups/current/title == "$wholly"\n
negative gold|{"strings":{"PLAYER_DATA":"$(record -100)"}}||expect /record/Gold == 0\nexpect /popups/current == null\n
TABLE

# Debug amounts stop at zero and at the 32-bit limit.
check "debug amounts saturate" run "$scratch/seeded4" 0 \
  'frames 10\ndebug gems -5\ndebug gems -5\nexpect /record/Gems == 0\ndebug gold 2147483647\ndebug gold 9\nexpect /record/Gold == 2147483647\n'

# Three starts, three experience points on disk.
data="$scratch/starts"
mkdir -p "$data"
printf '{"strings":{"PLAYER_DATA":"%s"}}' "$(record 10)" > "$data/prefs.json"
for start in 1 2 3; do run "$data" 0 'frames 10\n' || break; done
check "three starts raise the stored experience by 3" \
  test "$(jq -r '.strings.PLAYER_DATA | fromjson | .Experience' "$data/prefs.json")" -eq 44

# A store the game cannot read is never moved, replaced or written; the game stops with exit 2.
data="$scratch/folder-in-the-way"
mkdir -p "$data/prefs.json"
check "a folder where the store should be exits 2" run "$data" 2 'frames 10\n'
check "it says what is wrong" grep -q "cannot read .*prefs.json" "$scratch/err"
check "it is left alone" test "$(ls -A "$data")" = "prefs.json" -a -z "$(ls -A "$data/prefs.json")"

if [ "$(id -u)" -ne 0 ]; then as_other=""; elif command -v setpriv >/dev/null; then as_other="setpriv --reuid=nobody --regid=nogroup --clear-groups"; fi
if [ -n "${as_other+set}" ]; then
  data="$scratch/mode000"
  mkdir -p "$data"
  printf '{"strings":{"PLAYER_DATA":"%s"}}' "$(record 7)" > "$data/prefs.json"
  cp "$data/prefs.json" "$scratch/mode000-original"
  chmod 000 "$data/prefs.json"
  [ -n "$as_other" ] && chown -R nobody "$data" && chmod 755 "$scratch"
  printf 'frames 10\n' > "$data/script"
  $as_other "$bin" --headless --data-dir "$data" --script "$data/script" >"$scratch/out" 2>"$scratch/err"
  code=$?
  check "a mode 000 store exits 2" test "$code" -eq 2
  check "it says the store cannot be read" grep -q "cannot read .*Permission denied" "$scratch/err"
  chmod 600 "$data/prefs.json"
  check "the mode 000 store is untouched" cmp -s "$scratch/mode000-original" "$data/prefs.json"
  check "nothing is added beside it" test "$(ls -A "$data")" = "$(printf 'prefs.json\nscript')"
else
  echo "SKIP: a mode 000 store needs a user other than root, and setpriv is missing"
fi

# A second game on one folder is refused; the first, holding the folder while it reads its
# script, then plays and saves as usual.
data="$scratch/shared"
mkdir -p "$data"
mkfifo "$scratch/first-script"
"$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --script - <"$scratch/first-script" >"$scratch/first-out" 2>&1 &
first=$!
exec 3>"$scratch/first-script"
for _ in $(seq 50); do [ -e "$data/.write-test" ] || break; sleep 0.1; done
sleep 0.5
check "a second game on the folder exits 2" run "$data" 2 'frames 10\n'
check "it names the folder" grep -qF "$data" "$scratch/err"
printf 'frames 10\ndebug gold 3\n' >&3
exec 3>&-
wait "$first"
check "the first game played on and ended well" test $? -eq 0
check "the first game saved" test "$(jq -r '.strings.PLAYER_DATA | fromjson | .Gold' "$data/prefs.json")" -eq 8

# A full disk: the player is told while saves fail, the old store stays whole, and the run
# ends with exit code 3.
disk="$scratch/disk"
mkdir -p "$disk"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=256k tmpfs "$disk" 2>/dev/null; then
  printf '{"strings":{"PLAYER_DATA":"%s"}}' "$(record 50)" > "$disk/prefs.json"
  dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null
  truncate -s -4096 "$disk/filler" # room for the start-up probe, none for a store with the diver's kit
  check "a full disk ends with exit 3" run "$disk" 3 \
    'frames 10\ndebug gold 500\nwait 4\nexpect /popups/current/title == "Your progress is not being saved"\n'
  check "the exit is explained" grep -q "the last save .* failed" "$scratch/err"
  check "the store on disk is whole, from before the failed saves" \
    test "$(jq -r '.strings.PLAYER_DATA | fromjson | .Gold' "$disk/prefs.json")" -eq 50
  umount "$disk"
else
  echo "SKIP: a full disk needs root to mount a small tmpfs"
fi
finish
