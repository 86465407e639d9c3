#!/bin/bash
# Listing and catalogue figures against their closest peers, from one run:
#   listing a folder of 10,000 and of 100,000 files   against  ls -l of the same folder
#   the file picker opening on the folder of 100,000 files  against  the main list's listing
#   the catalogue over a Programs tree of 10,000 folders  against  find DIR -type d
# Times are medians of RUNS warm runs; peak memory is each process's maximum resident set.
# Korvel's listing goes through its main window (offscreen): folder box, worker, list.
#
# usage: bench/listing_bench.sh BUILD_DIR [RUNS]
set -euo pipefail

BUILD=${1:?usage: listing_bench.sh BUILD_DIR [RUNS]}
RUNS=${2:-7}
BENCH=$BUILD/bench/listing_bench
[ -x "$BENCH" ] || { echo "no $BENCH; build the listing_bench target first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }
command -v bc >/dev/null || { echo "needs bc (Debian package bc)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Keeps the offscreen platform's notes about a missing runtime folder and size hints out of
# the figures.
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR=$WORK/runtime
export QT_LOGGING_RULES='default.warning=false'
DEVICE=$WORK/device
PROGRAMS="$DEVICE/Windows/Start Menu/Programs"

# The listed folders stand in the Fonts folder of a device each, so that the main window
# offers them as a catalogue entry.
python3 - "$WORK" "$PROGRAMS" <<'PY'
import os, sys
work, programs = sys.argv[1], sys.argv[2]
for count in (0, 10_000, 100_000):
    folder = os.path.join(work, f"device{count}", "Windows", "Fonts")
    os.makedirs(folder)
    for i in range(count):
        # Sizes from bytes to megabytes, so every size format is made.
        with open(os.path.join(folder, f"File {i:06d}.txt"), "wb") as f:
            f.truncate((i * 7919) % 3_000_000 if i % 3 else i % 1500)
# 100 folders of 99 subfolders each: 10,000 subfolders in all.
for top in range(100):
    for sub in range(99):
        os.makedirs(os.path.join(programs, f"Group {top:03d}", f"App {sub:02d}"))
PY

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

# Korvel's own figure, printed by the bench: for a listing, from choosing the entry in the
# folder box to the last row painted; for the catalogue, the build alone.
inner_ms() {
    "$@" | awk '{ print $4 }'
}

# split_commands KORVEL_COMMAND... -- PEER_COMMAND...: fills the caller's arrays korvel and
# peer, and runs each once to warm the cache.
split_commands() {
    while [ "$1" != "--" ]; do korvel+=("$1"); shift; done
    shift
    peer=("$@")
    "${korvel[@]}" >/dev/null; "${peer[@]}" >/dev/null
}

# peak_line PEER_NAME: the peak memory of the caller's korvel and peer commands.
peak_line() {
    printf '%-30s peak memory: korvel %8d KiB   %-14s %8d KiB\n' "" \
        "$(peak_kib "${korvel[@]}")" "$1" "$(peak_kib "${peer[@]}")"
}

# measure NAME PEER_NAME KORVEL_COMMAND... -- PEER_COMMAND...
measure() {
    local name=$1 peer_name=$2; shift 2
    local korvel=() peer=()
    split_commands "$@"
    local inner=() outer=() other=()
    for _ in $(seq "$RUNS"); do
        inner+=("$(inner_ms "${korvel[@]}")")
        outer+=("$(wall_ms "${korvel[@]}")")
        other+=("$(wall_ms "${peer[@]}")")
    done
    local k ko p
    k=$(printf '%s\n' "${inner[@]}" | median)
    ko=$(printf '%s\n' "${outer[@]}" | median)
    p=$(printf '%s\n' "${other[@]}" | median)
    printf '%-30s korvel %9.1f ms (whole process %9.1f ms)   %-14s %9.1f ms   ratio %5.2f (whole process %5.2f)\n' \
        "$name" "$k" "$ko" "$peer_name" "$p" \
        "$(echo "scale=4; $k / $p" | bc)" "$(echo "scale=4; $ko / $p" | bc)"
    peak_line "$peer_name"
}

# versus NAME PEER_NAME KORVEL_COMMAND... -- PEER_COMMAND...: both Korvel's own figures, in turn.
versus() {
    local name=$1 peer_name=$2; shift 2
    local korvel=() peer=()
    split_commands "$@"
    local mine=() other=()
    for _ in $(seq "$RUNS"); do
        mine+=("$(inner_ms "${korvel[@]}")")
        other+=("$(inner_ms "${peer[@]}")")
    done
    local k p
    k=$(printf '%s\n' "${mine[@]}" | median)
    p=$(printf '%s\n' "${other[@]}" | median)
    printf '%-30s korvel %9.1f ms   %-14s %9.1f ms   ratio %5.2f (target at most 1.20)\n' \
        "$name" "$k" "$peer_name" "$p" "$(echo "scale=4; $k / $p" | bc)"
    peak_line "$peer_name"
}

echo "listing_bench: $RUNS runs each, medians, warm cache, $(nproc) CPUs, LANG=${LANG:-unset}"
FONTS='\Windows\Fonts\'
measure "list 10,000 files" "ls -l" "$BENCH" list "$WORK/device10000" "$FONTS" -- ls -l "$WORK/device10000/Windows/Fonts"
measure "list 100,000 files" "ls -l" "$BENCH" list "$WORK/device100000" "$FONTS" -- ls -l "$WORK/device100000/Windows/Fonts"
measure "catalogue, 10,000 subfolders" "find -type d" "$BENCH" catalog "$DEVICE" -- find "$PROGRAMS" -type d
versus "picker on 100,000 files" "main list" "$BENCH" picker "$WORK/device100000" "$FONTS" -- \
    "$BENCH" list "$WORK/device100000" "$FONTS"

empty=$(peak_kib "$BENCH" list "$WORK/device0" "$FONTS")
full=$(peak_kib "$BENCH" list "$WORK/device100000" "$FONTS")
printf 'korvel peak: empty folder %d KiB, 100,000 files %d KiB: %.0f bytes a row above the empty folder (target 400)\n' \
    "$empty" "$full" "$(echo "scale=2; ($full - $empty) * 1024 / 100000" | bc)"
