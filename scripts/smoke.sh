#!/usr/bin/env bash
# Plays the game in a window on a virtual X display: 120 frames of the farm, and the screenshot
# must not be blank (the WindowSmoke test of the dev build). Build the dev preset first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
xvfb-run -a -s "-screen 0 1280x720x24" build/dev/tests/app/app_tests --gtest_filter='WindowSmoke.*'
