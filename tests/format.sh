#!/usr/bin/env bash
# Holds every C and C++ source and header the project keeps to the layout in .clang-format: prints
# what clang-format would change and fails if it would change anything. Usage: format.sh [clang-format]
cd "$(dirname "$0")/.." || exit 2
formatter=${1:-clang-format}
# Git's list when this tree is a checkout of its own; otherwise (a copy, as the package build
# makes) the source folders as they stand.
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
    mapfile -t sources < <(git ls-files --cached --others --exclude-standard '*.c' '*.cpp' '*.h')
else
    mapfile -t sources < <(find colony board ui platform assets tests bench \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) | sort)
fi
[[ ${#sources[@]} -gt 0 ]] || { echo "no sources found"; exit 2; }
exec "$formatter" --dry-run -Werror --style=file "${sources[@]}"
