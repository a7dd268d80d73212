#!/usr/bin/env bash
# Runs the real game in a window on a virtual display: the start-up screenshot, then a
# script that looks at the lake from above and from below the water, and at its fish gathered
# in front of the diver; the pictures must be real and differ. Also checks the clear failure without a display.
source "$(dirname "$0")/common.sh" "$@"

in_window "$game" --data-dir "$work/data" --seed 3 --screenshot "$work/start.png"

# A run that ends before the start-up has finished has no picture to give: not a success.
set +e
in_window "$game" --data-dir "$work/data" --max-frames 1 --screenshot "$work/early.png" 2>"$work/early.err"
code=$?
set -e
if [ "$code" -ne 1 ] || [ -e "$work/early.png" ] || ! grep -q "no screenshot written" "$work/early.err"; then
    echo "a screenshot run cut short: expected exit 1 and no file, got exit $code"
    exit 1
fi

# The start-up progress view is over the lake for its first second.
cat > "$work/lake.script" <<SCRIPT
wait 1.5
expect /render/camera == "Main Camera"
expect /render/clear == "sky"
screenshot $work/above.png
debug camera 4 45 6 12 30
frames 3
expect /render/fog/end == 20
expect /render/depthOfField == true
screenshot $work/below.png
debug sound Sounds/Test/Splash
frames 2
dump $work/sounds.json
debug swim 0 44 -30
frames 2
debug school 0 45.5 -19
frames 2
screenshot $work/school.png
quit
SCRIPT
# SDL's silent audio device stands in for a sound card, so the mixer backend itself plays.
SDL_AUDIODRIVER=dummy in_window "$game" --data-dir "$work/data" --seed 3 --script "$work/lake.script"

"$check" "$work/above.png" "$work/below.png" "$work/start.png" "$work/school.png"
# The music first; the test clip among the plays, whenever the rivals' dives splash in real time.
if ! jq -e '(.sounds[0].source | startswith("Music: ")) and any(.sounds[]; .clip == "Splash" and .source == "Debug Sound")' "$work/sounds.json" >/dev/null; then
    echo "the mixer did not play the music and the test clip:"; jq -c '.sounds' "$work/sounds.json"
    exit 1
fi

# Without any display the game says, in one line of its own, what is wrong and how to play
# anyway (system libraries may add their own complaints).
set +e
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$work/data" --max-frames 1 2>&1)
code=$?
set -e
message=$(printf '%s\n' "$output" | grep '^deepline:' || true)
if [ "$code" -ne 2 ] || [ "$(printf '%s\n' "$message" | wc -l)" -ne 1 ] || [[ "$message" != *"--headless"* ]]; then
    echo "without a display: expected one line naming --headless and exit 2, got exit $code:"
    echo "$output"
    exit 1
fi
# A driver offering only OpenGL 3.0 (Mesa told to pretend) is refused the same way.
set +e
output=$(MESA_GL_VERSION_OVERRIDE=3.0 in_window "$game" --data-dir "$work/data" --max-frames 1 2>&1)
code=$?
set -e
message=$(printf '%s\n' "$output" | grep '^deepline:' || true)
if [ "$code" -ne 2 ] || [[ "$message" != *"OpenGL 3.3"*"--headless"* ]]; then
    echo "with OpenGL 3.0 only: expected a line naming OpenGL 3.3 and --headless and exit 2, got exit $code:"
    echo "$output"
    exit 1
fi
echo "window test passed"
