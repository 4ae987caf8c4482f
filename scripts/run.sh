#!/usr/bin/env bash
# Builds the release preset and starts the game in a window (where no display exists, the game
# plays a short headless demo instead); arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target farmshop
exec build/release/app/farmshop "$@"
