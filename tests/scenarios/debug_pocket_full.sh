#!/usr/bin/env bash
# Items granted by the developer tools keep to the pocket's capacity: once it is full, the
# next one is refused with the tip "7" and nothing is made.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
{
  echo "frames 10"
  echo "dump $data/start.json"
  for _ in $(seq 1 120); do echo "debug AddEquipment Carp"; done
  echo "frames 2"
  echo "dump $data/full.json"
} > "$data/script"
"$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --script "$data/script" >"$data/out" 2>"$data/err"
check "the run ends well" test $? -eq 0
capacity=$(jq '.equipment.pocket.eqSer.capacity' "$data/start.json")
check "the pocket has a capacity" test "$capacity" -gt 2
check "the pocket is filled to its capacity, not over" test "$(jq '.equipment.pocket.children | length' "$data/full.json")" -eq "$capacity"
tip='Your pocket and backpack are full' # the English text of "7"
check "the refusal is the no-room tip" jq -e --arg tip "$tip" '.ui.texts | any(.text == $tip)' "$data/full.json"
check "the refusal is logged" grep -q "debug: the pocket is full; no Carp added" "$data/err"
check "the save holds what the pocket holds" \
  test "$(jq -r '.prefs.strings.PLAYER_DATA | fromjson | .PlayersData | fromjson | .objects | map(select(.equipmentType == 15)) | length' "$data/full.json")" -eq "$((capacity - 2))"
finish
