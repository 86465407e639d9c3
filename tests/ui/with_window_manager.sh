#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# with_window_manager.sh WxH TEST [ARGS...]: runs TEST on Qt's X11 platform, on a virtual X
# server of its own (a free display) with a screen of WxH, under openbox, as a person's desktop
# frames and places its windows. Where Xvfb or openbox is missing, TEST runs anyway with
# KORVEL_NO_WINDOW_MANAGER saying why, so that it can skip with the reason.
set -euo pipefail
size=$1
shift

missing=
for program in Xvfb openbox; do
    command -v "$program" >/dev/null || missing=$program
done
if [ -n "$missing" ]; then
    export KORVEL_NO_WINDOW_MANAGER="$missing is not installed (scripts/ensure-packages.sh test)"
    exec "$@"
fi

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
    cat "$work/xvfb.log" >&2
    echo "with_window_manager: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=:$number

# openbox's own defaults, never the host's settings; it runs the start-up command once it
# manages the screen.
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

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
