#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/soak.sh [MINUTES] [BUILD_DIR]: runs random sequences of the window's file commands on
# fresh seeds for MINUTES (10 by default), at once on a plain folder, on the failing, forgetting
# file system, and on a plain folder with the rival (a second program that saves over, renames,
# swaps, deletes and creates names in the folders each step touches), and prints every
# divergence with its seed and its shortest sequence, then the counts of each run (the rival's
# actions by kind among them), and any warning the runs gave. KORVEL_SOAK_FIRST_SEED picks the
# first seed of all three; KORVEL_SOAK_RUNS picks the runs ("plain failing rival" by default).
# The failing disk needs root and /dev/fuse; without them its run says so and skips. A
# divergence with the rival may not come again on its seed: when the rival acts is its own.
set -euo pipefail
minutes=${1:-10}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${2:-$source_dir/build}
cmake --build "$build_dir" --target tst_randomruns
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
runs=${KORVEL_SOAK_RUNS:-plain failing rival}
for disk in $runs; do
    # QtTest's watchdog would end the run after five minutes; it gets the soak's time and a margin.
    QT_QPA_PLATFORM=offscreen KORVEL_SOAK_SECONDS=$((minutes * 60)) KORVEL_SOAK_DISK=$disk \
        QTEST_FUNCTION_TIMEOUT=$(((minutes * 60 + 600) * 1000)) \
        "$build_dir/tests/model/tst_randomruns" soak -maxwarnings 0 >"$logs/$disk.log" 2>&1 &
done
for disk in $runs; do
    wait -n || status=1
done
for disk in $runs; do
    grep -E -A 40 'DIVERGENCE' "$logs/$disk.log" || true
    # A warning (a driver that ended by itself, a folder left behind) is a fault of the suite.
    grep -E '^QWARN' "$logs/$disk.log" | sort | uniq -c || true
    grep -E '^(QINFO|SKIP).*soak|SKIP' "$logs/$disk.log" || tail -n 5 "$logs/$disk.log"
done
exit "$status"
