#!/usr/bin/env bash
# Fails when a source file differs from what clang-format (the project's .clang-format) makes of
# it, and names the files; `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
unformatted=$(git ls-files --cached --others --exclude-standard -z -- '*.h' '*.cpp' |
    xargs -0 -P "$(nproc)" -n 20 clang-format --dry-run 2>&1 |
    sed -n 's/^\([^:]*\.\(h\|cpp\)\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
    echo "Not formatted with clang-format (run clang-format -i on them):" >&2
    echo "$unformatted" | sed 's/^/  /' >&2
    exit 1
fi
