# Shared set-up of the window tests, sourced with the test's arguments: the game and the
# picture checker, a scratch folder removed on exit, and runs in a window on a virtual display.
set -euo pipefail
game=$1
check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# -noreset: the display outlives its last client, so a next window opens at once.
in_window() { xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$@"; }

# Runs `FUNCTION ARG` for each ARG side by side (each game on a display of its own), so a test's
# waits on the game's clock overlap; fails if any of them failed.
side_by_side() { # FUNCTION ARG...
    local run=$1 pid failed=0
    local pids=()
    shift
    for arg in "$@"; do
        "$run" "$arg" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    return "$failed"
}

# DEEPLINE_KEEP_SCREENSHOTS=DIR keeps the pictures to look at.
keep_screenshots() {
    if [ -n "${DEEPLINE_KEEP_SCREENSHOTS:-}" ]; then
        mkdir -p "$DEEPLINE_KEEP_SCREENSHOTS"
        cp "$work"/*.png "$DEEPLINE_KEEP_SCREENSHOTS"/
    fi
}
