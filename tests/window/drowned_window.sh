#!/usr/bin/env bash
# The diver's air in the real window on a virtual display, at a desktop and a phone-shaped
# size: swimming with air to spare, the warning vignettes closing in with little air left, and
# the drowned screen with its revive and give-up buttons. Every picture must be real and each
# must change what is seen.
source "$(dirname "$0")/common.sh" "$@"

shoot() { # SIZE NAME
    # A returning player, so the HUD's oxygen bar shows.
    mkdir -p "$work/data-$2"
    printf '%s' '{"strings":{"PLAYER_DATA":"{\"isNotFirstStart\":true}"}}' > "$work/data-$2/prefs.json"
    cat > "$work/$2.script" <<SCRIPT
wait 1.2
debug swim 0 45 6
frames 3
screenshot $work/$2-swimming.png
debug air 8
wait 0.6
expect /ui/texts contains {"path": "Interface/Safe Area/GamePlay/Content/Oxygen/Oxygen Text", "text": "5%"}
screenshot $work/$2-warning.png
wait 8
expect /player/dead == true
wait 1.2
expect /ui/buttons/0/name != ""
screenshot $work/$2-drowned.png
quit
SCRIPT
    SDL_AUDIODRIVER=dummy in_window "$game" --size "$1" --data-dir "$work/data-$2" --seed 3 --script "$work/$2.script"
    "$check" "$work/$2-warning.png" "$work/$2-swimming.png"
    "$check" "$work/$2-drowned.png" "$work/$2-warning.png"
}

shoot 1280x720 wide
shoot 1170x540 phone

keep_screenshots
echo "drowned window test passed"
