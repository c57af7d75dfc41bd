#!/usr/bin/env bash
# Runs soak.py against the program: an X server of its own with the window manager, the program,
# and a watcher of the display's bells beside it; afterwards the program must have ended cleanly
# (in the sanitizer build that includes the leak check over the whole run).
#   soak.sh <program> <board picture> <window pictures folder> <bell_count> [--seed N] [--events N]
source "$(dirname "$0")/harness.sh"

program=${1:?usage: soak.sh <program> <board picture> <window pictures folder> <bell_count> [soak.py options]}
board_picture=${2:?the board picture, assets/rcdata/TloPlansza.jpg}
form=${3:?the folder of the window pictures, assets/form}
bell_count=${4:?the bell_count helper}
shift 4

e2e_start_x
# The pointer starts off the window, so that nothing under it reacts before the run begins.
xdotool mousemove --sync 5 5
"$bell_count" 1000000 >"$e2e_dir/bells.out" 2>&1 &
e2e_track $!
e2e_wait_for "the bell watcher" "$E2E_TIMEOUT" grep -q ready "$e2e_dir/bells.out"
e2e_start_program "$program"

/usr/bin/python3 "$(dirname "$0")/soak.py" --pid "$PROGRAM_PID" --window "$WINDOW" --board "$board_picture" \
    --form "$form" --bells "$e2e_dir/bells.out" --artifacts "$e2e_dir" "$@"
# soak.py has clicked the close hot spot.
e2e_wait_exit
[ "$EXIT_STATUS" = 0 ] || e2e_fail "the program ended with status $EXIT_STATUS after the soak"
e2e_note "the program ended with status 0"
