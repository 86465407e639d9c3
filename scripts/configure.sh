#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/configure.sh BUILD_DIR [cmake options...]: configures a build folder with Ninja,
# keeping the generator of a folder that is already configured.
set -euo pipefail
build_dir=$1
shift
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if [ -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$source_dir" -B "$build_dir" "$@"
else
    cmake -S "$source_dir" -B "$build_dir" -G Ninja "$@"
fi
