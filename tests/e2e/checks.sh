#!/usr/bin/env bash
# Runs one whole-program check: starts an X server and a window manager of its own, starts the
# program, drives it with real pointer events and reads the result back from the screen and the
# window's X properties.
#
#   checks.sh <check> <program> [input...]
#   checks.sh <check> <command word>... -- [input...]    (a wrapper in front of the program)
#
# The checks are the check_<name> functions of the topic files in checks/ (one file a topic), each of
# which says what inputs it takes; a check uses the helpers of harness.sh (the floor) and of its own
# file only.
here=$(dirname "$0")
# shellcheck source=tests/e2e/harness.sh
source "$here/harness.sh"
# Every topic file in checks/; shellcheck checks each on its own, with the harness it sources.
for topic in "$here"/checks/*.sh; do
    # shellcheck source=/dev/null
    source "$topic"
done

e2e_known_checks() { declare -F | sed -n 's/^declare -f check_//p' | tr '\n' ' '; }

check=${1:-}
if [ -z "$check" ] || ! declare -F "check_$check" >/dev/null; then
    echo "usage: checks.sh <check> <program> [input...] | checks.sh <check> <command word>... -- [input...]" >&2
    [ -z "$check" ] || echo "no check \"$check\"" >&2
    echo "the checks: $(e2e_known_checks)" >&2
    exit 2
fi
shift
e2e_take_program "$@"
"check_$check" "${E2E_INPUTS[@]}"
e2e_note "passed: $check"
