#!/usr/bin/env bash
# The lake floor as the diver meets it: nine tiles round the boat after start-up; after a
# dive and 15 s swimming south (away from the north shore) the ring is laid round the tile
# he is over, the water volume round him and at most 130 decorations; a jump far across the
# lake gets the ring under him within a follow check; the graphics probe is stored once.
set -u
bin=$1
source "$(dirname "$0")/checks.sh"
data=$scratch
is() { jq -e "$2" "$data/$1" >/dev/null; } # dump file, jq test
cat > "$data/script" <<SCRIPT
frames 10
dump $data/start.json
tap 640 360
wait 3.5
stick 0 -1
wait 15
stick 0 0
wait 1
dump $data/swum.json
debug swim 700 30 -700
frames 31
dump $data/far.json
SCRIPT
play() { "$bin" --headless --data-dir "$data" --dt 0.02 --seed 7 --lang en --script "$data/script" >"$data/out" 2>&1; }
check "the run ends well" play

# Tiles 0-7 at the offsets (-,-) (-,0) (-,+) (0,-) (0,+) (+,-) (+,0) (+,+) x 300 round the last.
check "nine tiles round the boat" is start.json '.world.terrain as $t | $t.isInit and ($t.tiles | length) == 9 and $t.current == $t.tiles[8].name
  and ([$t.tiles[].position] == [[-450,-6,-450],[-450,-6,-150],[-450,-6,150],[-150,-6,-450],[-150,-6,150],[150,-6,-450],[150,-6,-150],[150,-6,150],[-150,-6,-150]])'
check "the fish all found water" is start.json '.fish | length == 18'
# The ring round the current tile: one tile on each of the nine places, within 0.01.
ring='.world.terrain as $t | ($t.tiles[] | select(.name == $t.current) | .position) as $c
  | [$t.tiles[] | [((.position[0] - $c[0]) / 300), ((.position[2] - $c[2]) / 300)]] as $d
  | ($d | flatten | all(.[]; ((. - (. | round)) | fabs) < 0.0001 and (. | fabs) < 1.0001))
    and ($d | map(map(round)) | unique | length) == 9'
near() { # dump, how far from the current tile's middle the diver may be
  is "$1" ".world.terrain as \$t | (\$t.tiles[] | select(.name == \$t.current) | .position) as \$c | .player.position as \$p
    | ((\$p[0] - \$c[0] - 150) | fabs) <= $2 and ((\$p[2] - \$c[2] - 150) | fabs) <= $2"
}
check "after the swim he is far from the boat" is swum.json '.player.position[2] < -300 and .player.underwater'
check "the ring is laid round the current tile" is swum.json "$ring"
check "the diver is over its middle tile" near swum.json 150
check "the water is round him" is swum.json '.world.water as $w | .player.position as $p | (($w[0] - $p[0]) | fabs) <= 50 and (($w[2] - $p[2]) | fabs) <= 50'
check "decorations stay capped" is swum.json '.world.scenery.started and .world.scenery.decorations > 0 and .world.scenery.decorations <= 130'
check "the shafts have come" is swum.json '.world.effects.active and .world.effects.raysSpawned == 10'
check "far across the lake the ring is under him" near far.json 150
check "and still whole" is far.json "$ring"
check "the probe is stored once, and the level-0 counts" is far.json '.prefs.ints.GraphicsSet == 1 and .prefs.ints.Graphics == 0'

# A returning player in lake 2, his device measured: the scenery starts with the floor, and
# the lake keeps its own colour ("#35815B") over the first lake's the scenery starts in.
mkdir -p "$data/lake2"
printf '%s' '{"ints":{"GraphicsSet":1},"strings":{"PLAYER_DATA":"{\"isNotFirstStart\":true,\"Lake\":2}"}}' > "$data/lake2/prefs.json"
printf 'frames 60\ndump %s\n' "$data/lake2.json" > "$data/lake2/script"
back() { "$bin" --headless --data-dir "$data/lake2" --dt 0.02 --seed 7 --lang en --script "$data/lake2/script" >"$data/lake2/out" 2>&1; }
check "a returning player's run ends well" back
check "his window is decorated from the start" is lake2.json '.world.scenery.started and .world.scenery.decorations > 0'
check "lake 2 keeps its fog colour" is lake2.json '.render.fog.color[0:3] | map(. * 255 | round) == [53, 129, 91]'
finish
