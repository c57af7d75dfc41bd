# Whole-program checks of the error box as a window of the system (sourced by checks.sh), run on the
# program with its creature sprite missing: a press on a cell fails in its handler and the box comes
# up, a dialog window centred on the window; the window still repaints under it, a close waits for
# the box, and a termination signal ends the program cleanly even then. At start the box comes
# before the window.
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

error_box=""
find_error_box() {
    error_box=""
    local id
    for id in $(e2e_other_windows); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG && error_box=$id
    done
    [ -n "$error_box" ]
}
error_box_gone() { ! find_error_box; }

# Presses on a free cell, which fails; waits for the box.
raise_error_box() {
    e2e_click_cell 15,10
    e2e_wait_for "the error box" "$E2E_TIMEOUT" find_error_box
}

# The Windows program's box is the system's own: titled with the application's title, with the stop
# icon (a red disc with a white cross) in its left quarter.
expect_system_box() {
    xprop -id "$error_box" WM_NAME | grep -q '= "Pelzuny"$' || e2e_fail "the box's title: $(xprop -id "$error_box" WM_NAME)"
    local x y w h red
    read -r x y w h < <(e2e_geometry_of "$error_box")
    e2e_screenshot "$e2e_dir/box.png" "$w" "$h" "$x" "$y"
    red=$(convert "$e2e_dir/box.png" -crop "$((w / 4))x$h+0+0" +repage -fx 'r > 0.6 && g < 0.35 && b < 0.35' \
        -format '%[fx:round(mean*w*h)]' info:)
    e2e_note "red pixels in the box's left quarter: $red"
    [ "$red" -ge 100 ] || e2e_fail "no stop icon in the box: $red red pixels in its left quarter"
}

# The OK button of the box the program draws itself (platform/backend/ErrorBox.h): its height and
# its margin above the box's bottom edge, as the backend's rule gives them.
error_box_rule=$(dirname "${BASH_SOURCE[0]}")/../../../platform/backend/ErrorBox.h
error_box_constant() {
    local value
    value=$(sed -n "s/^constexpr $1 *$2 *\(=\|{\) *\([0-9, ]*\).*/\2/p" "$error_box_rule")
    [ -n "$value" ] || e2e_fail "no $2 in $error_box_rule"
    echo "$value"
}

# Ends the box as a user would. The Windows program's box is the system's own: Return, which
# presses its default button, OK, once the box has the keyboard (it takes it as it comes up). The
# box the program draws itself: a click on its OK button, centred, its margin above the box's
# bottom edge.
press_error_box_ok() {
    local x y w h
    if e2e_build_is win32; then
        e2e_wait_for "the error box to have the keyboard" "$E2E_TIMEOUT" error_box_active
        xdotool key Return
        return
    fi
    local size margin button_height
    size=$(error_box_constant TSize ErrorBoxButtonSize)
    margin=$(error_box_constant int ErrorBoxMargin)
    button_height=${size##*, }
    read -r x y w h < <(e2e_geometry_of "$error_box")
    xdotool mousemove --sync $((x + w / 2)) $((y + h - margin - (button_height + 1) / 2))
    sleep 0.05
    e2e_click 1
}
error_box_active() {
    E2E_LAST_SEEN="active window $(xdotool getactivewindow 2>&1)"
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$((error_box))" ]
}

# The box raised over the board's hint: the picture to compare with later (before-box.png) is
# taken once the hint shows, so that the program has read the move onto the cell; the window's
# place goes to box_window_place.
box_window_place=""
raise_error_box_over_hint() {
    e2e_take_shot
    local hint_before
    hint_before=$(e2e_digest status)
    e2e_move_to_cell 15 10
    e2e_await_change status "$hint_before"
    cp "$E2E_SHOT" "$e2e_dir/before-box.png"
    box_window_place=$(e2e_geometry)
    raise_error_box
    local bx by bw bh wx wy ww wh
    read -r bx by bw bh < <(e2e_geometry_of "$error_box")
    read -r wx wy ww wh < <(e2e_geometry)
    e2e_note "error box: ${bw}x$bh at $bx,$by"
    box_centred_on "$wx" "$wy" "$ww" "$wh" \
        || e2e_fail "the error box is not centred on the window ${ww}x$wh at $wx,$wy: ${bw}x$bh at $bx,$by"
    if e2e_build_is win32; then expect_system_box; fi
}

# The box moved off the window: the window is whole and as it was, where it was.
expect_window_whole_under_box() {
    xdotool windowmove "$error_box" 0 0
    e2e_wait_for "the window to look as before the box" "$E2E_TIMEOUT" e2e_window_matches "$e2e_dir/before-box.png"
    [ "$(e2e_geometry)" = "$box_window_place" ] || e2e_fail "the window moved under the box: $(e2e_geometry)"
}

# The window manager's close during the box is honoured once the box has gone: the program ends
# cleanly. Windows refuses it instead: a window its modal box has disabled is not closed, and the
# close is not passed on at all; the program goes on after the box, and ends by the close hot spot.
# close_during_box <net_close_window>
close_during_box() {
    raise_error_box
    "$1" "$WINDOW"
    sleep 0.5
    kill -0 "$PROGRAM_PID" || e2e_fail "the program ended with its error box up"
    find_error_box || e2e_fail "the close took the error box away"
    press_error_box_ok
    if e2e_build_is win32; then
        e2e_wait_for "the error box to go" "$E2E_TIMEOUT" error_box_gone
        e2e_await_idle
        kill -0 "$PROGRAM_PID" || e2e_fail "the close refused during the box ended the program after it"
        e2e_close
    else
        e2e_expect_exit_zero
    fi
}

# A termination signal during the box ends the program cleanly, box and all.
signal_during_box() {
    e2e_start
    e2e_click_on show
    e2e_expect_board -
    raise_error_box
    kill -TERM "$PROGRAM_PID"
    e2e_expect_exit_zero
    [ -z "$(xdotool search --onlyvisible --name '^Pelzuny$' 2>/dev/null)" ] || e2e_fail "a window outlived the program"
}

# What only a system of windows has of the box: a dialog window of its own, centred on the window
# (with the system's own look under Wine), which moved off the window shows it whole, a close by
# the window manager and a termination signal during it. The input dropped during the box and the
# box's dismissal by OK and by its keys are the scenario error_box (tests/e2e/scenarios/), on every
# build. checks.sh error_box_window <pelzuny_broken_sprite> <board picture> <net_close_window>
check_error_box_window() {
    local net_close_window=${2:?the net_close_window helper}
    e2e_start_with "$1" rules board
    raise_error_box_over_hint
    expect_window_whole_under_box
    press_error_box_ok
    e2e_wait_for "the error box to go" "$E2E_TIMEOUT" error_box_gone
    close_during_box "$net_close_window"
    # A termination signal is no Windows program's way of ending.
    if ! e2e_build_is win32; then signal_during_box; fi
}

# Whether the error box stands centred on an area of the screen (x y width height): its client
# area or its whole frame, the window manager's decorations around it, or anything between.
box_centred_on() {
    local ax=$1 ay=$2 aw=$3 ah=$4 x y w h left right top bottom
    read -r x y w h < <(e2e_geometry_of "$error_box")
    read -r left right top bottom < <(xprop -id "$error_box" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')
    left=${left:-0} right=${right:-0} top=${top:-0} bottom=${bottom:-0}
    # Twice the distance of the client area's centre from the area's, and the most it may be: the
    # client placed where the frame was asked for moves by the decoration of its top or left side.
    local dx=$((2 * x + w - 2 * ax - aw)) dy=$((2 * y + h - 2 * ay - ah))
    local most_x=$((2 * (left > right ? left : right) + 2)) most_y=$((2 * (top > bottom ? top : bottom) + 2))
    [ "${dx#-}" -le "$most_x" ] && [ "${dy#-}" -le "$most_y" ]
}

# The window's start fails (its board's picture is missing): the box comes up before the window
# shows, centred on the screen, where the window will stand; after its OK the window shows.
# checks.sh error_box_at_start <pelzuny_broken_sprite>
check_error_box_at_start() {
    e2e_start_x
    e2e_park_pointer
    PELZUNY_REPORT_FIRST_FRAME=1 "${E2E_PROGRAM[@]}" TloPlansza >"$e2e_dir/program.out" 2>"$e2e_dir/program.err" &
    PROGRAM_PID=$!
    WINDOW=""
    e2e_wait_for "the error box" "$E2E_TIMEOUT" find_error_box
    local x y w h
    read -r x y w h < <(e2e_geometry_of "$error_box")
    e2e_note "error box at start: ${w}x$h at $x,$y"
    box_centred_on 0 0 "$E2E_SCREEN_WIDTH" "$E2E_SCREEN_HEIGHT" \
        || e2e_fail "the error box at start is not centred on the screen: ${w}x$h at $x,$y"
    press_error_box_ok
    e2e_wait_for "the error box to go" "$E2E_TIMEOUT" error_box_gone
    e2e_wait_for "the window \"Pelzuny\"" "$E2E_TIMEOUT" e2e_find_window
    e2e_wait_for "the first frame" "$E2E_TIMEOUT" e2e_first_frame_shown
    e2e_close
}
