#!/usr/bin/env bash
# Runs one automation script headless in a fresh data directory and checks how it ends.
# Header lines in the script set the run up:
#   # args: FLAGS           extra command-line flags
#   # exit: N               expected exit code (default 0)
#   # stderr: TEXT          text the error output must contain
#   # prefs: JSON           prefs.json written before the run
set -u
binary=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

header() { sed -n "s/^# $1: //p" "$script" | head -n 1; }
args=$(header args)
want_exit=$(header exit)
want_stderr=$(header stderr)
prefs=$(header prefs)
[ -n "$prefs" ] && printf '%s' "$prefs" > "$data/prefs.json"

# shellcheck disable=SC2086
"$binary" --headless --data-dir "$data" --dt 0.02 --seed 1 $args --script "$script" >"$data/out" 2>"$data/err"
code=$?
status=0
if [ "$code" != "${want_exit:-0}" ]; then
  echo "exit code $code, expected ${want_exit:-0}"
  status=1
fi
if [ -n "$want_stderr" ] && ! grep -qF -- "$want_stderr" "$data/err"; then
  echo "stderr lacks: $want_stderr"
  status=1
fi
if [ $status -ne 0 ]; then
  echo "--- stdout"; cat "$data/out"; echo "--- stderr"; cat "$data/err"
fi
exit $status
