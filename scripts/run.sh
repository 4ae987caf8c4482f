#!/usr/bin/env bash
# Builds the release preset and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target farmshop
if [ $# -eq 0 ]; then
    set -- --headless --autoplay --seconds 300
fi
exec build/release/app/farmshop "$@"
