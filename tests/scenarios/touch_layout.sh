#!/usr/bin/env bash
# The diver's buttons hang on the screen's bottom right corner: on a 16:9 and a 20:9 screen
# they keep the same place from that corner (a wider screen must not leave them stranded
# towards the middle) and stay within a right thumb's reach.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
printf '{"strings":{"PLAYER_DATA":"{\\"isNotFirstStart\\":true}"}}' > "$data/prefs.json"
# The fire button shows only while the speargun follows a fish: lock on to one first.
printf 'wait 1.5\ndebug swim 0 44 -30\nframes 2\ndebug fish-ahead 30\nframes 3\nexpect /harpoon/state == 1\ndump %s\n' "$data/ui.json" > "$data/script"
# One line per button: name, then its gaps to the right and bottom edges and its far corner's
# reach from the screen corner, in screen pixels (the rectangles are in canvas reference
# units, 1920x1080 across the whole screen).
corner() { # width height
  "$bin" --headless --data-dir "$data" --dt 0.02 --seed 1 --lang en --size "$1x$2" --script "$data/script" >/dev/null 2>&1 &&
    jq -r --argjson w "$1" --argjson h "$2" '.ui.buttons[] | select(.path | startswith("Touch Controls/")) |
      .rect as [$x, $y, $bw, $bh] | [.name, ((1920 - $x - $bw) * $w / 1920), ($y * $h / 1080),
      ((1920 - $x) * $w / 1920), (($y + $bh) * $h / 1080)] | map(tostring) | join(" ")' "$data/ui.json" | sort
}
wide=$(corner 1600 720)
narrow=$(corner 1280 720)
check "three buttons on the touch controls" test "$(printf '%s\n' "$narrow" | wc -l)" -eq 3
same_place() {
  paste -d' ' <(printf '%s\n' "$narrow") <(printf '%s\n' "$wide") |
    awk '{ d = 0; for (i = 2; i <= 5; i++) { x = $i - $(i + 5); if (x < 0) x = -x; if (x > d) d = x }
           if ($1 != $6 || d > 1.5) { print "moved: " $0; bad = 1 } } END { exit bad }'
}
check "the same place from the corner on 16:9 and 20:9" same_place
within_reach() { # every far corner within 60 % of the height from the screen corner
  printf '%s\n' "$narrow" "$wide" | awk '{ if ($4 > 0.6 * 720 || $5 > 0.6 * 720) { print "out of reach: " $0; bad = 1 } } END { exit bad }'
}
check "within the thumb's reach" within_reach
finish
