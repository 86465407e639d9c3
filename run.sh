#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./run.sh [korvel options]: installs what is missing, builds build/ and starts Korvel.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure-packages.sh build run
scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_SANITIZER= >/dev/null
cmake --build build --target korvel

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'NOTE'
run.sh: there is no display (DISPLAY and WAYLAND_DISPLAY are both unset).
run.sh: Korvel now runs on a virtual X server (Xvfb) where nobody can see it; stop it with
run.sh: Ctrl+C. Run it from a desktop session to see its window.
NOTE
    scripts/ensure-packages.sh headless
    exec xvfb-run -a -s "-screen 0 1024x768x24" build/korvel "$@"
fi
exec build/korvel "$@"
