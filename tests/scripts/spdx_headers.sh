#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file of the tree (C++ under src/, tests/, bench/ and packaging/, and every
# shell script) does not carry the licence's SPDX line at its top: the first line, or the second
# after a #! line.
set -euo pipefail
source_dir=$1
line='SPDX-License-Identifier: GPL-3.0-or-later'

missing=0
checked=0
while IFS= read -r -d '' file; do
    case $file in
        *.cpp | *.h | *.sh) ;;
        *) head -n 1 "$file" | grep -Eq '^#!.*[/ ](ba|da)?sh( |$)' || continue ;;
    esac
    checked=$((checked + 1))
    if ! head -n 2 "$file" | grep -qF "$line"; then
        echo "no SPDX line: ${file#"$source_dir"/}"
        missing=$((missing + 1))
    fi
done < <(find "$source_dir"/src "$source_dir"/tests "$source_dir"/bench "$source_dir"/packaging \
    "$source_dir"/scripts "$source_dir"/.ci "$source_dir"/test.sh "$source_dir"/run.sh \
    \( -name corpus -o -name '*.dict' \) -prune -o -type f -print0)

echo "$checked files checked, $missing without the SPDX line"
[ "$checked" -gt 0 ] && [ "$missing" -eq 0 ]
