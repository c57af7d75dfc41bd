#!/usr/bin/env bash
# Runs the soak (soak.py) against the program: an X server of its own with the window manager, the
# program, and watchers of the display's bells and of its presses beside it; afterwards the program must have ended
# cleanly (in the sanitizer build that includes the leak check over the whole run).
#   soak.sh <program> <board picture> <window pictures folder> <bell_count> <press_times> [--seed N] [--events N]
#   soak.sh <command word>... -- <board picture> <window pictures folder> <bell_count> <press_times> [...]
here=$(dirname "$0")
# shellcheck source=tests/e2e/harness.sh
source "$here/harness.sh"

e2e_take_program "$@"
set -- "${E2E_INPUTS[@]}"
usage="usage: soak.sh <program> <board picture> <window pictures folder> <bell_count> <press_times> [soak.py options]"
board_picture=${1:?$usage}
form=${2:?$usage}
bell_count=${3:?$usage}
press_times=${4:?$usage}
shift 4

e2e_start_x
# The pointer starts off the window, so that nothing under it reacts before the run begins.
e2e_park_pointer
e2e_watch_bells "$bell_count" 1000000
presses="$e2e_dir/presses.out"
"$press_times" 1000000 >"$presses" 2>&1 &
e2e_track $!
e2e_wait_for "the press watcher" "$E2E_TIMEOUT" grep -q ready "$presses"
e2e_start

/usr/bin/python3 "$here/soak.py" --pid "$PROGRAM_PID" --window "$WINDOW" --board "$board_picture" \
    --form "$form" --bells "$E2E_BELLS" --presses "$presses" --artifacts "$e2e_dir" "$@"
# soak.py has clicked the close hot spot.
e2e_wait_exit
[ "$EXIT_STATUS" = 0 ] || e2e_fail "the program ended with status $EXIT_STATUS after the soak"
e2e_note "the program ended with status 0"
