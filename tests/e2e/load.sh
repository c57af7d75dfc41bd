#!/usr/bin/env bash
# Runs builds' whole-program suites (their ctest tests labelled e2e) many times in a row beside busy
# loops on the same processor cores, and tells per build how many runs failed and, for the first
# failing check, its output and its artefacts: whether the checks hold on a small, busy machine.
#
#   load.sh [--runs N] [--busy K] [--cores LIST] [--jobs J] [--keep DIR] [--scenarios] <build folder>... [ctest option...]
#
#   --runs N      runs of the suite, one after the other (20 unless told)
#   --busy K      busy loops beside it (2 unless told), each a shell spinning without a pause
#   --cores LIST  the cores (taskset's list, "2,3" unless told) that the suite and the loops share:
#                 every process of the suite, the X servers, the programs and Wine's included, is
#                 held to them
#   --jobs J      tests run at once (ctest -j, 2 unless told)
#   --keep DIR    where the failing checks' artefacts and the runs' output go (a new folder under
#                 the temporary folder unless told)
#   --scenarios   the scenarios alone (the rows of checks.table whose check is "scenario"), which
#                 every build runs under the same names
#   Each build folder's runs come after the one before's (build, build-windows, build-web, say).
#   ctest options after the build folders narrow the suite, e.g. -R 'e2e\.soak'.
#
# Each check keeps its run's artefacts (screenshots, the program's output, the watchers' files, the
# page's pictures) in DIR/<build>/run-<n>/<test>, as E2E_ARTIFACTS_UNDER asks of the X harness, the
# scenarios, the browser checks and the page's soak; those of the checks that passed are removed
# after each run. The exit status is 1 when any run of any build failed.
set -euo pipefail

usage="usage: load.sh [--runs N] [--busy K] [--cores LIST] [--jobs J] [--keep DIR] [--scenarios] <build folder>... [ctest option...]"
# A mistake in the command line is said in one line, with status 2.
refuse() {
    echo "load.sh: $*" >&2
    echo "$usage" >&2
    exit 2
}
runs=20 busy=2 cores=2,3 jobs=2 keep="" scenarios=0
while [ $# -gt 0 ]; do
    case $1 in
        --runs | --busy | --cores | --jobs | --keep)
            # A value is never an option: "--runs --busy 0" lacks the runs.
            if [ $# -lt 2 ] || [[ $2 == -* ]]; then refuse "$1 is missing its value"; fi
            case $1 in
                --runs) runs=$2 ;;
                --busy) busy=$2 ;;
                --cores) cores=$2 ;;
                --jobs) jobs=$2 ;;
                --keep) keep=$2 ;;
            esac
            shift 2 ;;
        --scenarios) scenarios=1; shift ;;
        -*) refuse "unknown option $1" ;;
        *) break ;;
    esac
done
whole_number() { [[ $2 =~ ^[0-9]+$ ]] || refuse "$1 wants a whole number, not \"$2\""; }
whole_number --runs "$runs"
whole_number --busy "$busy"
whole_number --jobs "$jobs"
[ $# -gt 0 ] || refuse "no build folder given"
builds=()
while [ $# -gt 0 ] && [[ $1 != -* ]]; do
    [ -d "$1" ] || refuse "no folder $1"
    build=$(cd "$1" && pwd)
    [ -f "$build/CTestTestfile.cmake" ] || { echo "load.sh: $build is not a build folder with tests" >&2; exit 2; }
    builds+=("$build")
    shift
done
[ "${#builds[@]}" -gt 0 ] || refuse "no build folder given"
if [ "$scenarios" = 1 ]; then
    names=$(awk -F'|' '/^[ \t]*(#|$)/ {next} {gsub(/[ \t]/, "", $1); gsub(/[ \t]/, "", $2)} $2 == "scenario" {print $1}' \
        "$(dirname "$0")/checks.table" | paste -sd'|')
    set -- -R "^e2e\\.($names)\$" "$@"
fi
[ -n "$keep" ] || keep=$(mktemp -d "${TMPDIR:-/tmp}/pelzuny-load.XXXXXX")
mkdir -p "$keep"
keep=$(cd "$keep" && pwd)

# The busy loops and the suite's ctest, ended by their process ids when the script ends however it
# ends (ctest runs in the background so that a signal is heard at once; the checks it had started
# end by themselves).
loops=()
suite=""
# shellcheck disable=SC2317  # run by the EXIT trap
end_loops() {
    local pid
    for pid in "${loops[@]}" $suite; do kill "$pid" 2>/dev/null || true; done
    for pid in "${loops[@]}" $suite; do wait "$pid" 2>/dev/null || true; done
}
trap end_loops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for ((i = 0; i < busy; i++)); do
    taskset -c "$cores" bash -c 'while :; do :; done' &
    loops+=("$!")
done

# The runs of one build's suite, and their report; status 1 when any failed. load_build <build> [ctest option...]
load_build() {
    local build=$1 keep=$keep
    keep=$keep/$(basename "$1")
    shift
    mkdir -p "$keep"
    echo "== $runs runs of the whole-program suite of $build on cores $cores (ctest -j$jobs) beside $busy busy loops"
    echo "   output and artefacts of failing checks: $keep"
    failed_runs=0 first_failure="" first_log=""
    began=$SECONDS
    for ((run = 1; run <= runs; run++)); do
        log=$keep/run-$run.log
        started=$SECONDS
        status=0
        (cd "$build" && exec env E2E_ARTIFACTS_UNDER="$keep/run-$run" taskset -c "$cores" \
            ctest -L e2e -j"$jobs" --output-on-failure "$@") >"$log" 2>&1 &
        suite=$!
        wait "$suite" || status=$?
        suite=""
        failing=$(sed -n 's/^[0-9]*:\(e2e\..*\)$/\1/p' "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true)
        [ "$status" = 0 ] || [ -n "$failing" ] || failing="(ctest ended with status $status; see $log)"
        # The artefacts of the checks that passed go.
        if [ -d "$keep/run-$run" ]; then
            for folder in "$keep/run-$run"/*; do
                [ -d "$folder" ] || continue
                grep -qxF "$(basename "$folder")" <<<"$failing" || rm -rf "$folder"
            done
            rmdir "$keep/run-$run" 2>/dev/null || true
        fi
        summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no ctest summary")
        if [ "$status" = 0 ]; then
            echo "run $run: $summary, $((SECONDS - started)) s"
            rm -f "$log"
        else
            failed_runs=$((failed_runs + 1))
            echo "run $run: $summary, $((SECONDS - started)) s; failed: $(echo "$failing" | tr '\n' ' ')"
            if [ -z "$first_failure" ]; then
                first_failure=$(head -n 1 <<<"$failing")
                first_log=$log
                first_run=$run
            fi
        fi
    done

    echo "== $runs runs in $((SECONDS - began)) s: $((runs - failed_runs)) passed, $failed_runs failed"
    if [ -n "$first_failure" ]; then
        echo "== the first failing check: $first_failure, in run $first_run"
        # Its output as ctest gave it: from its result line to the next test's start or result.
        awk -v name="$first_failure" '
            /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / || /^ *Start +[0-9]+: / {
                if (on) exit
                if (/ Test +#/ && index($0, ": " name " ")) on = 1
            }
            on {print}' "$first_log" | head -n 300
        artefacts=$keep/run-$first_run/$first_failure
        if [ -d "$artefacts" ]; then
            echo "== its artefacts: $artefacts"
            ls -l "$artefacts"
        else
            echo "== no artefacts of it under $keep/run-$first_run (a check with its own artifacts= option keeps them in its build's tests/e2e)"
        fi
        return 1
    fi
}

any_failed=0
for build in "${builds[@]}"; do
    load_build "$build" "$@" || any_failed=1
done
exit "$any_failed"
