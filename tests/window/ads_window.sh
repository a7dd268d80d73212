#!/usr/bin/env bash
# The advertisement stand-in in the real window, in English and Russian: the "No ads" popup
# when none is ready, the interstitial card and the rewarded card (loaded 20 s after the
# player's data, so that shot waits). Every picture must be real and differ from the last.
source "$(dirname "$0")/common.sh" "$@"

shoot() { # LANG
    mkdir -p "$work/data-$1"
    cat > "$work/$1.script" <<SCRIPT
wait 1.5
screenshot $work/$1-game.png
debug ad rewarded
wait 0.5
expect /popups/current/kind == "Simple"
screenshot $work/$1-no-ads.png
click Simple Popup Button 1
wait 1
debug ad interstitial
wait 1
expect /ads/showing == "interstitial"
screenshot $work/$1-interstitial.png
wait 5
expect /ads/showing == null
wait 20
expect /ads/rewardedReady == true
debug ad rewarded
wait 1
expect /ads/showing == "rewarded"
screenshot $work/$1-rewarded.png
click btnAdClose
wait 0.5
expect /ads/showing == null
quit
SCRIPT
    SDL_AUDIODRIVER=dummy in_window "$game" --size 1280x720 --lang "$1" --data-dir "$work/data-$1" --seed 3 --script "$work/$1.script"
    "$check" "$work/$1-no-ads.png" "$work/$1-game.png"
    "$check" "$work/$1-interstitial.png" "$work/$1-no-ads.png"
    "$check" "$work/$1-rewarded.png" "$work/$1-game.png"
}

side_by_side shoot en ru

keep_screenshots
echo "ads window test passed"
