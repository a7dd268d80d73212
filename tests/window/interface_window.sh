#!/usr/bin/env bash
# The interface in the real window on a virtual display, at a desktop and a phone-shaped
# size: the preloader's start-up view and loading screen, then the demo canvas (every
# control, texts in all six languages) over the lake and taken away again. Every picture
# must be real, and each of them must change what is seen of the lake.
source "$(dirname "$0")/common.sh" "$@"

shoot() { # SIZE NAME
    # The start-up progress view veils the lake for a second; a level load shows the loading
    # screen; the demo canvas comes after both have gone.
    cat > "$work/$2.script" <<SCRIPT
frames 6
expect /scene contains "Initial"
screenshot $work/$2-start.png
wait 1.5
screenshot $work/$2-lake.png
debug load-level Level2
frames 1
expect /preloader/isLoading == true
screenshot $work/$2-loading.png
wait 1
expect /preloader/isLoading == false
debug demo-canvas on
frames 3
expect /ui/texts contains {"path": "Demo Canvas/Safe Area/Languages/Line 1", "text": "Русский  Улов дня: щука, ёрш — 1\u00a0250 золота"}
expect /ui/texts contains {"path": "Demo Canvas/Safe Area/Languages/Line 2", "text": "Türkçe  Günün avı: İğne, şişe, ılık — 1.250 altın"}
click Buy
frames 1
expect /render/drawCalls > 3
screenshot $work/$2-demo.png
debug demo-canvas off
frames 2
expect /ui/texts == [{"path": "Interface/Safe Area/GamePlay/Content/HUD In-Game Shop/Plus", "text": "+"}, {"path": "Interface/Safe Area/GamePlay/Content/Menu Button/Bars", "text": "☰"}]
screenshot $work/$2-after.png
quit
SCRIPT
    SDL_AUDIODRIVER=dummy in_window "$game" --size "$1" --data-dir "$work/data-$2" --seed 3 --script "$work/$2.script"
    "$check" "$work/$2-start.png" "$work/$2-lake.png"
    "$check" "$work/$2-loading.png" "$work/$2-lake.png"
    "$check" "$work/$2-demo.png" "$work/$2-lake.png"
    "$check" "$work/$2-demo.png" "$work/$2-after.png"
}

shoot 1280x720 wide
shoot 1170x540 phone

keep_screenshots
echo "interface window test passed"
