#!/usr/bin/env bash
# The lake above and below the water, with the HUD, must look as it did before the renderer
# learnt to skip what the camera cannot see: each shot is compared with its reference picture
# (tests/window/references), mean absolute difference at most 2 % of full scale.
source "$(dirname "$0")/common.sh" "$@"
references="$(dirname "$0")/references"

# Past the start-up progress view, which fades over the lake for its first second or so.
cat > "$work/lake.script" <<SCRIPT
wait 3
expect /render/camera == "Main Camera"
screenshot $work/above.png
debug camera 4 45 6 12 30
frames 3
expect /render/depthOfField == true
screenshot $work/below.png
quit
SCRIPT
in_window "$game" --data-dir "$work/data" --seed 3 --script "$work/lake.script"
keep_screenshots

"$check" --max-mean-diff 2 "$references/lake_above.png" "$work/above.png" "$references/lake_below.png" "$work/below.png"
echo "window test passed"
