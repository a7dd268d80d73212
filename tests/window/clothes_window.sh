#!/usr/bin/env bash
# The diver's clothes in the real window on a virtual display: seen close up on the boat bare,
# then in a full kit (wetsuit, fins, mask and aqualung of one tier), and swimming in it. Every
# picture must be real, and the kit must change what is seen: plainly a part of the close view
# on the boat, and the swimmer, smaller in the follow view.
source "$(dirname "$0")/common.sh" "$@"

# A returning player owning a full kit of the third tier, worn or not.
seed() { # DIR STATE (1 worn, 2 taken off)
    mkdir -p "$1"
    local items='{"equipmentType":7,"id":"d1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"d1"}},
{"equipmentType":8,"id":"k1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"k1","parentStr":"d1","capacity":100}},
{"equipmentType":28,"id":"s1","scene":0,"isPlayerOwn":true,"eqSer":{"id":"s1","parentStr":"k1","state":1}}'
    local n=0
    for kind in 36 87 3 31; do # WetSuit3, Fins3, Mask3, Aqualung3
        n=$((n + 1))
        items="$items,{\"equipmentType\":$kind,\"id\":\"c$n\",\"scene\":0,\"isPlayerOwn\":true,\"eqSer\":{\"id\":\"c$n\",\"parentStr\":\"k1\",\"state\":$2}}"
    done
    jq -n --arg tree "{\"objects\":[$items]}" '{strings: {PLAYER_DATA: ({isNotFirstStart: true, RenewPassStruct: true, PlayersData: $tree} | tojson)}}' > "$1/prefs.json"
}

shoot() { # NAME STATE: the seated diver from beside the boat, then swimming
    seed "$work/data-$1" "$2"
    cat > "$work/$1.script" <<SCRIPT
wait 2
debug camera 1.2 52.0 -2.2 15 290
frames 2
screenshot $work/$1-boat.png
debug swim 0 40 0
wait 1
screenshot $work/$1-swimming.png
quit
SCRIPT
    SDL_AUDIODRIVER=dummy in_window "$game" --size 1280x720 --data-dir "$work/data-$1" --seed 1 --script "$work/$1.script"
}

shoot bare 2
shoot kit 1
"$check" --min-changed 3 "$work/kit-boat.png" "$work/bare-boat.png"
"$check" --min-changed 0.5 "$work/kit-swimming.png" "$work/bare-swimming.png"

keep_screenshots
echo "clothes window test passed"
