#!/usr/bin/env bash
# The whole-program checks, one per run: checks.sh <check> <program> [helper...]. Each starts its
# own X server and window manager, starts the program, drives it with real pointer events and
# reads the result back from the screen and the window's X properties.
#
# Places in the window used below (client pixels): the title strip (8, 3)-(585, 20), the close
# hot spot (673, 5)-(690, 22), the minimise hot spot (652, 5)-(669, 22).
source "$(dirname "$0")/harness.sh"

check=${1:?usage: checks.sh <check> <program> [helper...]}
program=${2:?usage: checks.sh <check> <program> [helper...]}
shift 2

CLOSE_SPOT="681 13"
MINIMISE_SPOT="660 13"
STRIP_POINT="300 10"

start() {
    e2e_start_x
    e2e_start_program "$program"
}

# Moves the pointer to a corner of the screen that the window does not cover at start.
park_pointer() { xdotool mousemove --sync 5 5; }

# --- the window: place, size, no frame, title, class, icon -----------------------------------
check_window() {
    start
    local x y w h
    read -r x y w h < <(e2e_geometry)
    e2e_note "window at $x,$y size ${w}x$h"
    [ "$w" = 719 ] && [ "$h" = 539 ] || e2e_fail "size ${w}x$h, expected 719x539"
    local cx=$(((E2E_SCREEN_WIDTH - 719) / 2)) cy=$(((E2E_SCREEN_HEIGHT - 539) / 2))
    [ "$x" = "$cx" ] && [ "$y" = "$cy" ] || e2e_fail "window at $x,$y, centred would be $cx,$cy"

    # No decorations of any kind: the manager reports no frame, and the window it reparented us
    # into (if it did) is exactly our size.
    local extents
    extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS)
    case "$extents" in
        *"not found"* | *"= 0, 0, 0, 0") ;;
        *) e2e_fail "the window has a frame: $extents" ;;
    esac
    local parent
    parent=$(xwininfo -id "$WINDOW" -tree | awk '/Parent window id:/ {print $4}')
    local root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    if [ -n "$parent" ] && [ "$parent" != "$root" ]; then
        local px py pw ph
        read -r px py pw ph < <(e2e_geometry "$parent")
        [ "$pw $ph $px $py" = "719 539 $x $y" ] || e2e_fail "the frame window is ${pw}x$ph at $px,$py"
    fi
    # A fixed size: the manager offers no resizing.
    local hints
    hints=$(xprop -id "$WINDOW" WM_NORMAL_HINTS)
    grep -q 'minimum size: 719 by 539' <<<"$hints" && grep -q 'maximum size: 719 by 539' <<<"$hints" \
        || e2e_fail "the size is not fixed: $hints"

    xprop -id "$WINDOW" WM_NAME | grep -q '= "Pelzuny"$' || e2e_fail "WM_NAME: $(xprop -id "$WINDOW" WM_NAME)"
    xprop -id "$WINDOW" _NET_WM_NAME | grep -q '= "Pelzuny"$' \
        || e2e_fail "_NET_WM_NAME: $(xprop -id "$WINDOW" _NET_WM_NAME)"
    xprop -id "$WINDOW" WM_CLASS | grep -q '"Pelzuny"' || e2e_fail "WM_CLASS: $(xprop -id "$WINDOW" WM_CLASS)"
    xprop -id "$WINDOW" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || e2e_fail "no 32 x 32 icon in _NET_WM_ICON"
}

# --- the first picture: background and the five button faces; board and rules card hidden -------
# Composes what the window must show from the pictures in assets/form (decoded by ImageMagick with
# the same libjpeg) and compares it with the screen, allowing for decoder rounding only.
check_screen() {
    local form=${1:?the folder of the window pictures, assets/form}
    e2e_start_x
    # The pointer stays off the window, so that nothing under it reacts before the shot.
    park_pointer
    e2e_start_program "$program"
    sleep 0.5
    convert "$form/ImTlo.jpg" -crop 719x539+0+0 +repage \
        "$form/Image1.jpg" -geometry +587+31 -composite \
        "$form/ImUkryj.jpg" -geometry +18+485 -composite \
        "$form/ImUjawnij.jpg" -geometry +19+485 -composite \
        \( "$form/ImCzysc.jpg" -crop 141x25+0+0 +repage \) -geometry +170+489 -composite \
        \( "$form/ImNastepne.jpg" -crop 155x24+0+0 +repage \) -geometry +528+490 -composite \
        "$e2e_dir/expected.png"
    e2e_window_shot "$e2e_dir/screen.png"
    local differing
    differing=$(compare -fuzz 3% -metric AE "$e2e_dir/expected.png" "$e2e_dir/screen.png" "$e2e_dir/difference.png" \
        2>&1 | cut -d' ' -f1 || true)
    e2e_note "pixels differing from the expected picture: $differing"
    if [ "$differing" != 0 ]; then
        local where
        where=$(convert "$e2e_dir/expected.png" "$e2e_dir/screen.png" -compose difference -composite \
            -fuzz 3% -trim -format '%wx%h%X%Y' info: 2>/dev/null || true)
        e2e_fail "the window shows $differing pixels other than expected, within $where"
    fi
}

# --- dragging by the title strip ----------------------------------------------------------------
offset_is() {
    local x y w h px py
    read -r x y w h < <(e2e_geometry)
    read -r px py < <(e2e_pointer)
    E2E_LAST_SEEN="offset $((x - px)),$((y - py)) (window at $x,$y, pointer at $px,$py)"
    [ $((x - px)) = "$1" ] && [ $((y - py)) = "$2" ]
}

# The offset the window keeps to the pointer, once it is the same in two readings 0.2 s apart.
steady_offset() {
    local x y w h px py
    read -r x y w h < <(e2e_geometry)
    read -r px py < <(e2e_pointer)
    local now="$((x - px)) $((y - py))"
    E2E_LAST_SEEN="offset $now"
    if [ "$now" = "${OFFSET_BEFORE:-}" ]; then
        OFFSET=$now
        return 0
    fi
    OFFSET_BEFORE=$now
    sleep 0.2
    return 1
}

window_moved_from() { [ "$(e2e_geometry)" != "$1" ]; }

pointer_free() { ! "$POINTER_GRABBED"; }

check_drag() {
    POINTER_GRABBED=${1:?the pointer_grabbed helper}
    start
    e2e_move_in_window $STRIP_POINT
    local before
    before=$(e2e_geometry)
    xdotool mousedown 1
    sleep 0.05
    # The offset the window keeps to the pointer from then on is the one every later move must keep.
    step_until_window_follows "$before"
    OFFSET_BEFORE=""
    e2e_wait_for "the window to keep one offset to the pointer" 15 steady_offset
    local dx dy
    read -r dx dy <<<"$OFFSET"
    e2e_note "pointer offset $dx,$dy"
    # Jumps of hundreds of pixels in one event (the pointer far outside the window before the
    # window catches up); moves that take the window partly off the screen, as far as openbox lets
    # a program place its window (it keeps some 50 pixel rows on the screen).
    local target
    for target in "310 15" "900 700" "40 5" "1200 900" "600 400"; do
        xdotool mousemove --sync $target
        e2e_wait_for "the window to keep offset $dx,$dy to the pointer at $target" 15 offset_is $dx $dy
    done
    # A burst of moves with no pause between them.
    local i
    for i in $(seq 1 25); do
        xdotool mousemove $((200 + i * 37)) $((150 + i * 23))
    done
    e2e_wait_for "the window to keep offset $dx,$dy after a burst of moves" 15 offset_is $dx $dy

    # Another burst, the release, and at once a move elsewhere: the window stays where the release
    # left it, whenever the program gets to the moves queued before the release.
    # The program is held meanwhile, as a busy machine may hold it, so that it reads all of this
    # only afterwards.
    kill -STOP "$PROGRAM_PID"
    for i in $(seq 1 25); do
        xdotool mousemove $((700 - i * 19)) $((600 - i * 13))
    done
    local rx=$((700 - 25 * 19)) ry=$((600 - 25 * 13))
    sleep 0.03
    xdotool mouseup 1
    sleep 0.03
    xdotool mousemove 1000 150
    kill -CONT "$PROGRAM_PID"
    e2e_wait_for "the program to let the pointer go" 15 pointer_free
    local x y w h
    e2e_wait_for "the window to stay at offset $dx,$dy to the release at $rx,$ry" 15 window_at $((rx + dx)) $((ry + dy))
    xdotool mousemove_relative --sync 40 30
    sleep 0.5
    window_at $((rx + dx)) $((ry + dy)) || e2e_fail "the window moved after the release: $E2E_LAST_SEEN"

    # The pointer comes in and presses on the strip while the program is held, as a busy machine
    # or the alert's pause may hold it: the press, read after the pointer's entry, still drags.
    read -r x y w h < <(e2e_geometry)
    xdotool mousemove --sync $((x + w + 20 < E2E_SCREEN_WIDTH ? x + w + 20 : x - 20)) $((y + 20))
    sleep 0.3
    enter_and_press_held $STRIP_POINT 1
    step_until_window_follows "$(e2e_geometry)" "after a press read late"
    xdotool mouseup 1
    e2e_wait_for "the program to let the pointer go" 15 pointer_free
}

# From outside the window: brings the pointer to (x, y) of the window and presses a button there
# while the program is held, as a busy machine or the alert's pause may hold it, so that it reads
# the pointer's entry and the press only afterwards. enter_and_press_held <x> <y> <button>
enter_and_press_held() {
    kill -STOP "$PROGRAM_PID"
    e2e_move_in_window "$1" "$2"
    xdotool mousedown "$3"
    sleep 0.2
    kill -CONT "$PROGRAM_PID"
}

# After a press on the title strip: moves the pointer a pixel at a time until the window has moved
# from the geometry given. The program takes the pointer's place when it handles the press, which
# may come after later moves (openbox replays the press once it has given the window the focus).
step_until_window_follows() {
    local before=$1 step
    for step in $(seq 1 50); do
        xdotool mousemove_relative --sync 1 0
        if (e2e_wait_for "the window to follow" 2 window_moved_from "$before") 2>/dev/null; then
            return 0
        fi
    done
    e2e_fail "the window does not follow the pointer on the title strip${2:+ $2}"
}

window_at() {
    local x y w h
    read -r x y w h < <(e2e_geometry)
    E2E_LAST_SEEN="window at $x,$y"
    [ "$x" = "$1" ] && [ "$y" = "$2" ]
}

# --- minimise and restore -------------------------------------------------------------------------
wm_state_is() { xprop -id "$WINDOW" WM_STATE | grep -q "window state: $1"; }

window_matches() {
    e2e_window_shot "$e2e_dir/after.png"
    [ "$(e2e_differing_pixels "$1" "$e2e_dir/after.png")" = 0 ]
}

check_minimise() {
    # The pointer stays off the window from the start, so that nothing under it changes the picture
    # taken before minimising.
    e2e_start_x
    park_pointer
    e2e_start_program "$program"
    local before_geometry
    before_geometry=$(e2e_geometry)
    e2e_window_shot "$e2e_dir/before.png"

    e2e_click_in_window $MINIMISE_SPOT
    park_pointer
    e2e_wait_for "the window to become iconic (WM_STATE)" "$E2E_TIMEOUT" wm_state_is Iconic
    xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || e2e_fail "no _NET_WM_STATE_HIDDEN"
    xwininfo -id "$WINDOW" | grep -q 'IsUnMapped' || e2e_fail "the minimised window is still mapped"
    kill -0 "$PROGRAM_PID" || e2e_fail "the program ended on minimise"

    xdotool windowactivate --sync "$WINDOW"
    e2e_wait_for "the window to be shown again (WM_STATE)" "$E2E_TIMEOUT" wm_state_is Normal
    [ "$(e2e_geometry)" = "$before_geometry" ] || e2e_fail "restored at $(e2e_geometry), was $before_geometry"
    e2e_wait_for "the restored window to look as before" "$E2E_TIMEOUT" window_matches "$e2e_dir/before.png"
}

# --- ending the program -----------------------------------------------------------------------------
expect_exit_zero() {
    e2e_wait_exit
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS"
}

check_close_spot() {
    start
    e2e_click_in_window $CLOSE_SPOT
    expect_exit_zero
}

# The window manager's close, by its key binding (openbox: Alt+F4 on the active window).
check_wm_close_key() {
    start
    xdotool windowactivate --sync "$WINDOW"
    xdotool key --clearmodifiers alt+F4
    expect_exit_zero
}

# The window manager's close, asked for by a taskbar (_NET_CLOSE_WINDOW).
check_wm_close_message() {
    local net_close_window=${1:?the net_close_window helper}
    start
    "$net_close_window" "$WINDOW"
    expect_exit_zero
}

# --- the close hot spot's tooltip -------------------------------------------------------------------
POPUP=""
find_popup() {
    POPUP=$(e2e_other_windows | tail -n 1)
    [ -n "$POPUP" ]
}

popup_gone() { ! find_popup; }

check_hint() {
    start
    # Two moves, so that the control under the pointer surely sees motion, then stillness.
    local x y
    read -r x y < <(echo $CLOSE_SPOT)
    e2e_move_in_window $((x - 2)) "$y"
    e2e_move_in_window "$x" "$y"
    e2e_wait_for "the tooltip window" "$E2E_TIMEOUT" find_popup
    xprop -id "$POPUP" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP \
        || e2e_fail "the popup is not a tooltip: $(xprop -id "$POPUP" _NET_WM_WINDOW_TYPE)"

    local tx ty tw th px py
    read -r tx ty tw th < <(e2e_geometry "$POPUP")
    read -r px py < <(e2e_pointer)
    e2e_note "tooltip ${tw}x$th at $tx,$ty, pointer at $px,$py"
    # "Zamknij" on one line: wider than tall, a text line high, near the pointer.
    [ "$tw" -ge 30 ] && [ "$tw" -le 200 ] && [ "$th" -ge 12 ] && [ "$th" -le 40 ] \
        || e2e_fail "tooltip size ${tw}x$th"
    [ $((tx - px)) -ge -200 ] && [ $((tx - px)) -le 64 ] && [ $((ty - py)) -ge -64 ] && [ $((ty - py)) -le 64 ] \
        || e2e_fail "tooltip at $tx,$ty is far from the pointer at $px,$py"

    # On screen: a pale box with dark text, so mostly light with some dark pixels.
    e2e_screenshot "$e2e_dir/tooltip.png" "$tw" "$th" "$tx" "$ty"
    local light dark
    light=$(convert "$e2e_dir/tooltip.png" -colorspace gray -threshold 75% -format '%[fx:mean]' info:)
    dark=$(convert "$e2e_dir/tooltip.png" -colorspace gray -threshold 40% -negate -format '%[fx:mean*w*h]' info:)
    e2e_note "tooltip light share $light, dark pixels $dark"
    awk -v l="$light" -v d="$dark" 'BEGIN {exit !(l >= 0.5 && d >= 20)}' \
        || e2e_fail "the screenshot shows no tooltip text on a pale box (light $light, dark $dark)"

    park_pointer
    e2e_wait_for "the tooltip to go when the pointer leaves" "$E2E_TIMEOUT" popup_gone
}

# --- the backend's event translation (the SDL shell, which logs its events) ------------------------
logged() { grep -qx "$1" "$e2e_dir/program.out"; }

logged_times() { [ "$(grep -cx "$1" "$e2e_dir/program.out")" -ge "$2" ]; }

expect_logged() { e2e_wait_for "the event \"$1\"" "$E2E_TIMEOUT" logged "$1"; }

check_events() {
    POINTER_GRABBED=${1:?the pointer_grabbed helper}
    start
    # Lines: kind, x, y, button (moves say "left"), double-click, shift state (left 8, right 16,
    # double 64).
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
    sleep 0.6

    # A left press captures: moves and the release outside the window still come, in window
    # coordinates; after the release, nothing comes from outside any more.
    xdotool mousedown 1
    e2e_move_in_window -40 300
    expect_logged "move -40 300 left 0 8"
    xdotool mouseup 1
    expect_logged "up -40 300 left 0 0"
    e2e_wait_for "the window to let the pointer go" "$E2E_TIMEOUT" pointer_free
    e2e_move_in_window -60 310
    sleep 0.3
    ! logged "move -60 310 left 0 0" || e2e_fail "a move outside the window came without capture"

    # A right press does not capture: nothing from outside the window while it is held.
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

    # Leaving the window is reported, and that is all: no move to the window's edge on the way.
    local lines
    lines=$(wc -l <"$e2e_dir/program.out")
    park_pointer
    expect_logged "leave 0 0 left 0 0"
    ! tail -n +$((lines + 1)) "$e2e_dir/program.out" | grep '^move' \
        || e2e_fail "the pointer leaving came with a move"

    # A press made right after the pointer came in, both read late (the program held over them):
    # the press still holds the pointer as if they had been read at once. The moves with the
    # button held come, and so does its release outside the window; the moves outside do not.
    enter_and_press_held 150 200 3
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

    # The same, and the left button pressed too: its capture and the right press's hold keep the
    # pointer held until both buttons are up.
    park_pointer
    sleep 0.3
    enter_and_press_held 250 250 3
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

# --- the bell (the SDL shell rings it on a middle click) ----------------------------------------
check_bell() {
    local bell_count=${1:?the bell_count helper}
    start
    "$bell_count" 60 >"$e2e_dir/bell.out" 2>&1 &
    e2e_track $!
    e2e_wait_for "the bell watcher" "$E2E_TIMEOUT" grep -q ready "$e2e_dir/bell.out"
    e2e_move_in_window 200 300
    e2e_click 2
    e2e_wait_for "the display's bell" "$E2E_TIMEOUT" grep -q '^bell$' "$e2e_dir/bell.out"
}

source "$(dirname "$0")/commands.sh"

"check_$check" "$@"
e2e_note "passed: $check"
