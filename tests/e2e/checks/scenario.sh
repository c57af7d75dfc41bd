# The whole-program scenarios on X (sourced by checks.sh): the X server, openbox and, for the
# Windows build, the check's Wine prefix come from the harness, with a watcher of the display's
# bells; the scenario itself, written once for every build, is tests/e2e/scenarios/'s, whose X driver
# starts the program and drives it. The X helpers come from E2E_HELPERS (each build's CMake names
# its folder of them).
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

# checks.sh scenario <program> <board picture> <the window pictures, assets/form> <scenario>
check_scenario() {
    local usage="scenario: <board picture> <window pictures folder> <scenario>"
    local board_picture=${1:?$usage} form=${2:?$usage} name=${3:?$usage}
    local helpers=${E2E_HELPERS:?the folder of the X helpers (bell_count, pointer_grabbed)}
    e2e_start_x
    e2e_watch_bells "$helpers/bell_count" 1000000
    /usr/bin/python3 "$E2E_HERE/scenarios/run.py" --bells "$E2E_BELLS" --pointer-grabbed "$helpers/pointer_grabbed" \
        --artifacts "$e2e_dir" --program "${E2E_PROGRAM[@]}" -- "$board_picture" "$form" "$name"
}
