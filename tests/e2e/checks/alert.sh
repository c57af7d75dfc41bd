# Whole-program checks of the board's alert (sourced by checks.sh): a press outside the placement
# area shows it and rings the bell; input made during its pause is handled after it, in order.
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

# Clicks window points ("x y [button]") in one command, quickly enough to land inside the alert's
# pause.
click_all() {
    local wx wy w h point x y button args=()
    read -r wx wy w h < <(e2e_geometry)
    for point in "$@"; do
        read -r x y button <<<"$point"
        args+=(mousemove --sync $((wx + x)) $((wy + y)) mousedown "${button:-1}" sleep 0.03 mouseup "${button:-1}" sleep 0.03)
    done
    xdotool "${args[@]}"
}

# Seconds since an EPOCHREALTIME; fails if that is under the alert's pause.
alert_went_after() {
    local seconds
    seconds=$(seconds_since "$1")
    awk -v s="$seconds" 'BEGIN {exit !(s >= 2.0)}' || e2e_fail "the alert went ${seconds}s after the press"
    echo "$seconds"
}

# Presses cell (2, 2), outside the placement area, on a board that shows $1; while the alert is
# up, clicks the window points given after it. Waits for the alert to go and the board to show $2;
# notes how long the alert stayed.
alert_with_input() {
    local before=$1 after=$2
    shift 2
    local pressed=$EPOCHREALTIME seconds
    e2e_click_cell 2,2
    e2e_expect_board "alert $before"
    click_all "$@"
    e2e_board_now
    # The pause is 2 s from the press, and the clock started before it: an alert seen gone sooner
    # went too early. On a very busy machine the clicks may come after the pause; then they were
    # not queued, which is worth a note but no failure.
    if [ "$E2E_BOARD_SEEN" != "alert $before" ]; then
        seconds=$(alert_went_after "$pressed")
        e2e_note "the alert had gone ${seconds}s after the press, before the clicks were made: they were not queued"
    fi
    e2e_await_board_after_alert "$after" "$before"
    seconds=$(alert_went_after "$pressed")
    e2e_note "the alert was seen gone ${seconds}s after the press"
}

# checks.sh alert <program> <board picture> <bell_count>
check_alert() {
    local bell_count=${2:?the bell_count helper}
    e2e_start_with "$1" rules board
    e2e_watch_bells "$bell_count" 600

    # During the pause three cells and the next-generation button are clicked. They are handled
    # after the alert has gone, in order: the blinker is placed, then stepped.
    local blinker="14,10 15,10 16,10" points=() cell
    for cell in $blinker; do points+=("$(e2e_cell_point "${cell%,*}" "${cell#*,}")"); done
    local stepped
    stepped=$(e2e_life "$blinker" 1)
    alert_with_input - "$stepped" "${points[@]}" "$(e2e_point next)"
    e2e_await_idle
    e2e_bells_are 1 || e2e_fail "$(e2e_bells) bells for one alert"
    [ "$(e2e_digest label)" != "$E2E_LABEL_FIRST" ] || e2e_fail "the queued next-generation click did not count"

    # A press outside during the pause alerts again once the first alert is over: two bells more,
    # and the colony stays as it was. Cell (2, 6) lies clear of the alert's text.
    alert_with_input "$stepped" "$stepped" "$(e2e_cell_point 2 6)"
    e2e_wait_for "three bells in all" "$E2E_TIMEOUT" e2e_bells_are 3
    e2e_await_idle
    e2e_bells_are 3 || e2e_fail "$(e2e_bells) bells for three alerts"
    e2e_close
}
