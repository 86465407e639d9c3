#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Listing and catalogue figures against their closest peers, from one run:
#   listing a folder of 10,000, 100,000 and 1,000,000 files   against  ls -l of the same folder,
#       against open_stat_loop (readdir, then open, fstat and close of every file) and against
#       fstatat_loop (readdir, then fstatat of every file: the system calls a listing needs)
#   the catalogue over a Programs tree of 10,000 and of 100,000 folders  against  find DIR -type d
#   the file picker opening on the folder of 100,000 files  against  the main list's listing
#   cold, the folders of 100,000 and 1,000,000 files listed with the page cache, dentries and
#       inodes dropped before every run  against  fstatat_loop (needs root; left out otherwise)
# Times are medians of RUNS runs, warm unless said; peak memory is each process's maximum
# resident set. The load average is printed before and after, as other work skews the figures.
# Korvel's listing goes through its main window (offscreen): folder box, worker, list.
#
# usage: bench/listing_bench.sh BUILD_DIR [RUNS]
set -euo pipefail

BUILD=${1:?usage: listing_bench.sh BUILD_DIR [RUNS]}
RUNS=${2:-7}
BENCH=$BUILD/bench/listing_bench
LOOP=$BUILD/bench/open_stat_loop
STAT_LOOP=$BUILD/bench/fstatat_loop
for program in "$BENCH" "$LOOP" "$STAT_LOOP"; do
    [ -x "$program" ] || { echo "no $program; build the listing_bench, open_stat_loop and fstatat_loop targets first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }
# shellcheck source=bench_setup.sh source-path=SCRIPTDIR
. "$(dirname "$0")/bench_setup.sh"
programs() { echo "$WORK/catalog$1/Windows/Start Menu/Programs"; }

# The listed folders stand in the Fonts folder of a device each, so that the main window
# offers them as a catalogue entry.
for count in 0 10000 100000 1000000; do
    make_files "$WORK/device$count/Windows/Fonts" "$count"
done
# Folders of 99 subfolders each: 100 of them make 10,000 subfolders in all, 1,000 make 100,000.
python3 - "$WORK" <<'PY'
import os, sys
work = sys.argv[1]
for count, tops in ((10_000, 100), (100_000, 1_000)):
    programs = os.path.join(work, f"catalog{count}", "Windows", "Start Menu", "Programs")
    for top in range(tops):
        for sub in range(99):
            os.makedirs(os.path.join(programs, f"Group {top:03d}", f"App {sub:02d}"))
PY

# Korvel's own figure, printed by the bench: for a listing, from choosing the entry in the
# folder box to the last row painted; for the catalogue, the build alone.
inner_ms() {
    "$@" | awk '{ print $4 }'
}

# measure NAME KORVEL_COMMAND... -- PEER_NAME PEER_COMMAND... [-- PEER_NAME PEER_COMMAND...]...
# Korvel and its peers take turns in every round, so that they share the machine's moods.
measure() {
    local name=$1; shift
    local korvel=() names=() commands=()
    while [ "$1" != "--" ]; do korvel+=("$1"); shift; done
    while [ $# -gt 0 ]; do
        shift
        names+=("$1"); shift
        local command=""
        while [ $# -gt 0 ] && [ "$1" != "--" ]; do command+=" $(printf '%q' "$1")"; shift; done
        commands+=("$command")
    done
    local count=${#names[@]} i
    "${korvel[@]}" >/dev/null
    for i in $(seq 0 $((count - 1))); do run_peer "$i" >/dev/null; done
    local inner=() outer=() times=()
    for _ in $(seq "$RUNS"); do
        inner+=("$(inner_ms "${korvel[@]}")")
        outer+=("$(wall_ms "${korvel[@]}")")
        for i in $(seq 0 $((count - 1))); do times[i]+="$(run_peer "$i" wall_ms) "; done
    done
    local k ko
    k=$(printf '%s\n' "${inner[@]}" | median)
    ko=$(printf '%s\n' "${outer[@]}" | median)
    printf '%-30s korvel %9.1f ms (whole process %9.1f ms)\n' "$name" "$k" "$ko"
    for i in $(seq 0 $((count - 1))); do
        # shellcheck disable=SC2086 # one time a word
        report_peer "${names[i]}" "$(printf '%s\n' ${times[i]} | median)" "$k" "$ko"
    done
    printf '%-30s peak memory: korvel %8d KiB' "" "$(peak_kib "${korvel[@]}")"
    for i in $(seq 0 $((count - 1))); do printf '   %s %d KiB' "${names[i]}" "$(run_peer "$i" peak_kib)"; done
    printf '\n'
}

# run_peer INDEX [WRAPPER...]: measure's peer INDEX, run under the wrapper (wall_ms, peak_kib).
run_peer() {
    local index=$1; shift
    eval "local -a command=(${commands[index]})"
    "$@" "${command[@]}"
}

# report_peer PEER_NAME PEER_MS KORVEL_MS KORVEL_WHOLE_PROCESS_MS
report_peer() {
    printf '%-30s   %-16s %9.1f ms   korvel/peer %5.2f (whole process %5.2f)\n' "" "$1" "$2" \
        "$(echo "scale=4; $3 / $2" | bc)" "$(echo "scale=4; $4 / $2" | bc)"
}

# versus NAME PEER_NAME KORVEL_COMMAND... -- PEER_COMMAND...: two of Korvel's own inner figures,
# taking turns.
versus() {
    local name=$1 peer_name=$2; shift 2
    local korvel=()
    while [ "$1" != "--" ]; do korvel+=("$1"); shift; done
    shift
    local peer=("$@") mine=() other=()
    "${korvel[@]}" >/dev/null; "${peer[@]}" >/dev/null
    for _ in $(seq "$RUNS"); do
        mine+=("$(inner_ms "${korvel[@]}")")
        other+=("$(inner_ms "${peer[@]}")")
    done
    local k p
    k=$(printf '%s\n' "${mine[@]}" | median)
    p=$(printf '%s\n' "${other[@]}" | median)
    printf '%-30s korvel %9.1f ms   %-14s %9.1f ms   ratio %5.2f (target at most 1.20)\n' \
        "$name" "$k" "$peer_name" "$p" "$(echo "scale=4; $k / $p" | bc)"
    printf '%-30s peak memory: korvel %8d KiB   %s %d KiB\n' "" "$(peak_kib "${korvel[@]}")" \
        "$peer_name" "$(peak_kib "${peer[@]}")"
}

echo "listing_bench: $RUNS runs each, medians, $(nproc) CPUs, LANG=${LANG:-unset}, load average $(load_average)"
FONTS="\\Windows\\Fonts\\"
# With thousands separators whatever the locale.
label() { echo "$1" | sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\|,\)/\1,\2\3/' -e 'ta'; }
for count in 10000 100000 1000000; do
    folder=$WORK/device$count/Windows/Fonts
    measure "list $(label "$count") files" "$BENCH" list "$WORK/device$count" "$FONTS" \
        -- "ls -l" ls -l "$folder" -- "open_stat_loop" "$LOOP" "$folder" -- "fstatat_loop" "$STAT_LOOP" "$folder"
done
for count in 10000 100000; do
    measure "catalogue, $(label "$count") subfolders" "$BENCH" catalog "$WORK/catalog$count" \
        -- "find -type d" find "$(programs "$count")" -type d
done
versus "picker on 100,000 files" "main list" "$BENCH" picker "$WORK/device100000" "$FONTS" -- \
    "$BENCH" list "$WORK/device100000" "$FONTS"

empty=$(peak_kib "$BENCH" list "$WORK/device0" "$FONTS")
for count in 100000 1000000; do
    full=$(peak_kib "$BENCH" list "$WORK/device$count" "$FONTS")
    printf 'korvel peak: empty folder %d KiB, %s files %d KiB: %.0f bytes a row above the empty folder (target 200)\n' \
        "$empty" "$(label "$count")" "$full" "$(echo "scale=2; ($full - $empty) * 1024 / $count" | bc)"
done

# cold NAME COUNT: Korvel's listing of the folder against fstatat_loop's, each after the caches
# are dropped and the program has run once over the empty folder, so that only the listed
# folder comes from the disk.
cold() {
    local name=$1 count=$2 mine=() loop=()
    local folder=$WORK/device$count/Windows/Fonts empty=$WORK/device0/Windows/Fonts
    for _ in $(seq "$RUNS"); do
        drop_caches
        "$BENCH" list "$WORK/device0" "$FONTS" >/dev/null
        mine+=("$(inner_ms "$BENCH" list "$WORK/device$count" "$FONTS")")
        drop_caches
        "$STAT_LOOP" "$empty" >/dev/null
        loop+=("$(wall_ms "$STAT_LOOP" "$folder")")
    done
    local k p
    k=$(printf '%s\n' "${mine[@]}" | median)
    p=$(printf '%s\n' "${loop[@]}" | median)
    printf '%-30s korvel %9.1f ms   fstatat_loop %9.1f ms   korvel/peer %5.2f\n' "$name" "$k" "$p" \
        "$(echo "scale=4; $k / $p" | bc)"
}

drop_caches() {
    sync
    echo 3 >/proc/sys/vm/drop_caches
}

if [ -w /proc/sys/vm/drop_caches ]; then
    for count in 100000 1000000; do
        cold "cold, list $(label "$count") files" "$count"
    done
else
    echo "cold listings left out: /proc/sys/vm/drop_caches is not writable here"
fi
echo "load average at the end $(load_average)"
