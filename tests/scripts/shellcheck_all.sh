#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs shellcheck over every shell script under SOURCE_DIR (named *.sh, or starting with
# a shell's #! line) and fails on any finding at all.
set -euo pipefail
source_dir=$1

if ! command -v shellcheck >/dev/null; then
    echo "shellcheck is not installed (scripts/ensure-packages.sh test installs it)" >&2
    exit 1
fi

scripts=()
while IFS= read -r -d '' file; do
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -Eq '^#!.*[/ ](ba|da)?sh( |$)'; then
        scripts+=("$file")
    fi
done < <(find "$source_dir" \( -name '.git' -o -path "$source_dir/build*" \) -prune \
    -o -type f -print0)

if [ ${#scripts[@]} -eq 0 ]; then
    echo "no shell scripts found under $source_dir" >&2
    exit 1
fi
printf 'checking %s\n' "${scripts[@]#"$source_dir"/}"
shellcheck --external-sources "${scripts[@]}"
