#!/usr/bin/env bash
# Takes the same set of window pictures of the game at every run, on a virtual X display: the
# terms screen of a first start, the first start upright and sideways, the first sale, a mid game, a popup, and the late game with
# the whole farm built, near the farmer and the whole map at once, each PNG named for what it
# shows, in FOLDER (default the source tree's shots/). A window run with --frames steps the game as a headless one does, so one build gives
# the same pictures on any machine. The later shots go on from saves that a headless autoplay
# makes here.
# Usage: scripts/shots.sh [FOLDER]
set -euo pipefail
out=""
if [ $# -gt 0 ]; then
    mkdir -p "$1"
    out="$(cd "$1" && pwd)"
fi
cd "$(dirname "${BASH_SOURCE[0]}")/.."
out="${out:-$PWD/shots}"
mkdir -p "$out"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target farmshop
game=build/release/app/farmshop
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shot NAME WIDTHxHEIGHT FRAMES [GAME OPTIONS...]: the picture of the last frame, from a data
# folder of its own (a copy of the save in $from when set), so no shot changes another's; its
# report beside it in the work folder.
shot() {
    local name="$1" size="$2" frames="$3"
    shift 3
    if [ -n "${from:-}" ]; then
        cp -r "$work/$from" "$work/$name"
    fi
    xvfb-run -a -s "-screen 0 ${size}x24" "$game" --quiet --seed 1 --size "$size" \
        --frames "$frames" --data-dir "$work/$name" --report "$work/$name.json" \
        --screenshot "$out/$name.png" "$@"
    echo "$out/$name.png"
}

# save NAME SECONDS: a data folder $work/NAME where the bot has played that long headless; the
# shots go on from copies of it, as a player who comes back does.
save() {
    "$game" --headless --autoplay --quiet --seed 1 --seconds "$2" --data-dir "$work/$1" >/dev/null
}

# A first start asks for the terms over the loading screen; the farm behind them once accepted.
shot terms_portrait 540x960 5
shot first_start_portrait 540x960 120 --consent accept
shot first_start_landscape 1280x720 120 --consent accept
# The bot's first sale comes about 18 game seconds in; the coins are still flying a second later.
shot first_sale 540x960 1140 --autoplay
if grep -q '"first_sale_seconds": null' "$work/first_sale.json"; then
    echo "shots: no sale by the first_sale picture's last frame" >&2
    exit 1
fi

save ten_minutes 600
from=ten_minutes shot mid_game 540x960 300 --autoplay
from=ten_minutes shot popup_upgrades 540x960 120 --popup UpgradePopup

# Half an hour of the bot unlocks and builds the whole farm.
save half_hour 1800
from=half_hour shot late_game_portrait 540x960 300 --autoplay
from=half_hour shot late_game_landscape 1280x720 300 --autoplay
# The whole map in one frame: the camera frames all of the walkable ground.
from=half_hour shot late_map_portrait 540x960 300 --overview
from=half_hour shot late_map_landscape 1280x720 300 --overview
