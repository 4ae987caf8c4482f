#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*Fuzz.cpp) with clang in build/fuzz and runs them one after
# the other for the given seconds in all, split evenly (default 60 each). New inputs collect in
# build/fuzz/corpus/<target>; the checked-in seeds in fuzz/corpus/<target> and those made here
# from the shipped data in build/fuzz/seeds/<target> are read, never written. A finding leaves its
# input in build/fuzz/findings/<target> and makes the script fail.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DFARMSHOP_FUZZ=ON -DFARMSHOP_BENCHMARKS=OFF >/dev/null

targets=()
for source in fuzz/*Fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
seconds=$(( ${1:-$(( 60 * ${#targets[@]} ))} / ${#targets[@]} ))
seconds=$(( seconds > 0 ? seconds : 1 ))

# DesignerDataFuzz reads the file's name on the first line, then its text.
designer_seeds="$build/seeds/DesignerDataFuzz"
mkdir -p "$designer_seeds"
for file in data/*.json data/maps/*.json; do
    name=${file#data/}
    { echo "$name"; cat "$file"; } >"$designer_seeds/${name//\//_}"
done

for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    seeds=()
    for folder in "fuzz/corpus/$target" "$build/seeds/$target"; do
        if [ -d "$folder" ]; then
            seeds+=("$folder")
        fi
    done
    # One input of the scene restore reaches some 20 000 coverage features, and libFuzzer's default
    # entropic schedule keeps a count per feature and run: half of that target's time went there.
    # The plain schedule runs it about 1.7 times as often and finds as much in the same seconds.
    schedule=()
    if [ "$target" = SaveRestoreFuzz ]; then
        schedule=(-entropic=0)
    fi
    echo "fuzz: $target for ${seconds}s"
    # libFuzzer's own default: the farm scene under ASan with its corpus already stands at about
    # 450 MB, so a tighter limit would fail on the scene's size rather than on a runaway input.
    "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 "${schedule[@]}" \
        -artifact_prefix="$findings/" "$corpus" "${seeds[@]}"
done
