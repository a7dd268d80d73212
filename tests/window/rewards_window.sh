#!/usr/bin/env bash
# The reward screens in the real window, in English and in Russian: the victory view with both
# claims, the HUD's counters and rewarded banner, the lucky wheel and its prize popup, and the gem
# shop's three pages with a purchase's confirmation. Every picture must be real and differ from
# the lake behind. Frames step a fixed tenth of a second, the clocks with them, so a loaded
# machine changes how long the test takes, not whether the shot lands or an advertisement's
# pacing comes due.
source "$(dirname "$0")/common.sh" "$@"

shoot() { # LANG
    local at="$work/$1"
    mkdir -p "$at/data"
    jq -n '{strings: {PLAYER_DATA: ({Gold: 100, Gems: 50, SkipAds: 1, isNotFirstStart: true, CurrentLevelCycle: 2, FishesKilled: 20, Experience: 600} | tojson)}}' \
        > "$at/data/prefs.json"
    cat > "$at/script" <<SCRIPT
wait 1.2
screenshot $work/$1-lake.png
# The banner comes out 45 s after the start.
wait 46
screenshot $work/$1-banner.png
debug swim 0 40 6
frames 5
# The lock is counted in frames, not seconds, so a slow machine still gets it; more shots in case
# the fish moved off in real time (with the victory open they do nothing).
debug fish-ahead 74
frames 3
key fire
frames 1
wait 2
debug fish-ahead 74
frames 3
key fire
frames 1
wait 2
debug fish-ahead 74
frames 3
key fire
frames 1
wait 3
expect /views == ["Victory"]
screenshot $work/$1-victory.png
click btnClaim
# The level steps go on through the pocket, the quests and the lakes.
wait 1
key back
wait 1
key back
wait 1
key back
wait 1
expect /views == []
click Menu Button
wait 0.5
click Side Menu Lucky Spin
wait 1
screenshot $work/$1-wheel.png
click btnRoulet
wait 10
expect /popups/current/buttons/0/active == true
screenshot $work/$1-prize.png
click Simple Popup Button 1
wait 1
click Menu Button
wait 0.5
click Side Menu In-Game Shop
wait 1
screenshot $work/$1-gems-equipment.png
click Mask3
wait 1.5
screenshot $work/$1-gems-confirm.png
click Simple Popup Button 1
wait 1
click Golds
wait 0.5
screenshot $work/$1-gems-gold.png
click Gems
wait 0.5
screenshot $work/$1-gems-gems.png
click InAppShop Close
quit
SCRIPT
    SDL_AUDIODRIVER=dummy in_window "$game" --size 1280x720 --dt 0.1 --lang "$1" --data-dir "$at/data" --seed 3 --script "$at/script"
    for screen in victory wheel prize gems-equipment gems-confirm gems-gold gems-gems; do
        "$check" "$work/$1-$screen.png" "$work/$1-lake.png"
    done
    "$check" --min-changed 3 "$work/$1-gems-gold.png" "$work/$1-gems-gems.png"
    "$check" --min-changed 1 "$work/$1-banner.png" "$work/$1-lake.png"
}

side_by_side shoot en ru

keep_screenshots
echo "rewards window test passed"
