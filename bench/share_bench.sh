#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Listing figures on a network share against their closest peers, from one run: a folder of
# FILES files exported by an sshd of the bench's own on the loopback and mounted with sshfs,
# directly and through a delay line that holds every chunk DELAY ms each way (a round trip of
# twice that), each cold (the share mounted afresh for every run) and warm (one mount, read
# once before):
#   Korvel's listing, from choosing the folder's entry to its last row painted (its own
#       figure), and its whole process less the same process on an empty local device
#   against  ls -l  and  fstatat_loop  (readdir, then fstatat of every file) of the same folder
#   and the catalogue build alone over a stock device's folders on the same share
# Times are medians of RUNS runs. Needs root, FUSE, sshd and sshfs
# (scripts/ensure-packages.sh test).
#
# usage: bench/share_bench.sh BUILD_DIR [RUNS] [FILES] [DELAY]
set -euo pipefail

BUILD=${1:?usage: share_bench.sh BUILD_DIR [RUNS] [FILES] [DELAY]}
RUNS=${2:-5}
FILES=${3:-10000}
DELAY=${4:-10}
BENCH=$BUILD/bench/listing_bench
STAT_LOOP=$BUILD/bench/fstatat_loop
MOUNT=$BUILD/bench/share_mount
for program in "$BENCH" "$STAT_LOOP" "$MOUNT"; do
    [ -x "$program" ] || { echo "no $program; build the listing_bench, fstatat_loop and share_mount targets first" >&2; exit 2; }
done
# shellcheck source=bench_setup.sh source-path=SCRIPTDIR
. "$(dirname "$0")/bench_setup.sh"
export BENCH STAT_LOOP
# shellcheck disable=SC1003 # a device folder path ends with a backslash
FONTS='\Windows\Fonts\'
export FONTS

make_files "$WORK/empty/Windows/Fonts" 0
make_files "$WORK/device/Windows/Fonts" "$FILES"
# The stock folders, and a few subfolders of Favorites and Programs, for the catalogue.
for stock in "Windows/StartUp" "My Documents/My Pictures" "My Documents/My Music" "Application Data" \
    "Windows/Favorites/News" "Windows/Favorites/Work" "Windows/Start Menu/Programs/Games" \
    "Windows/Start Menu/Programs/Accessories/Tools" "Windows/Rings" "Windows/AppMgr"; do
    mkdir -p "$WORK/device/$stock"
done

# One figure a line, in ms, on the share at $SHARE: "korvel INNER WHOLE", "ls MS", "loop MS".
# Run inside share_mount; the bench's own programs are started the same way for every figure.
# shellcheck disable=SC2016 # expanded by the inner shell
figures='
ms() { local s e; s=$(date +%s%N); "$@" >/dev/null; e=$(date +%s%N); echo "scale=3; ($e - $s) / 1000000" | bc; }
one() {
    case $1 in
    korvel) local s e inner; s=$(date +%s%N); inner=$("$BENCH" list "$SHARE" "$FONTS" | awk "{ print \$4 }"); e=$(date +%s%N)
            echo "korvel $inner $(echo "scale=3; ($e - $s) / 1000000" | bc)" ;;
    ls) echo "ls $(ms ls -l "$SHARE/Windows/Fonts")" ;;
    catalog) echo "catalog $("$BENCH" catalog "$SHARE" | awk "{ print \$4 }")" ;;
    loop) echo "loop $(ms "$STAT_LOOP" "$SHARE/Windows/Fonts")" ;;
    esac
}
if [ "$1" = warm ]; then
    for what in korvel ls loop catalog; do one "$what" >/dev/null; done
    for _ in $(seq "$2"); do for what in korvel ls loop catalog; do one "$what"; done; done
else
    one "$2"
fi'

# Korvel's whole process on an empty local device: what it costs before any listing.
base=()
for _ in $(seq "$RUNS"); do
    base+=("$(wall_ms "$BENCH" list "$WORK/empty" "$FONTS")")
done
BASE=$(printf '%s\n' "${base[@]}" | median)

column() { awk -v w="$1" -v c="$2" '$1 == w { print $c }' "$3" | median; }

report() {
    local label=$1 out=$2
    local inner whole ls loop
    inner=$(column korvel 2 "$out"); whole=$(column korvel 3 "$out")
    ls=$(column ls 2 "$out"); loop=$(column loop 2 "$out")
    local start
    start=$(echo "scale=3; $whole - $BASE" | bc)
    printf '%-26s korvel %8.1f ms (start to last row, less an empty start: %8.1f ms)\n' "$label" "$inner" "$start"
    printf '%-26s   ls -l %8.1f ms  korvel/ls %6.2f (start: %6.2f)   fstatat_loop %8.1f ms  korvel/loop %6.2f\n' "" \
        "$ls" "$(echo "scale=4; $inner / $ls" | bc)" "$(echo "scale=4; $start / $ls" | bc)" \
        "$loop" "$(echo "scale=4; $inner / $loop" | bc)"
    printf '%-26s   catalogue build %8.1f ms\n' "" "$(column catalog 2 "$out")"
}

echo "share_bench: $FILES files, $RUNS runs each, medians, $(nproc) CPUs, load average $(load_average);" \
    "Korvel's empty local start $BASE ms"
for delay in 0 "$DELAY"; do
    line=$([ "$delay" = 0 ] && echo "no delay line" || echo "${delay} ms each way")
    cold=$WORK/cold.txt warm=$WORK/warm.txt
    : >"$cold"
    for _ in $(seq "$RUNS"); do
        for what in korvel ls loop catalog; do
            "$MOUNT" "$delay" "$WORK/device" bash -c "$figures" figures cold "$what" >>"$cold"
        done
    done
    "$MOUNT" "$delay" "$WORK/device" bash -c "$figures" figures warm "$RUNS" >"$warm"
    report "cold, $line" "$cold"
    report "warm, $line" "$warm"
done
echo "load average at the end $(load_average)"
