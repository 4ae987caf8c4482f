#!/usr/bin/env bash
# Kills a headless game that plays and saves with SIGKILL at a random moment, N times (1000 by
# default), and after each kill checks that the save it left loads: the store opens as it is
# (nothing moved aside as damaged), both save strings are there or neither is, farmshop-save
# decodes them, and no earlier start found a damaged save. Every round plays on from the store the
# kill before left, so starts are killed too. Run by hand after scripts/test.sh (or with
# BUILD=build/release after building that preset); CI does not run it, as it takes some minutes.
#
#   scripts/kill-test.sh [N]
#
# Prints how many of the N kills left a save that loads; a store that did not is copied to
# kill-test-failures/ and the script exits with status 1.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

rounds=${1:-1000}
build=${BUILD:-build/dev}
game=$build/app/farmshop
tool=$build/tools/farmshop-save
for program in "$game" "$tool"; do
    if [ ! -x "$program" ]; then
        echo "No $program: build first (scripts/test.sh), or set BUILD to a build folder." >&2
        exit 2
    fi
done

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Up to 1.5 s of wall time: start-up and about ten of the game's saves, 60 game seconds apart.
random_delay() {
    awk -v r="$RANDOM" 'BEGIN { printf "%.3f", r / 32767 * 1.5 }'
}

save_loads() {
    local keys errors map player
    errors=$(mktemp)
    if ! keys=$("$tool" --data-dir "$data" keys 2>"$errors") ||
        ! "$tool" --data-dir "$data" dump >/dev/null 2>>"$errors" ||
        [ -s "$errors" ] || compgen -G "$data/prefs.sqlite.corrupt-*" >/dev/null; then
        rm -f "$errors"
        return 1
    fi
    rm -f "$errors"
    map=$(grep -cx 'MapSaveData' <<<"$keys" || true)
    player=$(grep -cx 'PlayerSaveData' <<<"$keys" || true)
    [ "$map" = "$player" ] && ! grep -q '\.damaged' <<<"$keys"
}

loadable=0
for ((round = 1; round <= rounds; round++)); do
    "$game" --headless --autoplay --quiet --seed "$round" --seconds 100000 --data-dir "$data" \
        >/dev/null 2>&1 &
    pid=$!
    sleep "$(random_delay)"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if save_loads; then
        loadable=$((loadable + 1))
    else
        mkdir -p kill-test-failures
        cp -r "$data" "kill-test-failures/round-$round"
        echo "Round $round: the save does not load; the store is in kill-test-failures/round-$round" >&2
        rm -rf "${data:?}"/*
    fi
done

echo "$loadable of $rounds kills left a save that loads"
[ "$loadable" -eq "$rounds" ]
