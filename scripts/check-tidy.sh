#!/usr/bin/env bash
# Runs clang-tidy (the project's .clang-tidy) over every source file of the engine, the game, its
# services, the app and the tools, from a clang configuration in build/tidy, and fails on any
# warning. Only configures: clang-tidy reads the compile commands, nothing is built.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/tidy
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DFARMSHOP_BENCHMARKS=OFF >/dev/null
# run-clang-tidy fails only on errors, so the warnings are looked for in its output.
status=0
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "^$PWD/(engine|game|services|app|tools|debug)/" \
    >"$build/tidy.log" 2>&1 || status=$?
found=$(sed 's/\x1b\[[0-9;]*m//g' "$build/tidy.log" | grep -E '^/.*: (warning|error): ' | sort -u || true)
if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    echo "${found:-clang-tidy failed}" >&2
    echo "clang-tidy found the above (full output in $build/tidy.log)" >&2
    exit 1
fi
