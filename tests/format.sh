#!/usr/bin/env bash
# Holds every C and C++ source and header the project keeps to the layout in .clang-format: prints
# what clang-format would change and fails if it would change anything. Usage: format.sh [clang-format]
cd "$(dirname "$0")/.." || exit 2
formatter=${1:-clang-format}
# The source folders only, so that a build folder in the tree (the package build's obj-*, or any
# other) with its generated sources is never taken for the project's. Git's list of them when this
# tree is a checkout of its own, new files not yet added included; otherwise (a copy, as the
# package build makes) the folders as they stand.
folders=(colony board ui platform assets tests bench)
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- "${folders[@]}" | grep -E '\.(c|cpp|h)$')
else
    mapfile -t sources < <(find "${folders[@]}" \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) | sort)
fi
[[ ${#sources[@]} -gt 0 ]] || { echo "no sources found"; exit 2; }
exec "$formatter" --dry-run -Werror --style=file "${sources[@]}"
