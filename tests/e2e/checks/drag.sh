# Whole-program checks of dragging the window by its title strip (sourced by checks.sh).
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

# The drag's steps; each is given the offset "dx dy" the window keeps to the pointer, the one every
# move must keep once the drag has begun.

# Jumps of hundreds of pixels in one event (the pointer far outside the window before the window
# catches up); moves that take the window partly off the screen, as far as openbox lets a program
# place its window (it keeps some 50 pixel rows on the screen); then a burst of moves with no pause
# between them. drag_follows_moves <dx> <dy>
drag_follows_moves() {
    local dx=$1 dy=$2 target tx ty i
    for target in "310 15" "900 700" "40 5" "1200 900" "600 400"; do
        read -r tx ty <<<"$target"
        xdotool mousemove --sync "$tx" "$ty"
        e2e_wait_for "the window to keep offset $dx,$dy to the pointer at $target" 15 e2e_offset_is "$dx" "$dy"
    done
    for i in $(seq 1 25); do
        xdotool mousemove $((200 + i * 37)) $((150 + i * 23))
    done
    e2e_wait_for "the window to keep offset $dx,$dy after a burst of moves" 15 e2e_offset_is "$dx" "$dy"
}

# The pointer comes in and presses on the strip while the program is held, as a busy machine or the
# alert's pause may hold it: the press, read after the pointer's entry, still drags.
drag_press_read_late() {
    local x y w h
    read -r x y w h < <(e2e_geometry)
    xdotool mousemove --sync $((x + w + 20 < E2E_SCREEN_WIDTH ? x + w + 20 : x - 20)) $((y + 20))
    sleep 0.3
    read -r x y < <(e2e_point strip)
    e2e_enter_and_press_held "$x" "$y" 1
    e2e_step_until_window_follows "$(e2e_geometry)" "after a press read late"
    xdotool mouseup 1
    e2e_wait_for "the program to let the pointer go" 15 e2e_pointer_free
}

# A drag begun the moment the window appears, while the system may still be putting right its own
# record of the window (under Wine, the window manager's first reports of the window's place come
# in then): the pointer waits on the title strip of the window to come, centred on the screen, and
# the press, a few moves and the release follow as soon as the program reports its first frame. The
# window ends where the release leaves it, at the offset the press gave it: no move is lost.
# Starts the program.
drag_at_once() {
    local sx sy _
    read -r sx sy < <(e2e_point strip)
    local left=$(((E2E_SCREEN_WIDTH - 719) / 2)) top=$(((E2E_SCREEN_HEIGHT - 539) / 2))
    local x=$((left + sx)) y=$((top + sy)) i
    xdotool mousemove --sync "$x" "$y"
    e2e_start
    xdotool mousedown 1
    for i in 1 2 3 4 5 6; do
        sleep 0.02
        xdotool mousemove $((x + i * 23)) $((y + i * 17))
    done
    sleep 0.02
    xdotool mouseup 1
    e2e_wait_for "the program to let the pointer go" 15 e2e_pointer_free
    e2e_wait_for "the window dragged at once to stay at the release's offset" 15 e2e_window_at $((left + 6 * 23)) $((top + 6 * 17))
}

# What a drag meets on a window manager's screen alone: the press made the moment the window
# appears, jumps and bursts of moves and moves past the screen's edges, a press read late after the
# pointer came in from outside. The drags around the alert's pause and a stall are the scenario
# drag's (tests/e2e/scenarios/), on every build.
# checks.sh drag_window <program> <pointer_grabbed>
check_drag_window() {
    E2E_POINTER_GRABBED=${1:?the pointer_grabbed helper}
    e2e_start_x
    e2e_park_pointer
    drag_at_once
    e2e_start_steady_strip_drag
    local dx dy
    read -r dx dy <<<"$E2E_OFFSET"
    e2e_note "pointer offset $dx,$dy"
    drag_follows_moves "$dx" "$dy"
    xdotool mouseup 1
    e2e_wait_for "the program to let the pointer go" 15 e2e_pointer_free
    drag_press_read_late
}
