#!/usr/bin/env bash
# Holds every shell script of the project to shellcheck, following what each sources: prints what it
# finds and fails if it finds anything. A script is a file named *.sh or one that starts with a sh
# or bash shebang (./run, ./test, .ci/run). Usage: shellcheck.sh [shellcheck]
cd "$(dirname "$0")/.." || exit 2
checker=${1:-shellcheck}
# Git's list when this tree is a checkout of its own; otherwise (a copy, as the package build
# makes) the files as they stand.
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
    mapfile -t files < <(git ls-files)
else
    mapfile -t files < <(find . -path ./.git -prune -o -path './build*' -prune -o -path './obj-*' -prune \
        -o -type f -print | sed 's|^\./||' | sort)
fi
scripts=()
for file in "${files[@]}"; do
    [[ -f $file ]] || continue
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!(/usr/bin/env |/bin/|/usr/bin/)(ba)?sh\b'; then
        scripts+=("$file")
    fi
done
[[ ${#scripts[@]} -gt 0 ]] || { echo "no shell scripts found"; exit 2; }
exec "$checker" --external-sources "${scripts[@]}"
