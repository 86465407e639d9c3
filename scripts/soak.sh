#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/soak.sh [MINUTES] [BUILD_DIR]: runs random sequences of the window's file commands on
# fresh seeds for MINUTES (10 by default) and prints every divergence with its seed and its
# shortest sequence, then the counts. KORVEL_SOAK_FIRST_SEED picks the first seed.
set -euo pipefail
minutes=${1:-10}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${2:-$source_dir/build}
cmake --build "$build_dir" --target tst_randomruns
# QtTest's watchdog would end the run after five minutes; it gets the soak's time and a margin.
QT_QPA_PLATFORM=offscreen KORVEL_SOAK_SECONDS=$((minutes * 60)) \
    QTEST_FUNCTION_TIMEOUT=$(((minutes * 60 + 600) * 1000)) \
    "$build_dir/tests/model/tst_randomruns" soak -maxwarnings 0
