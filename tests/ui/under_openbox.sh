#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/ui/under_openbox.sh PROGRAM [ARGUMENT...]: runs a test program on xcb under the openbox
# window manager, on a virtual X server of its own (the first free display, which Xvfb picks),
# with a private session bus, so that nothing of the host's desktop takes part. Exits 77, which
# CTest counts as skipped, when Xvfb, openbox or dbus-run-session is missing or Xvfb cannot run.
set -euo pipefail

for tool in Xvfb openbox dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "under_openbox: $tool is not installed (scripts/ensure-packages.sh test installs it)" >&2
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=
openbox_pid=
# shellcheck disable=SC2317  # run by the EXIT trap
finish() {
    local pid
    for pid in $openbox_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap finish EXIT

# Room for a 480x640 window with its frame.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 800x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
number=
read -r number <"$work/display" || true
if [ -z "$number" ]; then
    echo "under_openbox: Xvfb cannot run here: $(cat "$work/xvfb.log")" >&2
    exit 77
fi
export DISPLAY=:$number

openbox --startup "touch $work/managing" >"$work/openbox.log" 2>&1 &
openbox_pid=$!
# openbox runs the startup command once it manages the screen; it has no other signal to wait on.
for ((tries = 0; tries < 400; tries++)); do
    [ -e "$work/managing" ] && break
    if ! kill -0 "$openbox_pid" 2>/dev/null; then
        echo "under_openbox: openbox ended: $(cat "$work/openbox.log")" >&2
        exit 1
    fi
    sleep 0.05
done
if [ ! -e "$work/managing" ]; then
    echo "under_openbox: openbox did not start managing the screen" >&2
    exit 1
fi

status=0
QT_QPA_PLATFORM=xcb dbus-run-session -- "$@" || status=$?
exit "$status"
