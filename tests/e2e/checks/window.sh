# Whole-program checks of the window itself (sourced by checks.sh): its place, size, frame, names
# and icon, the first picture and nothing before it, minimising, the ways of closing it, the close
# hot spot's tooltip, and the click that activates it.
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
    # Read whole first: grep -q ends at its match, and xprop, still writing the icon's pixels, would
    # then fail the pipeline (pipefail).
    grep -q 'Icon (32 x 32)' <<<"$(xprop -id "$WINDOW" _NET_WM_ICON)" || e2e_fail "no 32 x 32 icon in _NET_WM_ICON"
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

# --- nothing before the first picture --------------------------------------------------------------
# The first thing the window shows is its own first picture: no black (or any other) picture comes
# before it. The window_pictures helper reads the window back from the moment it is mapped until
# the program has reported its first frame on screen and the window shows a picture of its own;
# that must be the only picture it showed, and the one the screen then shows. A window that has not
# drawn, and has no background, shows the screen beneath; the probe marks that picture, and the
# desktop has a pattern no window paints, so that a window's black is told from it. Every start is
# looked at, and the check fails at the end with how many of them showed something else first,
# each start's pictures kept in first-frame/<case>-<start>/.
# checks.sh first_frame <program> <window_pictures>
first_frame_probe=""
first_frame_starts=${E2E_FIRST_FRAME_STARTS:-10}

# One start of the program with the environment changes given (env's arguments): fails the check
# when the start itself goes wrong, returns 1 when the window showed something before its picture.
# first_frame_start <folder> <scale> [NAME=value | -u NAME]...
first_frame_start() {
    local folder=$1 scale=$2
    shift 2
    mkdir -p "$folder"
    rm -f "$e2e_dir/probe.in"
    mkfifo "$e2e_dir/probe.in"
    "$first_frame_probe" "$folder" <"$e2e_dir/probe.in" >"$folder/pictures.txt" 2>&1 &
    local probe=$!
    e2e_track "$probe"
    exec 3>"$e2e_dir/probe.in"
    e2e_wait_for "the picture probe to watch" "$E2E_TIMEOUT" grep -qx ready "$folder/pictures.txt"
    e2e_park_pointer
    e2e_start_env "$@"
    # The program has said that its first frame is on screen: the probe reads on until the window
    # shows a picture of its own, and ends.
    echo shown >&3
    exec 3>&-
    wait "$probe" || e2e_fail "the picture probe failed: $(cat "$folder/pictures.txt")"
    local window pid size
    read -r _ window _ pid _ size _ < <(grep '^window ' "$folder/pictures.txt")
    if [ "$((window))" != "$WINDOW" ] || [ "$pid" != "$PROGRAM_PID" ]; then
        e2e_fail "the probe read window $window of process $pid, not the program's $WINDOW of $PROGRAM_PID"
    fi
    [ "$size" = "$((719 * scale))x$((539 * scale))" ] || e2e_fail "the window is $size at scale $scale"

    # The probe's last picture is what the screen shows now.
    local count x y w h differing
    count=$(awk '/^pictures / {print $2}' "$folder/pictures.txt")
    read -r x y w h < <(e2e_geometry)
    e2e_screenshot "$folder/screen.png" "$w" "$h" "$x" "$y"
    differing=$(e2e_differing_pixels "$folder/picture-$count.png" "$folder/screen.png")
    [ "$differing" = 0 ] || e2e_fail "the probe's last picture differs from the screen in $differing pixels ($folder)"

    E2E_SCALE=$scale e2e_close
    # One picture of the window's own, and the screen beneath neither before it (the window's
    # background holds the first frame) nor after.
    local own before after
    read -r own before after < <(awk '/^picture / {
            if ($NF != "beneath") own++; else if (own) after++; else before++
        } END { print own + 0, before + 0, after + 0 }' "$folder/pictures.txt")
    # Wine: Wine gives a Windows program's X window no background, and X keeps no pixels of a
    # window until the window manager has made it viewable, so the window shows the screen beneath
    # until Wine puts on the frame it holds, at the expose. (On Windows the desktop composes a
    # window from what it has painted.) So that screen, and nothing else, may come first.
    e2e_build_is wine && before=0
    if [ "$own" != 1 ] || [ "$before" != 0 ] || [ "$after" != 0 ]; then
        echo "-- $folder: $own pictures of the window's own; the screen beneath $before times before, $after after" >&2
        grep '^picture ' "$folder/pictures.txt" >&2
        return 1
    fi
}

# Every start of one case: first_frame_case <case> <scale> [NAME=value | -u NAME]...; adds to
# first_frame_failures.
first_frame_failures=""
first_frame_case() {
    local name=$1 scale=$2 start failed=0
    shift 2
    for start in $(seq 1 "$first_frame_starts"); do
        first_frame_start "$e2e_dir/first-frame/$name-$start" "$scale" "$@" || failed=$((failed + 1))
    done
    e2e_note "$name: $failed of $first_frame_starts starts showed something before the first picture"
    [ "$failed" = 0 ] || first_frame_failures+=" $name: $failed of $first_frame_starts;"
}

check_first_frame() {
    first_frame_probe=${1:?the window_pictures helper}
    # Room for the window at twice its size.
    E2E_SCREEN_WIDTH=2880 E2E_SCREEN_HEIGHT=1800
    e2e_start_x
    xsetroot -mod 7 5 -fg '#3a6ea5' -bg '#c8b400'
    first_frame_case scale-1 1 PELZUNY_SCALE=1
    first_frame_case scale-2 2 PELZUNY_SCALE=2
    if e2e_build_is wine; then
        # The desktop's own 192 dots per inch, the prefix's LogPixels.
        e2e_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
        first_frame_case dpi-192 2 -u PELZUNY_SCALE
    fi
    [ -z "$first_frame_failures" ] || e2e_fail "the window showed something before its first picture:$first_frame_failures"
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
# The close hot spot ends every scenario (tests/e2e/scenarios/), which expect status 0 after it.
# The window manager's close, by its key binding (openbox: Alt+F4 on the active window). The SDL
# program logs the events SDL queues on its stderr (SDL_EVENT_LOGGING; the Windows program does not
# read it), which a failing check shows: Alt and F4 among them mean that openbox did not take the
# keys, a window's close that the program did not end on it.
check_wm_close_key() {
    e2e_start_x
    e2e_start_env SDL_EVENT_LOGGING=1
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
