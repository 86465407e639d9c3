#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/soak.sh [MINUTES] [BUILD_DIR]: runs random sequences of the window's file commands on
# fresh seeds for MINUTES (10 by default), on a plain folder and on the failing, forgetting file
# system at once, and prints every divergence with its seed and its shortest sequence, then the
# counts of each disk, and any warning the runs gave. KORVEL_SOAK_FIRST_SEED picks the first
# seed of both. The failing disk needs root and /dev/fuse; without them its run says so and
# skips.
set -euo pipefail
minutes=${1:-10}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${2:-$source_dir/build}
cmake --build "$build_dir" --target tst_randomruns
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
for disk in plain failing; do
    # QtTest's watchdog would end the run after five minutes; it gets the soak's time and a margin.
    QT_QPA_PLATFORM=offscreen KORVEL_SOAK_SECONDS=$((minutes * 60)) KORVEL_SOAK_DISK=$disk \
        QTEST_FUNCTION_TIMEOUT=$(((minutes * 60 + 600) * 1000)) \
        "$build_dir/tests/model/tst_randomruns" soak -maxwarnings 0 >"$logs/$disk.log" 2>&1 &
done
wait -n || status=1
wait -n || status=1
for disk in plain failing; do
    grep -E -A 40 'DIVERGENCE' "$logs/$disk.log" || true
    # A warning (a driver that ended by itself, a folder left behind) is a fault of the suite.
    grep -E '^QWARN' "$logs/$disk.log" | sort | uniq -c || true
    grep -E '^(QINFO|SKIP).*soak|SKIP' "$logs/$disk.log" || tail -n 5 "$logs/$disk.log"
done
exit "$status"
