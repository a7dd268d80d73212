#!/usr/bin/env bash
# One instant click (press and release with no pause) of the real mouse on the menu button,
# sent by xdotool to the window on a virtual display: the side menu opens and the diver stays
# on the boat.
source "$(dirname "$0")/common.sh" "$@"

cat > "$work/click.script" <<SCRIPT
wait 6
dump $work/state.json
quit
SCRIPT

cat > "$work/run.sh" <<RUN
#!/usr/bin/env bash
SDL_AUDIODRIVER=dummy "$game" --size 1280x720 --data-dir "$work/data" --seed 3 --script "$work/click.script" &
pid=\$!
window=\$(xdotool search --sync --onlyvisible --pid \$pid | head -1)
sleep 3
# The menu button's centre, 1825 996 of the 1920x1080 canvas, on a 1280x720 window.
xdotool mousemove --window "\$window" 1217 56 click 1
wait \$pid
RUN
chmod +x "$work/run.sh"
in_window "$work/run.sh"

jq -e '.player.hasDived == false' "$work/state.json" >/dev/null || { echo "the click on the menu button dived"; exit 1; }
jq -e '.ui.buttons[2].name == "Side Menu Close" and .ui.buttons[2].rect[0] == 1424' "$work/state.json" >/dev/null ||
    { echo "the side menu did not open: $(jq -c '.ui.buttons[2]' "$work/state.json")"; exit 1; }
echo "click window test passed"
