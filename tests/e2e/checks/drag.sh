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

# After a stall: another burst, made while the program is held, as a busy machine may hold it, so
# that it reads the moves only afterwards. The drag's step reads the pointer anew when the program
# handles the moves, and the window goes to where the pointer is then, at its offset; the release
# and a move after it move nothing. drag_after_stall <dx> <dy>
drag_after_stall() {
    local dx=$1 dy=$2 i
    kill -STOP "$PROGRAM_PID"
    for i in $(seq 1 25); do
        xdotool mousemove $((700 - i * 19)) $((600 - i * 13))
    done
    local px=$((700 - 25 * 19)) py=$((600 - 25 * 13))
    sleep 0.03
    kill -CONT "$PROGRAM_PID"
    e2e_wait_for "the window to go to offset $dx,$dy to the pointer at $px,$py" 15 e2e_window_at $((px + dx)) $((py + dy))
    xdotool mouseup 1
    e2e_wait_for "the program to let the pointer go" 15 e2e_pointer_free
    xdotool mousemove_relative --sync 40 30
    sleep 0.5
    e2e_window_at $((px + dx)) $((py + dy)) || e2e_fail "the window moved after the release: $E2E_LAST_SEEN"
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

# Presses cell (2, 2), outside the placement area, on a board that shows $1: the alert holds the
# program for its pause. Then makes the xdotool steps given, in one command, and notes it when the
# alert had already gone by then (the steps were not made during the pause).
drag_alert_with() {
    local before=$1
    shift
    e2e_click_cell 2,2
    e2e_expect_board "alert $before"
    xdotool "$@"
    e2e_board_now
    [ "$E2E_BOARD_SEEN" = "alert $before" ] \
        || e2e_note "the alert had gone before the drag was made: it was not made during the pause"
}

# The xdotool steps of a drag by the title strip of the window at "x y w h" ($1), by $2 and $3 in
# steps of a tenth; sets DRAG_STEPS, and DRAG_END to where the pointer ends, "x y".
DRAG_STEPS=() DRAG_END=""
drag_steps() {
    local wx wy _ sx sy i
    read -r wx wy _ <<<"$1"
    read -r sx sy < <(e2e_point strip)
    sx=$((wx + sx)) sy=$((wy + sy))
    DRAG_STEPS=(mousemove --sync "$sx" "$sy" mousedown 1 sleep 0.05)
    for i in $(seq 1 10); do
        DRAG_STEPS+=(mousemove $((sx + $2 * i / 10)) $((sy + $3 * i / 10)) sleep 0.02)
    done
    DRAG_END="$((sx + $2)) $((sy + $3))"
}

# A drag of (+100, +80) by the strip, made and released during the alert's pause, moves nothing:
# when the program gets to its steps, after the pause, the pointer no longer moves. A click on cell
# (14, 10) made last in the pause shows when the program has handled the drag.
drag_in_pause() {
    local before cx cy wx wy _
    before=$(e2e_geometry)
    read -r wx wy _ <<<"$before"
    drag_steps "$before" 100 80
    read -r cx cy < <(e2e_cell_point 14 10)
    drag_alert_with - "${DRAG_STEPS[@]}" mouseup 1 sleep 0.05 \
        mousemove --sync $((wx + cx)) $((wy + cy)) mousedown 1 sleep 0.03 mouseup 1
    e2e_await_board_after_alert 14,10 -
    e2e_window_at "$wx" "$wy" || e2e_fail "a drag made during the pause moved the window from $wx,$wy: $E2E_LAST_SEEN"
}

# A drag begun during the pause, (+100, +80) with the button held, and continued after it by
# (+60, +40): the window moves by what was made after the pause alone. The alert seen gone shows
# that the program has handled the press and the moves made before (it takes the input queued in
# the pause before it shows the board again).
drag_begun_in_pause() {
    local before wx wy _ ex ey i
    before=$(e2e_geometry)
    read -r wx wy _ <<<"$before"
    drag_steps "$before" 100 80
    drag_alert_with 14,10 "${DRAG_STEPS[@]}"
    e2e_await_board_after_alert 14,10 14,10
    e2e_window_at "$wx" "$wy" || e2e_fail "the moves made during the pause moved the window from $wx,$wy: $E2E_LAST_SEEN"
    read -r ex ey <<<"$DRAG_END"
    for i in 1 2 3 4; do
        xdotool mousemove --sync $((ex + 15 * i)) $((ey + 10 * i))
    done
    e2e_wait_for "the window to move by the 60,40 made after the pause" 15 e2e_window_at $((wx + 60)) $((wy + 40))
    xdotool mouseup 1
    e2e_wait_for "the program to let the pointer go" 15 e2e_pointer_free
    e2e_window_at $((wx + 60)) $((wy + 40)) || e2e_fail "the window moved at the release: $E2E_LAST_SEEN"
}

# checks.sh drag <program> <board picture> <pointer_grabbed>
check_drag() {
    local board_picture=${1:?the board picture}
    E2E_POINTER_GRABBED=${2:?the pointer_grabbed helper}
    e2e_start_x
    # The drags of the alert's pause, on a run of their own with the board shown.
    E2E_BOARD_PICTURE=$board_picture
    e2e_park_pointer
    e2e_start
    e2e_learn_status rules
    e2e_show_board
    drag_in_pause
    drag_begun_in_pause
    e2e_close
    drag_at_once
    e2e_start_steady_strip_drag
    local dx dy
    read -r dx dy <<<"$E2E_OFFSET"
    e2e_note "pointer offset $dx,$dy"
    drag_follows_moves "$dx" "$dy"
    drag_after_stall "$dx" "$dy"
    drag_press_read_late
}
