#!/usr/bin/env bash
# Fails on an include that goes against the folders' layer order, so a dependency cycle cannot
# creep back in. Lowest first:
#
#   engine/ -> services/ -> game/save -> game/economy -> game/session -> game/world
#   -> game/presentation -> game/ui -> game/tutorial -> game/scene -> debug/ -> app/ -> tools/
#
# game/session is the session's low layer (map elements, scene requests, the Session services
# that objects below the controller use); game/scene holds the game controller and the scene
# builders on top. debug/ (the command registry, consoles, cheats) sits on the whole game and under
# app/, whose composition root chooses which registry a run binds.
#
# A folder may include its own layer and any layer below it. Besides, nothing above engine/
# names the platform libraries the engine wraps (SDL, OpenGL, OpenAL, SQLite, Recast/Detour),
# and only engine/platform includes its SDL internals in engine/platform/sdl/.
# Tests, benchmarks and fuzz targets may include anything.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

layers=(engine services game/save game/economy game/session game/world game/presentation game/ui
        game/tutorial game/scene debug app tools)
platform='SDL|GL/|glad|sqlite3|Recast|Detour|DetourCrowd|AL/|al\.h|alc\.h'

rank_of() {
    local path=$1 best=-1 i
    for i in "${!layers[@]}"; do
        case "$path" in "${layers[$i]}"/*) best=$i ;; esac
    done
    echo "$best"
}

found=$(mktemp)
trap 'rm -f "$found"' EXIT
while IFS= read -r file; do
    [ -f "$file" ] || continue  # moved or deleted, not yet staged
    own=$(rank_of "$file")
    while IFS= read -r included; do
        other=$(rank_of "$included")
        if [ "$other" -gt "$own" ]; then
            echo "$file -> $included" >>"$found"
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    case "$file" in
        engine/platform/*) ;;
        *) if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine/platform/sdl/' "$file"; then
               echo "$file -> engine/platform/sdl/, which is private to engine/platform" >>"$found"
           fi ;;
    esac
    if [ "$own" -gt 0 ] && grep -qE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($platform)" "$file"; then
        echo "$file -> a platform library the engine wraps" >>"$found"
    fi
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -E '^(engine|services|game|app|debug|tools)/')

if [ -s "$found" ]; then
    echo "Includes against the layer order (see scripts/check-layers.sh for the order):" >&2
    sort -u "$found" | sed 's/^/  /' >&2
    echo "Hand the object in from above (its settings or an event) instead of including upwards." >&2
    exit 1
fi
