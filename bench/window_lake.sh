#!/usr/bin/env bash
# Measures the real window under a virtual display (Xvfb, Mesa llvmpipe) at 1280x720:
# boot to the first shown frame, frames per second over a run of frames (the cap is 60),
# process CPU time per frame (llvmpipe draws on the CPU, so this includes the drawing),
# the renderer's own CPU time to prepare and submit a frame, and its draw calls.
# With "demo-canvas" the interface's demo canvas is up over the lake throughout.
# Usage: bench/window_lake.sh path/to/deepline [frames] [demo-canvas]
set -euo pipefail
game=$1
frames=${2:-600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
samples=10
{
    echo "frames 30"
    if [ "${3:-}" = demo-canvas ]; then echo "debug demo-canvas on"; fi
    echo "dump $work/start.json"
    for i in $(seq 1 $samples); do
        echo "frames $((frames / samples))"
        echo "dump $work/sample$i.json"
    done
    echo "quit"
} > "$work/run.script"

# The game's own CPU time (user and system, its drawing threads included), not the X server's.
cat > "$work/cputime.py" <<'PY'
import resource, subprocess, sys
subprocess.run(sys.argv[2:], check=True)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
open(sys.argv[1], "w").write(f"{usage.ru_utime} {usage.ru_stime}")
PY
xvfb-run -a -s "-screen 0 1280x720x24" python3 "$work/cputime.py" "$work/cpu" \
    "$game" --size 1280x720 --data-dir "$work/data" --seed 1 --verbose --script "$work/run.script" 2>"$work/err" >/dev/null
boot=$(sed -n 's/.*first frame shown \([0-9.]*\) ms after start.*/\1/p' "$work/err" | head -n 1)
python3 - "$work" "$((frames / samples * samples))" "$boot" "$samples" <<'PY'
import json, sys
work, frames, boot, samples = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
start = json.load(open(f"{work}/start.json"))
taken = [json.load(open(f"{work}/sample{i}.json")) for i in range(1, samples + 1)]
end = taken[-1]
render_ms = sum(t["render"]["cpuMs"] for t in taken) / samples
user, system = (float(x) for x in open(f"{work}/cpu").read().split())
seconds = end["wallTime"] - start["wallTime"]
total_frames = end["frame"]
print(f"boot to first frame: {boot} ms")
print(f"frames per second: {frames / seconds:.1f} (capped at 60)")
print(f"process CPU per frame: {(user + system) * 1000 / total_frames:.2f} ms (whole run, drawing included)")
print(f"renderer CPU per frame (prepare and submit; llvmpipe rasterizes inside it): {render_ms:.2f} ms, mean of {samples} frames")
print(f"draw calls: {end['render']['drawCalls']}, triangles: {end['render']['triangles']}, instances: {end['render']['instances']}")
PY
