#!/usr/bin/env bash
# Plays the game in a window on a virtual X display (the WindowSmoke tests of the dev build): the
# screenshot of 120 frames of the farm must not be blank, two counted runs must show the same
# picture, and a window run must report as a headless one does. Build the dev preset first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/setup.sh
xvfb-run -a -s "-screen 0 1280x720x24" build/dev/tests/app/app_tests --gtest_filter='WindowSmoke.*'
