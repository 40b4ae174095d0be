#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a given time or number of
# executions, whichever ends first, then prints one line per target:
# executions, coverage at the start and the end, and the faults it left.
#   scripts/fuzz.sh [SECONDS [RUNS [TARGET...]]]
# Defaults: 1800 seconds, 1000000 executions, every target under fuzz/.
# New inputs go to build/fuzz/corpus/TARGET, so the seed corpora stay as
# they are; this run's faults go to build/fuzz/finds/TARGET (crash-*, leak-*, oom-*,
# timeout-*), each reproduced by running the target on it alone.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-1800}"
runs="${2:-1000000}"
shift $(($# > 2 ? 2 : $#))
build="$root/build/fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVESSA_SANITIZE=ON -DCORVESSA_BUILD_FUZZ=ON -DCORVESSA_BUILD_TESTS=OFF \
    -DCORVESSA_BUILD_BENCH=OFF >/dev/null || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for folder in "$root"/fuzz/*/; do
        [ -f "$folder/CMakeLists.txt" ] && targets+=("$(basename "$folder")")
    done
fi
# shellcheck disable=SC2046
cmake --build "$build" -j"$(nproc)" --target $(printf 'corvessa_%s_fuzzer ' "${targets[@]}") ||
    exit 1

export QT_QPA_PLATFORM=offscreen
# Qt and fontconfig keep caches for the life of the process; they are not leaks of ours.
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp"
status=0
for target in "${targets[@]}"; do
    program="$build/fuzz/$target/corvessa_${target}_fuzzer"
    corpus="$build/corpus/$target"
    finds="$build/finds/$target"
    log="$build/finds/$target.log"
    # Faults of an earlier run are found again by this one if still there.
    rm -rf "$finds"
    mkdir -p "$corpus" "$finds"
    "$program" -max_total_time="$seconds" -runs="$runs" -rss_limit_mb=4096 -timeout=60 \
        -artifact_prefix="$finds/" "$corpus" "$root/fuzz/$target/corpus" >"$log" 2>&1
    executions=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
    started=$(grep -m1 -oE 'INITED cov: [0-9]+' "$log" | grep -oE '[0-9]+$')
    ended=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$')
    elapsed=$(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log" | grep -oE '[0-9]+ second' |
        grep -oE '[0-9]+')
    faults=$(find "$finds" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' \
        -o -name 'oom-*' -o -name 'timeout-*' \) | wc -l)
    echo "$target: ${executions:-0} executions in ${elapsed:-?} s, coverage ${started:-?} -> ${ended:-?}, faults $faults"
    [ "$faults" -eq 0 ] || status=1
done
exit $status
