#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*Fuzz.cpp) with clang in build/fuzz and runs each for the
# given seconds (default 60). New inputs collect in build/fuzz/corpus/<target>; the checked-in
# seeds in fuzz/corpus/<target> are read, never written. A finding leaves its input in
# build/fuzz/findings/<target> and makes the script fail.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds="${1:-60}"
build=build/fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DFARMSHOP_FUZZ=ON -DFARMSHOP_BENCHMARKS=OFF >/dev/null

targets=()
for source in fuzz/*Fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    seeds=()
    if [ -d "fuzz/corpus/$target" ]; then
        seeds+=("fuzz/corpus/$target")
    fi
    echo "fuzz: $target for ${seconds}s"
    "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=512 \
        -artifact_prefix="$findings/" "$corpus" "${seeds[@]}"
done
