#!/usr/bin/env bash
# The economy screens in the real window, in English and in Russian (long words): the fish
# pocket full and empty, the fish guide, the shop on two tabs with its detail panel and the
# dressed diver, and the lakes. Every picture must be real and differ from the lake behind.
source "$(dirname "$0")/common.sh" "$@"

tree='{"objects":[{"equipmentType":7,"id":"d1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"d1"}},
{"equipmentType":8,"id":"k1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"k1","parentStr":"d1","capacity":100}},
{"equipmentType":28,"id":"s1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"s1","parentStr":"k1","state":1,"healthAmount":700,"maxHealth":1050}},
{"equipmentType":21,"id":"f1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"f1","parentStr":"k1","fishWeight":4.2}},
{"equipmentType":15,"id":"f2","scene":0,"isPlayerOwn":true,"eqSer":{"id":"f2","parentStr":"k1","fishWeight":2.5}}]}'

shoot() { # LANG
    local at="$work/$1"
    mkdir -p "$at/data"
    jq -n --arg tree "$tree" '{strings: {PLAYER_DATA: ({Gold: 1000, isNotFirstStart: true, RenewPassStruct: true, PlayersData: $tree} | tojson)}}' \
        > "$at/data/prefs.json"
    cat > "$at/script" <<SCRIPT
wait 3
screenshot $work/$1-lake.png
click Menu Button
wait 0.5
click Side Menu Fish Pocket
frames 3
screenshot $work/$1-pocket.png
click btnGuide
frames 3
screenshot $work/$1-guide.png
click Guide Close
click btnSellAll
frames 3
click Menu Button
wait 0.5
click Side Menu Fish Pocket
frames 3
screenshot $work/$1-pocket-empty.png
click Pocket Close
click Menu Button
wait 0.5
click Side Menu Shop
frames 3
screenshot $work/$1-shop.png
click Speargun2/btnInfo
frames 3
screenshot $work/$1-shop-detail.png
click Info Close
click WetSuits
frames 2
click WetSuit1/btnBuy
frames 3
expect /views == ["Shop"]
screenshot $work/$1-shop-suits.png
click Shop Close
click Menu Button
wait 0.5
click Side Menu Lakes
frames 3
screenshot $work/$1-lakes.png
quit
SCRIPT
    SDL_AUDIODRIVER=dummy in_window "$game" --size 1280x720 --lang "$1" --data-dir "$at/data" --seed 3 --script "$at/script"
    for screen in pocket guide pocket-empty shop shop-detail shop-suits lakes; do
        "$check" "$work/$1-$screen.png" "$work/$1-lake.png"
    done
    "$check" "$work/$1-shop.png" "$work/$1-shop-suits.png"
}

shoot en
shoot ru

keep_screenshots
echo "screens window test passed"
