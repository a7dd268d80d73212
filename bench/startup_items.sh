#!/usr/bin/env bash
# Start-up with a big save: the headless start and 60 frames over a saved pocket of N items
# (3,000 by default), in paired runs of two builds (A and B alternating), with the medians of
# their CPU time (user + system) and peak memory. The save is made by build A: a new player
# is given one carp by the developer tools, then the saved tree is filled with copies of it
# (fresh ids, their own weights), out of the water as a catch in the pocket is, and A starts
# once on it so the file is in the game's own form.
# Usage: bench/startup_items.sh BUILD_A BUILD_B [pairs] [items]
set -euo pipefail
a=$1
b=$2
pairs=${3:-9}
items=${4:-3000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { "$1" --headless --seed 1 --dt 0.02 --lang en --data-dir "$2" --max-frames "${3:-60}" >/dev/null 2>&1; }

mkdir "$work/seed"
printf 'frames 10\ndebug AddEquipment Carp\nframes 2\n' > "$work/seed.script"
"$a" --headless --seed 1 --dt 0.02 --lang en --data-dir "$work/seed" --script "$work/seed.script" >/dev/null 2>&1
python3 - "$work/seed/prefs.json" "$work/fixture.json" "$items" <<'PY'
import json, random, sys, uuid
source, target, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
store = json.load(open(source))
record = json.loads(store["strings"]["PLAYER_DATA"])
tree = json.loads(record["PlayersData"])
objects = tree["objects"]
pocket = next(o for o in objects if o["equipmentType"] == 8)
carp = next(o for o in objects if o["equipmentType"] == 15)
pocket["eqSer"]["capacity"] = count + 10
rng = random.Random(1)
held = sum(1 for o in objects if o["eqSer"]["parentStr"] == pocket["id"])
for _ in range(count - held):
    copy = json.loads(json.dumps(carp))
    copy["id"] = copy["eqSer"]["id"] = str(uuid.UUID(int=rng.getrandbits(128), version=4))
    copy["eqSer"]["fishWeight"] = round(rng.uniform(0.5, 3.0), 2)
    copy["eqSer"]["isActive"] = False
    objects.append(copy)
compact = dict(separators=(",", ":"), ensure_ascii=False)
record["PlayersData"] = json.dumps(tree, **compact)
store["strings"]["PLAYER_DATA"] = json.dumps(record, **compact)
open(target, "w").write(json.dumps(store, indent=2, ensure_ascii=False) + "\n")
PY
mkdir "$work/settle"
cp "$work/fixture.json" "$work/settle/prefs.json"
run "$a" "$work/settle"
cp "$work/settle/prefs.json" "$work/fixture.json"
echo "save: $(stat -c %s "$work/fixture.json") bytes, $items items in the pocket"

for i in $(seq 1 "$pairs"); do
    for side in a b; do
        game=$a
        [ "$side" = b ] && game=$b
        rm -rf "$work/data"
        mkdir "$work/data"
        cp "$work/fixture.json" "$work/data/prefs.json"
        /usr/bin/time -f "%U %S %M" -a -o "$work/$side.times" "$game" --headless --seed 1 --dt 0.02 --lang en \
            --data-dir "$work/data" --max-frames 60 >/dev/null 2>&1
    done
done
python3 - "$work" "$a" "$b" <<'PY'
import statistics, sys
work = sys.argv[1]
for side, game in (("a", sys.argv[2]), ("b", sys.argv[3])):
    rows = [tuple(map(float, line.split())) for line in open(f"{work}/{side}.times") if line[:1].isdigit()]
    cpu = [u + s for u, s, _ in rows]
    print(f"{side.upper()} {game}: CPU median {statistics.median(cpu):.3f} s (user {statistics.median(r[0] for r in rows):.3f}, "
          f"system {statistics.median(r[1] for r in rows):.3f}; {min(cpu):.2f}-{max(cpu):.2f}), "
          f"peak RSS median {statistics.median(r[2] for r in rows) / 1024:.1f} MiB, {len(rows)} runs")
PY
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
