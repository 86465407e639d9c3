#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/fuzz.sh [SECONDS] [RUNS] [TARGET...]: builds the fuzz targets of tests/fuzz with
# libFuzzer in build-fuzz/ (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# every target (or only the TARGETs named) at once, each in its own process, for SECONDS
# (default 60) or RUNS executions (default 10 million), whichever comes first. Prints each
# target's executions and coverage. New inputs go to build-fuzz/corpus/TARGET, crashes to
# build-fuzz/findings/TARGET. A finding, once fixed, is minimised (-minimize_crash=1) and kept
# in tests/fuzz/corpus/TARGET, which ./test.sh replays.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
runs=${2:-10000000}
shift $(( $# < 2 ? $# : 2 ))
build="build-fuzz"

scripts/ensure-packages.sh build fuzz
CC=clang CXX=clang++ scripts/configure.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVEL_SANITIZER=fuzzer-no-link,address,undefined -DKORVEL_FUZZ=ON >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in tests/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
cmake --build "$build" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
# The targets' device roots in memory: the shortcut target syncs every file it writes.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target" "$build/findings/$target"
    rm -f "$build/findings/$target"/*
    dict=()
    [ -f "tests/fuzz/$target.dict" ] && dict=("-dict=tests/fuzz/$target.dict")
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target/" "${dict[@]}" \
        "$build/corpus/$target" "tests/fuzz/corpus/$target" >"$build/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    wait "${pids[$i]}" || failed=1
done

printf '%-18s %12s %8s %8s %s\n' target executions cov ft result
for target in "${targets[@]}"; do
    log="$build/$target.log"
    executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || true)
    result=clean
    ls "$build/findings/$target"/* >/dev/null 2>&1 && result="FINDINGS in $build/findings/$target"
    printf '%-18s %12s %8s %8s %s\n' "$target" "${executions:-?}" \
        "$(echo "$coverage" | awk '{print $2}')" "$(echo "$coverage" | awk '{print $4}')" "$result"
done
exit "$failed"
