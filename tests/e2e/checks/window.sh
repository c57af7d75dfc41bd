# Whole-program checks of the window itself (sourced by checks.sh): its place, size, frame, names
# and icon, the first picture, minimising, the ways of closing it, the close hot spot's tooltip,
# and the click that activates it.
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

# --- the window: place, size, no frame, title, class, icon -----------------------------------
check_window() {
    e2e_start_x
    e2e_start
    local x y w h
    read -r x y w h < <(e2e_geometry)
    e2e_note "window at $x,$y size ${w}x$h"
    [[ "$w" = 719 && "$h" = 539 ]] || e2e_fail "size ${w}x$h, expected 719x539"
    local cx=$(((E2E_SCREEN_WIDTH - 719) / 2)) cy=$(((E2E_SCREEN_HEIGHT - 539) / 2))
    [[ "$x" = "$cx" && "$y" = "$cy" ]] || e2e_fail "window at $x,$y, centred would be $cx,$cy"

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
        read -r px py pw ph < <(e2e_geometry_of "$parent")
        [ "$pw $ph $px $py" = "719 539 $x $y" ] || e2e_fail "the frame window is ${pw}x$ph at $px,$py"
    fi
    # A fixed size: the manager offers no resizing.
    local hints
    hints=$(xprop -id "$WINDOW" WM_NORMAL_HINTS)
    { grep -q 'minimum size: 719 by 539' <<<"$hints" && grep -q 'maximum size: 719 by 539' <<<"$hints"; } \
        || e2e_fail "the size is not fixed: $hints"

    xprop -id "$WINDOW" WM_NAME | grep -q '= "Pelzuny"$' || e2e_fail "WM_NAME: $(xprop -id "$WINDOW" WM_NAME)"
    xprop -id "$WINDOW" _NET_WM_NAME | grep -q '= "Pelzuny"$' \
        || e2e_fail "_NET_WM_NAME: $(xprop -id "$WINDOW" _NET_WM_NAME)"
    # Wine names the X class of a program's windows after its executable.
    local class='"Pelzuny"'
    e2e_build_is wine && class='"pelzuny.exe", "pelzuny.exe"'
    xprop -id "$WINDOW" WM_CLASS | grep -qF "$class" || e2e_fail "WM_CLASS: $(xprop -id "$WINDOW" WM_CLASS)"
    xprop -id "$WINDOW" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || e2e_fail "no 32 x 32 icon in _NET_WM_ICON"
}

# --- the first picture: background and the five button faces; board and rules card hidden -------
# What the window shows once its first frame is on screen, against the picture composed from
# assets/form (e2e_await_first_picture). checks.sh screen <program> <the window pictures, assets/form>
check_screen() {
    local form=${1:?the folder of the window pictures, assets/form}
    e2e_start_x
    # The pointer stays off the window, so that nothing under it reacts before the shot.
    e2e_park_pointer
    e2e_start
    e2e_await_first_picture "$form"
    e2e_note "the window shows the first picture composed from $form"
}

# --- minimise and restore -------------------------------------------------------------------------
wm_state_is() { xprop -id "$WINDOW" WM_STATE | grep -q "window state: $1"; }

check_minimise() {
    # The pointer stays off the window from the start, so that nothing under it changes the picture
    # taken before minimising.
    e2e_start_x
    e2e_park_pointer
    e2e_start
    local before_geometry
    before_geometry=$(e2e_geometry)
    e2e_window_shot "$e2e_dir/before.png"

    local x y
    read -r x y < <(e2e_point minimise)
    e2e_click_in_window "$x" "$y"
    e2e_park_pointer
    e2e_wait_for "the window to become iconic (WM_STATE)" "$E2E_TIMEOUT" wm_state_is Iconic
    xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || e2e_fail "no _NET_WM_STATE_HIDDEN"
    xwininfo -id "$WINDOW" | grep -q 'IsUnMapped' || e2e_fail "the minimised window is still mapped"
    kill -0 "$PROGRAM_PID" || e2e_fail "the program ended on minimise"

    xdotool windowactivate --sync "$WINDOW"
    e2e_wait_for "the window to be shown again (WM_STATE)" "$E2E_TIMEOUT" wm_state_is Normal
    [ "$(e2e_geometry)" = "$before_geometry" ] || e2e_fail "restored at $(e2e_geometry), was $before_geometry"
    e2e_wait_for "the restored window to look as before" "$E2E_TIMEOUT" e2e_window_matches "$e2e_dir/before.png"
}

# --- ending the program -----------------------------------------------------------------------------
check_close_spot() {
    e2e_start_x
    e2e_start
    e2e_close
}

# The window manager's close, by its key binding (openbox: Alt+F4 on the active window).
check_wm_close_key() {
    e2e_start_x
    e2e_start
    xdotool windowactivate --sync "$WINDOW"
    xdotool key --clearmodifiers alt+F4
    e2e_expect_exit_zero
}

# The window manager's close, asked for by a taskbar (_NET_CLOSE_WINDOW).
# checks.sh wm_close_message <program> <net_close_window>
check_wm_close_message() {
    local net_close_window=${1:?the net_close_window helper}
    e2e_start_x
    e2e_start
    "$net_close_window" "$WINDOW"
    e2e_expect_exit_zero
}

# --- the close hot spot's tooltip -------------------------------------------------------------------
check_hint() {
    e2e_start_x
    e2e_start
    e2e_await_close_tooltip
    if e2e_build_is wine; then
        # Wine puts a popup that is never activated on the screen as an override-redirect window,
        # which the window manager leaves alone (the window type Wine gives it is then no one's
        # concern): the program's window keeps the focus.
        xwininfo -id "$E2E_POPUP" | grep -q 'Override Redirect State: yes' \
            || e2e_fail "the popup is a window the manager handles: $(xwininfo -id "$E2E_POPUP" | grep Override)"
        [ "$(xdotool getactivewindow)" = "$WINDOW" ] || e2e_fail "the tooltip took the focus"
    else
        xprop -id "$E2E_POPUP" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP \
            || e2e_fail "the popup is not a tooltip: $(xprop -id "$E2E_POPUP" _NET_WM_WINDOW_TYPE)"
    fi

    local tx ty tw th px py
    read -r tx ty tw th < <(e2e_geometry_of "$E2E_POPUP")
    read -r px py < <(e2e_pointer)
    e2e_note "tooltip ${tw}x$th at $tx,$ty, pointer at $px,$py"
    # "Zamknij" on one line: wider than tall, a text line high, near the pointer.
    [[ "$tw" -ge 30 && "$tw" -le 200 && "$th" -ge 12 && "$th" -le 40 ]] \
        || e2e_fail "tooltip size ${tw}x$th"
    [[ $((tx - px)) -ge -200 && $((tx - px)) -le 64 && $((ty - py)) -ge -64 && $((ty - py)) -le 64 ]] \
        || e2e_fail "tooltip at $tx,$ty is far from the pointer at $px,$py"

    # On screen: a pale box with dark text, so mostly light with some dark pixels.
    e2e_screenshot "$e2e_dir/tooltip.png" "$tw" "$th" "$tx" "$ty"
    local light dark
    light=$(convert "$e2e_dir/tooltip.png" -colorspace gray -threshold 75% -format '%[fx:mean]' info:)
    dark=$(convert "$e2e_dir/tooltip.png" -colorspace gray -threshold 40% -negate -format '%[fx:mean*w*h]' info:)
    e2e_note "tooltip light share $light, dark pixels $dark"
    awk -v l="$light" -v d="$dark" 'BEGIN {exit !(l >= 0.5 && d >= 20)}' \
        || e2e_fail "the screenshot shows no tooltip text on a pale box (light $light, dark $dark)"

    e2e_park_pointer
    e2e_wait_for "the tooltip to go when the pointer leaves" "$E2E_TIMEOUT" e2e_popup_gone
}

# --- the click that activates the window ------------------------------------------------------------
# Another program has the focus before each case; one click on the window must then do what it
# does on an active window, and the window becomes the active one.
# checks.sh activating_click <program> <board picture>
other_window=""
other_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$other_window" ]; }
other_shown() {
    other_window=$(xdotool search --onlyvisible --class xmessage | head -n 1)
    [ -n "$other_window" ]
}
focus_elsewhere() {
    xdotool windowactivate --sync "$other_window" >/dev/null 2>&1 || true
    e2e_wait_for "the other program to have the focus" "$E2E_TIMEOUT" other_is_active
    sleep 0.05
}
window_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$WINDOW" ]; }
label_changed() {
    e2e_take_shot
    [ "$(e2e_digest label)" != "$E2E_LABEL_FIRST" ]
}

check_activating_click() {
    e2e_start_with "$1" rules board
    xmessage -geometry +0+0 "another program" >/dev/null 2>&1 &
    e2e_track $!
    e2e_wait_for "the other program's window" "$E2E_TIMEOUT" other_shown

    focus_elsewhere
    e2e_click_cell 15,10
    e2e_expect_board "15,10"
    e2e_wait_for "the window to be the active one" "$E2E_TIMEOUT" window_is_active

    focus_elsewhere
    e2e_click_next
    e2e_wait_for "the generation label to count" "$E2E_TIMEOUT" label_changed

    focus_elsewhere
    e2e_wait_double_click_time
    e2e_click_on clear
    e2e_expect_board -
    [ "$(e2e_digest label)" = "$E2E_LABEL_FIRST" ] || e2e_fail "the clear did not reset the label"

    focus_elsewhere
    e2e_click_on rules
    e2e_expect_board hidden
    e2e_wait_double_click_time
    e2e_click_on card
    e2e_expect_board -

    focus_elsewhere
    e2e_start_strip_drag
    xdotool mouseup 1
    sleep 0.05

    focus_elsewhere
    e2e_close
}
