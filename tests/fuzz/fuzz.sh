#!/usr/bin/env bash
# Fuzzes one target of the picture layer for a given time, from its committed seeds, in the
# fuzz build (see ./test). Usage: tests/fuzz/fuzz.sh jpeg|dib|icon|resources <seconds> [libFuzzer flags]
# The growing corpus is kept in build-fuzz/corpus/<target>/ and findings go to
# build-fuzz/findings/<target>/; a finding, once fixed, belongs in tests/fuzz/regressions/<target>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
name=${1:?target: jpeg, dib, icon or resources}
seconds=${2:?seconds to fuzz}
shift 2
binary=build-fuzz/tests/fuzz/fuzz_$name
[[ -x $binary ]] || { echo "no $binary: run ./test (or build the fuzz_targets target in build-fuzz) first" >&2; exit 2; }
corpus=build-fuzz/corpus/$name
findings=build-fuzz/findings/$name
mkdir -p "$corpus" "$findings"
# The committed seeds and reproducers (a target may have none yet) start the corpus.
seeds=(tests/fuzz/corpus/"$name")
[[ -d tests/fuzz/regressions/$name ]] && seeds+=(tests/fuzz/regressions/"$name")
# Each input gets ten seconds and 2 GB.
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$@" "$corpus" "${seeds[@]}"
