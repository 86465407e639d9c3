# SPDX-License-Identifier: GPL-3.0-or-later
# What the bench scripts share, sourced by each: a work folder $WORK removed at the exit, Qt
# offscreen with its notes kept out of the figures, and the helpers every figure goes through.
# shellcheck shell=bash

command -v bc >/dev/null || { echo "needs bc (Debian package bc)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Keeps the offscreen platform's notes about a missing runtime folder and size hints out of
# the figures.
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR=$WORK/runtime
export QT_LOGGING_RULES='default.warning=false'

# Prints the wall time in ms of one run of the command, its output discarded.
wall_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo "scale=3; ($end - $start) / 1000000" | bc
}

# Prints the peak resident set in KiB of one run of the command.
peak_kib() {
    /usr/bin/time -v -o "$WORK/time.txt" "$@" >/dev/null
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$WORK/time.txt"
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The load average, which the figures of a busy machine need beside them.
load_average() {
    cut -d' ' -f1-3 /proc/loadavg
}

# make_files FOLDER COUNT: "File 000000.txt" and on, with lengths from bytes to megabytes, so
# that every size format is made.
make_files() {
    python3 - "$1" "$2" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder, exist_ok=True)
for i in range(count):
    with open(os.path.join(folder, f"File {i:06d}.txt"), "wb") as f:
        f.truncate((i * 7919) % 3_000_000 if i % 3 else i % 1500)
PY
}
