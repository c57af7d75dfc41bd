#!/usr/bin/env bash
# The Windows archive as a user downloads it: builds it (the windows-zip target of a Windows build
# folder) and checks that it holds the program, the licence and the read-me in one folder named
# like the archive, and that the program is stripped (no debug information, no symbol table), while
# the build folder keeps the program with its symbols. Prints the sizes.
# check_windows_zip.sh <cmake> <build folder> <archive> <objdump>
set -euo pipefail
cmake=$1 build=$2 zip=$3 objdump=$4

"$cmake" --build "$build" --target windows-zip >/dev/null
stem=$(basename "$zip" .zip)
listing=$(unzip -Z1 "$zip" | sort)
expected=$(printf '%s\n' "$stem/" "$stem/LICENSE.txt" "$stem/README.txt" "$stem/pelzuny.exe" | sort)
if [[ $listing != "$expected" ]]; then
    echo "the archive holds:"; echo "$listing"; echo "expected:"; echo "$expected"; exit 1
fi

scratch=$(mktemp -d); trap 'rm -rf "$scratch"' EXIT
unzip -q "$zip" -d "$scratch"
shipped=$scratch/$stem/pelzuny.exe
sections=$("$objdump" -h "$shipped")
if grep -q '\.debug_' <<<"$sections"; then
    echo "the archive's program carries debug information:"; grep '\.debug_' <<<"$sections"; exit 1
fi
if [[ $("$objdump" -t "$shipped" | grep -c '^\[') -ne 0 ]]; then
    echo "the archive's program carries a symbol table"; exit 1
fi
kept=$build/ui/pelzuny.exe
if [[ $("$objdump" -t "$kept" | grep -c '^\[') -eq 0 ]]; then
    echo "the build folder's program has lost its symbols"; exit 1
fi
echo "archive $(stat -c %s "$zip") bytes; its program $(stat -c %s "$shipped") bytes (the build's, with symbols: $(stat -c %s "$kept"))"
