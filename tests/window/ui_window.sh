#!/usr/bin/env bash
# The interface in the real window on a virtual display: the demo canvas (every control,
# texts in all six languages) drawn over the lake, at a desktop and a phone-shaped window size, then taken away.
# Every picture must be real, and showing or hiding the canvas must change what is seen.
# DEEPLINE_KEEP_SCREENSHOTS=DIR keeps the pictures to look at.
set -euo pipefail
game=$1
check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

in_window() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }

shoot() { # SIZE NAME
    cat > "$work/$2.script" <<SCRIPT
frames 30
screenshot $work/$2-lake.png
debug demo-canvas on
frames 3
expect /ui/texts/1/text contains "Улов дня"
expect /ui/texts/2/text contains "İğne, şişe"
expect /ui/buttons/0/name == "Buy"
click Buy
frames 1
expect /render/drawCalls > 3
screenshot $work/$2-demo.png
debug demo-canvas off
frames 2
expect /ui/texts == []
screenshot $work/$2-after.png
quit
SCRIPT
    SDL_AUDIODRIVER=dummy in_window "$game" --size "$1" --data-dir "$work/data-$2" --seed 3 --script "$work/$2.script"
    "$check" "$work/$2-demo.png" "$work/$2-lake.png"
    "$check" "$work/$2-demo.png" "$work/$2-after.png"
}

shoot 1280x720 wide
shoot 1170x540 phone

if [ -n "${DEEPLINE_KEEP_SCREENSHOTS:-}" ]; then
    mkdir -p "$DEEPLINE_KEEP_SCREENSHOTS"
    cp "$work"/*.png "$DEEPLINE_KEEP_SCREENSHOTS"/
fi
echo "interface window test passed"
