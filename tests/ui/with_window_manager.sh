#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# with_window_manager.sh WxH TEST [ARGS...]: runs TEST on Qt's X11 platform, on a virtual X
# server of its own (a free display, which Xvfb picks) with a screen of WxH, under openbox, as a
# person's desktop frames and places its windows, with openbox's own defaults and a private
# session bus, so that nothing of the host's desktop takes part. Exits 77, which CTest counts as
# skipped, where Xvfb, openbox or dbus-run-session is missing or Xvfb cannot run here.
set -euo pipefail
size=$1
shift

for program in Xvfb openbox dbus-run-session; do
    if ! command -v "$program" >/dev/null; then
        echo "with_window_manager: $program is not installed (scripts/ensure-packages.sh test installs it)" >&2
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

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
number=
read -r number <"$work/display" || true
if [ -z "$number" ]; then
    echo "with_window_manager: Xvfb cannot run here: $(cat "$work/xvfb.log")" >&2
    exit 77
fi
export DISPLAY=:$number

# openbox's own defaults, never the host's settings; it runs the start-up command once it
# manages the screen, and has no other signal to wait on.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
openbox --startup "touch $work/managing" >"$work/openbox.log" 2>&1 &
openbox_pid=$!
for _ in $(seq 200); do
    [ -e "$work/managing" ] && break
    if ! kill -0 "$openbox_pid" 2>/dev/null; then
        cat "$work/openbox.log" >&2
        echo "with_window_manager: openbox ended at start" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -e "$work/managing" ]; then
    cat "$work/openbox.log" >&2
    echo "with_window_manager: openbox did not take the screen" >&2
    exit 1
fi

status=0
QT_QPA_PLATFORM=xcb dbus-run-session -- "$@" || status=$?
exit "$status"
