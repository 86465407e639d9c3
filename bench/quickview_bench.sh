#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Quick View figures against their closest peers, from one run (warm cache):
#   the first screen of a 1 GiB file with a zero byte (its last byte), shown as a hex dump,
#       against  wc -l, xxd FILE | head -n 100  and  xxd FILE > /dev/null  over the same file
#   the first screen of a 100 MB text of short lines, in UTF-8 and in UTF-16 with its byte
#       order mark, ending in LF, CR LF and a lone CR each,  against  wc -l
# Korvel's time runs from the Quick View command to the viewer's first screen painted, in its
# main window (offscreen). Peak memory is the process's maximum resident set above the same
# window with the row chosen and no viewer. Times are medians of RUNS runs.
#
# usage: bench/quickview_bench.sh BUILD_DIR [RUNS]
set -euo pipefail

BUILD=${1:?usage: quickview_bench.sh BUILD_DIR [RUNS]}
RUNS=${2:-5}
BENCH=$BUILD/bench/quickview_bench
[ -x "$BENCH" ] || { echo "no $BENCH; build the quickview_bench target first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }
command -v xxd >/dev/null || { echo "needs xxd (Debian package xxd)" >&2; exit 2; }
# shellcheck source=bench_setup.sh source-path=SCRIPTDIR
. "$(dirname "$0")/bench_setup.sh"
DEVICE=$WORK/device
FONTS=$DEVICE/Windows/Fonts
mkdir -p "$FONTS"

# Text-like bytes, so that only the last byte makes the file a dump: the zero-byte test has to
# read all of it.
python3 - "$FONTS" <<'PY'
import os, sys
fonts = sys.argv[1]
block = b"".join(b"record %08d of the disk image\n" % i for i in range(1 << 15))
with open(os.path.join(fonts, "image.bin"), "wb") as f:
    size = 1 << 30
    written = 0
    while written + len(block) < size:
        f.write(block)
        written += len(block)
    f.write(block[: size - written - 1] + b"\0")
for end, label in (("\n", "lf"), ("\r\n", "crlf"), ("\r", "cr")):
    text = "".join("line %05d%s" % (i % 100000, end) for i in range(100000))
    for encoding, mark, suffix in (("utf-8", b"", ""), ("utf-16-le", b"\xff\xfe", "-wide")):
        lines = text.encode(encoding)
        with open(os.path.join(fonts, "%s%s.txt" % (label, suffix)), "wb") as f:
            f.write(mark)
            for _ in range(100_000_000 // len(lines)):
                f.write(lines)
PY
IMAGE=$FONTS/image.bin

# A pipeline's wall time, as the shell runs it.
pipe_ms() {
    local start end
    start=$(date +%s%N)
    bash -c "$1" >/dev/null
    end=$(date +%s%N)
    echo "scale=3; ($end - $start) / 1000000" | bc
}

korvel_ms() {
    "$BENCH" view "$DEVICE" "\\Windows\\Fonts\\" "$1" | awk '{ print $3 }'
}

ratio() {
    echo "scale=3; $1 / $2" | bc
}

# figures NAME FILE: Korvel's median and its peak memory above the idle window.
report() {
    local label=$1 name=$2 file=$3
    cat "$file" >/dev/null
    korvel_ms "$name" >/dev/null
    local inner=() wc=()
    for _ in $(seq "$RUNS"); do
        inner+=("$(korvel_ms "$name")")
        wc+=("$(wall_ms wc -l "$file")")
    done
    K=$(printf '%s\n' "${inner[@]}" | median)
    WC=$(printf '%s\n' "${wc[@]}" | median)
    local idle view
    idle=$(peak_kib "$BENCH" idle "$DEVICE" "\\Windows\\Fonts\\" "$name")
    view=$(peak_kib "$BENCH" view "$DEVICE" "\\Windows\\Fonts\\" "$name")
    ABOVE=$((view - idle))
    printf '%-34s korvel first screen %9.1f ms   wc -l %9.1f ms   ratio %6.3f (target <= 1)\n' \
        "$label" "$K" "$WC" "$(ratio "$K" "$WC")"
    printf '%-34s peak memory: idle window %d KiB, viewer %d KiB: %d KiB above idle (target < 51200)\n' \
        "" "$idle" "$view" "$ABOVE"
}

echo "quickview_bench: $RUNS runs each, medians, warm cache, $(nproc) CPUs, load average $(load_average)"
report "1 GiB, zero byte at the end" image.bin "$IMAGE"
head=() full=()
for _ in $(seq "$RUNS"); do
    head+=("$(pipe_ms "xxd '$IMAGE' | head -n 100")")
    full+=("$(wall_ms xxd "$IMAGE")")
done
H=$(printf '%s\n' "${head[@]}" | median)
F=$(printf '%s\n' "${full[@]}" | median)
printf '%-34s xxd | head -n 100 %9.1f ms (ratio %6.3f)   xxd > /dev/null %9.1f ms (ratio %6.3f)\n' \
    "" "$H" "$(ratio "$K" "$H")" "$F" "$(ratio "$K" "$F")"
for end in lf crlf cr; do
    report "100 MB UTF-8 text, $end lines" "$end.txt" "$FONTS/$end.txt"
    report "100 MB UTF-16 text, $end lines" "$end-wide.txt" "$FONTS/$end-wide.txt"
done
echo "load average at the end $(load_average)"
