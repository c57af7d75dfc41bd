#!/usr/bin/env bash
# Runs a fuzz target once on every file of the given folders, without fuzzing: the seed corpus
# and the reproducers of earlier findings must all pass. Usage: replay.sh <target> <folder>...
set -euo pipefail
target=$1
shift
inputs=()
for folder in "$@"; do
    [[ -d $folder ]] || continue
    for file in "$folder"/*; do
        [[ -f $file ]] && inputs+=("$file")
    done
done
echo "replaying ${#inputs[@]} inputs through $(basename "$target")"
(( ${#inputs[@]} > 0 )) || exit 0
exec "$target" "${inputs[@]}"
