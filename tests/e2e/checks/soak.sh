# Whole-program check of a long, seeded run of a fast person's pointer input against a model of the
# window (sourced by checks.sh; the run itself is soak.py's): the program, with watchers of the
# display's bells and of its presses beside it, must afterwards have ended cleanly (in the sanitizer
# build that includes the leak check over the whole run). The Linux program and the Windows program
# under Wine run it alike: Wine rings the display's bell for MessageBeep, and the press watcher
# hears the server's times that Wine pairs presses by. tests/e2e/soak.sh runs it by hand.
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

# Starts the press_times helper, which writes a line per mouse press with the X server's time of
# it to a file (soak_presses), and waits until it watches. soak_watch_presses <press_times>
soak_presses=""
soak_watch_presses() {
    soak_presses="$e2e_dir/presses.out"
    "$1" 1000000 >"$soak_presses" 2>&1 &
    e2e_track $!
    e2e_wait_for "the press watcher" "$E2E_TIMEOUT" grep -q ready "$soak_presses"
}

# checks.sh soak <program> <board picture> <the window pictures, assets/form> <bell_count>
#   <press_times> [soak.py options: --seed N, --events N, ...]
check_soak() {
    local usage="soak: <board picture> <window pictures folder> <bell_count> <press_times> [soak.py options]"
    local board_picture=${1:?$usage} form=${2:?$usage} bell_count=${3:?$usage} press_times=${4:?$usage}
    shift 4
    e2e_start_x
    # The pointer starts off the window, so that nothing under it reacts before the run begins.
    e2e_park_pointer
    e2e_watch_bells "$bell_count" 1000000
    soak_watch_presses "$press_times"
    e2e_start

    /usr/bin/python3 "$E2E_HERE/soak.py" --pid "$PROGRAM_PID" --window "$WINDOW" --board "$board_picture" \
        --form "$form" --bells "$E2E_BELLS" --presses "$soak_presses" --artifacts "$e2e_dir" \
        --double-click "$(e2e_double_click_rule)" "$@"
    # soak.py has clicked the close hot spot.
    e2e_wait_exit
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "the program ended with status $EXIT_STATUS after the soak"
    e2e_note "the program ended with status 0"
}
