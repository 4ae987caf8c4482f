#!/usr/bin/env bash
# Fails on an include that goes against the folders' layer order, so a dependency cycle cannot
# creep back in. Lowest first:
#
#   engine/ -> services/ -> game/save -> game/economy -> game/world -> game/presentation
#   -> game/ui -> game/tutorial -> game/session -> app/, debug/, tools/
#
# A folder may include its own layer and any layer below it. Besides, nothing above engine/
# names the platform libraries the engine wraps (SDL, OpenGL, OpenAL, SQLite, Recast/Detour).
# Tests, benchmarks and fuzz targets may include anything.
#
# scripts/layer-exceptions.txt lists the upward includes that are known and still to be undone,
# one "file -> included file" per line. An include missing from it fails, and so does a line for
# an include that is gone, so the list only shrinks.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

exceptions=scripts/layer-exceptions.txt
layers=(engine services game/save game/economy game/world game/presentation game/ui
        game/tutorial game/session app debug tools)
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
    own=$(rank_of "$file")
    while IFS= read -r included; do
        other=$(rank_of "$included")
        if [ "$other" -gt "$own" ]; then
            echo "$file -> $included" >>"$found"
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    if [ "$own" -gt 0 ] && grep -qE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($platform)" "$file"; then
        echo "$file -> a platform library the engine wraps" >>"$found"
    fi
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' | grep -E '^(engine|services|game|app|debug|tools)/')

status=0
if new=$(sort -u "$found" | comm -23 - <(grep -v '^#' "$exceptions" | sort -u)) && [ -n "$new" ]; then
    echo "Includes against the layer order (see scripts/check-layers.sh for the order):" >&2
    echo "$new" | sed 's/^/  /' >&2
    echo "Hand the object in from above (its settings or an event) instead of including upwards." >&2
    status=1
fi
if gone=$(grep -v '^#' "$exceptions" | sort -u | comm -13 <(sort -u "$found") -) && [ -n "$gone" ]; then
    echo "These includes are gone; delete their lines from $exceptions:" >&2
    echo "$gone" | sed 's/^/  /' >&2
    status=1
fi
exit "$status"
