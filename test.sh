#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./test.sh: installs what is missing, then builds and runs the whole suite three times:
#   build/       plain
#   build-asan/  AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the test)
#   build-tsan/  ThreadSanitizer, the tests labelled "threads" only
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)

scripts/ensure-packages.sh test cards

jobs=$(nproc 2>/dev/null || echo 2)
summary=()
failed=0

# run_suite NAME BUILD_DIR "cmake options" [ctest options...]
run_suite() {
    local name=$1 dir=$2 options=$3
    shift 3
    echo "=== $name: configure and build $dir"
    # shellcheck disable=SC2086
    scripts/configure.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo $options >/dev/null
    cmake --build "$dir"
    echo "=== $name: ctest $*"
    local log="$dir/ctest-summary.log" status=0
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$log" || status=$?
    while IFS= read -r line; do
        summary+=("$name: $line")
    done < <(grep -E 'tests passed|tests failed|Total Test time|No tests were found' "$log")
    if [ "$status" -ne 0 ]; then
        failed=1
        summary+=("$name: FAILED")
    fi
}

run_suite "plain" build "-DKORVEL_SANITIZER="

# Leaks of system libraries that are no concern of Korvel's are silenced (scripts/lsan.supp).
ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1" \
LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    run_suite "asan+ubsan" build-asan "-DKORVEL_SANITIZER=address,undefined"

# ThreadSanitizer: Qt itself is not instrumented, so only the thread tests run here, with
# narrow suppressions for races inside Qt's own test watchdog (scripts/tsan.supp).
# The failing disk's driver is started by fork and exec from a test with threads running; the
# child only execs, so TSan's refusal of such forks is turned off.
TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1:die_after_fork=0:suppressions=$here/scripts/tsan.supp" \
    run_suite "tsan" build-tsan "-DKORVEL_SANITIZER=thread" -L threads --no-tests=error

echo
echo "=== summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
