#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Operation figures on a network share against mv and cp, from one run: bench_shareops on a
# share of the bench's own (sshd on the loopback and sshfs), directly and through a delay line
# that holds every chunk DELAY ms each way (a round trip of twice that). Medians of RUNS runs.
# Needs root, FUSE, sshd and sshfs (scripts/ensure-packages.sh test).
#
# usage: bench/share_ops_bench.sh BUILD_DIR [RUNS] [COPY_MIB] [DELAY]
set -euo pipefail

BUILD=${1:?usage: share_ops_bench.sh BUILD_DIR [RUNS] [COPY_MIB] [DELAY]}
RUNS=${2:-5}
COPY_MIB=${3:-100}
DELAY=${4:-10}
BENCH=$BUILD/bench/bench_shareops
MOUNT=$BUILD/bench/share_mount
for program in "$BENCH" "$MOUNT"; do
    [ -x "$program" ] || { echo "no $program; build the bench_shareops and share_mount targets first" >&2; exit 2; }
done

for delay in 0 "$DELAY"; do
    if [ "$delay" = 0 ]; then echo "share_ops_bench: no delay line"; else echo "share_ops_bench: ${delay} ms each way"; fi
    "$MOUNT" "$delay" - "$BENCH" --runs="$RUNS" --copy-mib="$COPY_MIB"
done
