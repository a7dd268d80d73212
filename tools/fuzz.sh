#!/usr/bin/env bash
# Runs one libFuzzer target for a while: tools/fuzz.sh TARGET SECONDS
# TARGET is one of store_reader, json_codec, record_reader, equipment_tree, script_parser, command_line, tasks_reader.
# The asan preset builds the targets (clang, with the sanitizers). New inputs collect in
# build/asan/corpus/TARGET (seeded from tests/fuzz/corpus/TARGET); a crash leaves its input in
# build/asan/crashes/. Worth adding to the seeds: a small input
# that found a fault, once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ] || ! [ -d "tests/fuzz/corpus/$1" ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS (targets: $(ls tests/fuzz/corpus | tr '\n' ' '))" >&2
  exit 2
fi
target=$1
cmake --preset asan >/dev/null
cmake --build --preset asan --target "fuzz_$target" -j 4 >/dev/null
corpus=build/asan/corpus/$target
mkdir -p "$corpus" build/asan/crashes
# The game's own log lines would drown the fuzzer's: its stderr is closed, reports still show.
exec "build/asan/tests/fuzz/fuzz_$target" -max_total_time="$2" -close_fd_mask=2 -print_final_stats=1 \
  -artifact_prefix=build/asan/crashes/ "$corpus" "tests/fuzz/corpus/$target"
