# Whole-program checks of the backend's own event translation and of the bell (sourced by
# checks.sh), run on the SDL shell: an empty window on the real backend and control layer that logs
# every event the backend hands out, one line each, and rings the bell on a middle click.
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

logged() { grep -qx "$1" "$e2e_dir/program.out"; }

logged_times() { [ "$(grep -cx "$1" "$e2e_dir/program.out")" -ge "$2" ]; }

expect_logged() { e2e_wait_for "the event \"$1\"" "$E2E_TIMEOUT" logged "$1"; }

# The log's lines: kind, x, y, button (moves say "left"), double-click, shift state (left 8, right
# 16, double 64).

# Three quick presses: the second is a double-click, the third a press of its own.
events_quick_presses() {
    e2e_move_in_window 100 300
    expect_logged "move 100 300 left 0 0"
    e2e_clicks 3 0.06
    # The presses are counted once the program has handed out all three releases: the clicks are
    # all sent by then, but the program may read the last of them later.
    e2e_wait_for "three releases" "$E2E_TIMEOUT" logged_times "up 100 300 left 0 0" 3
    expect_logged "down 100 300 left 0 8"
    expect_logged "down 100 300 left 1 72"
    [ "$(grep -c '^down 100 300 left' "$e2e_dir/program.out")" = 3 ] || e2e_fail "not three presses"
    [ "$(grep '^down 100 300 left' "$e2e_dir/program.out" | tail -n 1)" = "down 100 300 left 0 8" ] \
        || e2e_fail "the third quick press counted as a double-click"
    e2e_wait_double_click_time
}

# A left press captures: moves and the release outside the window still come, in window
# coordinates; after the release, nothing comes from outside any more.
events_left_press_captures() {
    xdotool mousedown 1
    e2e_move_in_window -40 300
    expect_logged "move -40 300 left 0 8"
    xdotool mouseup 1
    expect_logged "up -40 300 left 0 0"
    e2e_wait_for "the window to let the pointer go" "$E2E_TIMEOUT" e2e_pointer_free
    e2e_move_in_window -60 310
    sleep 0.3
    ! logged "move -60 310 left 0 0" || e2e_fail "a move outside the window came without capture"
}

# A right press does not capture: nothing from outside the window while it is held.
events_right_press_holds_inside() {
    e2e_move_in_window 100 300
    xdotool mousedown 3
    expect_logged "down 100 300 right 0 16"
    e2e_move_in_window 110 305
    expect_logged "move 110 305 left 0 16"
    e2e_move_in_window -40 320
    sleep 0.3
    xdotool mouseup 3
    e2e_move_in_window 120 330
    expect_logged "move 120 330 left 0 0"
    ! grep -q '^move -40 320' "$e2e_dir/program.out" || e2e_fail "a right-button move outside came through"
}

# Leaving the window is reported, and that is all: no move to the window's edge on the way.
events_leave() {
    local lines
    lines=$(wc -l <"$e2e_dir/program.out")
    e2e_park_pointer
    expect_logged "leave 0 0 left 0 0"
    ! tail -n +$((lines + 1)) "$e2e_dir/program.out" | grep '^move' \
        || e2e_fail "the pointer leaving came with a move"
}

# A press made right after the pointer came in, both read late (the program held over them): the
# press still holds the pointer as if they had been read at once. The moves with the button held
# come, and so does its release outside the window; the moves outside do not.
events_late_right_press() {
    e2e_enter_and_press_held 150 200 3
    expect_logged "down 150 200 right 0 16"
    e2e_move_in_window 160 210
    expect_logged "move 160 210 left 0 16"
    e2e_move_in_window -50 210
    sleep 0.3
    xdotool mouseup 3
    expect_logged "up -50 210 right 0 0"
    e2e_move_in_window 170 220
    expect_logged "move 170 220 left 0 0"
    ! grep -q '^move -50 210' "$e2e_dir/program.out" || e2e_fail "a right-button move outside came through"
}

# The same, and the left button pressed too: its capture and the right press's hold keep the
# pointer held until both buttons are up.
events_late_right_and_left_press() {
    e2e_park_pointer
    sleep 0.3
    e2e_enter_and_press_held 250 250 3
    expect_logged "down 250 250 right 0 16"
    xdotool mousedown 1
    expect_logged "down 250 250 left 0 24"
    e2e_move_in_window -40 260
    expect_logged "move -40 260 left 0 24"
    xdotool mouseup 1
    expect_logged "up -40 260 left 0 16"
    e2e_move_in_window -45 265
    sleep 0.3
    xdotool mouseup 3
    expect_logged "up -45 265 right 0 0"
    e2e_move_in_window 260 270
    expect_logged "move 260 270 left 0 0"
}

# checks.sh events <sdl_shell> <pointer_grabbed>
check_events() {
    E2E_POINTER_GRABBED=${1:?the pointer_grabbed helper}
    e2e_start_x
    e2e_start
    events_quick_presses
    events_left_press_captures
    events_right_press_holds_inside
    events_leave
    events_late_right_press
    events_late_right_and_left_press
}

# --- the bell (the SDL shell rings it on a middle click) ----------------------------------------
# checks.sh bell <sdl_shell> <bell_count>
check_bell() {
    local bell_count=${1:?the bell_count helper}
    e2e_start_x
    e2e_start
    e2e_watch_bells "$bell_count" 60
    e2e_move_in_window 200 300
    e2e_click 2
    e2e_wait_for "the display's bell" "$E2E_TIMEOUT" grep -q '^bell$' "$E2E_BELLS"
}
