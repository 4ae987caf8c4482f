#!/usr/bin/env bash
# Builds a preset (dev unless named) and runs every test under it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset="${1:-dev}"
scripts/setup.sh
if [ -n "${CI:-}" ]; then
    export FARMSHOP_WERROR=ON
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
