# The floor of the whole-program checks (sourced by checks.sh, soak.sh and the whole-program
# measurements): an X server of our own with a window manager, the program under test, real
# pointer input through XTest, reading the screen back, and the steps several checks share.
#
# Every process started here is ended by the EXIT trap, by its own process id. Artefacts of a run
# (screenshots, the program's output) stay in $E2E_ARTIFACTS when it is set, or else, when
# E2E_ARTIFACTS_UNDER names a folder, in its subfolder named for the test (E2E_TEST, which the
# builds' CTest sets: tests/e2e/load.sh keeps many checks' artefacts so); else they go. The
# Windows build's Wine prefix is harness_wine.sh's, sourced here for that build only.
#
# A step that learns something for its caller leaves it in one of these (a step run by e2e_wait_for
# runs in this shell with its output discarded, so it cannot print it):
#   WINDOW, PROGRAM_PID   the program's window and process (e2e_start_program)
#   EXIT_STATUS           how the program ended (e2e_wait_exit)
#   E2E_LAST_SEEN         what a waited-for step saw last, for the failure message
#   E2E_POPUP             the program's popup window (e2e_find_popup)
#   E2E_OFFSET            "dx dy" from the pointer to the window's corner (e2e_steady_offset)
#   E2E_SHOT              the last screenshot of the window (e2e_take_shot)
#   E2E_BOARD_SEEN        what the board panel shows (e2e_board_now)
#   E2E_DIGEST            a region's digest once it has changed (e2e_await_change)
#   E2E_COLONY            the colony after some generations (e2e_expect_generations)

# shellcheck shell=bash

# Sourced once: the topic files of the checks source it too, to name what they build on.
[ -z "${E2E_HARNESS_LOADED:-}" ] || return 0
E2E_HARNESS_LOADED=1

set -euo pipefail

# Waiting is generous: the machine may be busy. Nothing here measures speed.
E2E_TIMEOUT=${E2E_TIMEOUT:-30}
E2E_SCREEN_WIDTH=${E2E_SCREEN_WIDTH:-1280}
E2E_SCREEN_HEIGHT=${E2E_SCREEN_HEIGHT:-1024}
# The program's scale on screen: window points given to the steps below are the window's own
# pixels, and shots of the window come back at that size (every E2E_SCALE-th pixel).
E2E_SCALE=${E2E_SCALE:-1}

E2E_HERE=$(dirname "${BASH_SOURCE[0]}")
# The checks' own Life and screen reading.
E2E_BOARD_PY=(/usr/bin/python3 "$E2E_HERE/board.py")
# Time from bash's clock and a process's processor time, shared with the measurements.
# shellcheck source=bench/lib.sh
source "$E2E_HERE/../../bench/lib.sh"

# What the checks may need to know of the build under test, as words in PELZUNY_E2E_BUILD (CMake
# sets it; a run by hand gets the plain build's): "sdl" for the SDL backend on X11, whose start-up
# messages, scale settings and X connection some checks know; "win32 wine" for the Windows program
# under Wine. e2e_build_is <word>
E2E_BUILD=${PELZUNY_E2E_BUILD:-sdl}
e2e_build_is() { [[ " $E2E_BUILD " == *" $1 "* ]]; }

# A sanitizer build's program checks for leaks as it ends; those of the SDL backend's third-party
# libraries are not ours (platform/sdl/lsan.supp). CTest gives the checks that file's suppressions;
# a check run by hand (a long soak, say) gets them too, unless it is given LSAN_OPTIONS of its own.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$E2E_HERE/../.." && pwd)/platform/sdl/lsan.supp:print_suppressions=0}

# The Windows program runs in a Wine prefix of the check's own.
if e2e_build_is wine; then
    # shellcheck source=tests/e2e/harness_wine.sh
    source "$E2E_HERE/harness_wine.sh"
fi

if [ -z "${E2E_ARTIFACTS:-}" ] && [ -n "${E2E_ARTIFACTS_UNDER:-}" ]; then
    E2E_ARTIFACTS=$E2E_ARTIFACTS_UNDER/${E2E_TEST:-check-$$}
fi
e2e_dir=$(mktemp -d "${TMPDIR:-/tmp}/pelzuny-e2e.XXXXXX")
e2e_xvfb_pid=""
e2e_wm_pid=""
PROGRAM_PID=""
WINDOW=""
E2E_HELPER_PIDS=()   # helpers a check starts beside the program (e2e_track), ended first

# Ends a process started here: SIGTERM, and SIGKILL if it has not ended after 20 s (a program
# stuck inside an X call never reads the quit its signal handler posts). The artefacts are then
# still kept.
e2e_end() {
    local pid=$1 deadline=$((SECONDS + 20))
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    kill "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "-- process $pid did not end on SIGTERM within 20 s: killed" >&2
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

e2e_cleanup() {
    local status=$?
    local pid
    # Where the pointer is and which window it is over, while the server still runs.
    if [ "$status" -ne 0 ] && [ -n "$e2e_xvfb_pid" ] && kill -0 "$e2e_xvfb_pid" 2>/dev/null; then
        echo "--- at the failure: pointer $(timeout 5 xdotool getmouselocation 2>&1), program's window ${WINDOW:-none}" >&2
    fi
    for pid in "${E2E_HELPER_PIDS[@]}" "$PROGRAM_PID"; do
        e2e_end "$pid"
    done
    if e2e_build_is wine; then e2e_end_wine || status=1; fi
    for pid in "$e2e_wm_pid" "$e2e_xvfb_pid"; do
        e2e_end "$pid"
    done
    if [ "$status" -ne 0 ] && [ -s "$e2e_dir/program.err" ]; then
        echo "--- the program's stderr:" >&2
        tail -n 40 "$e2e_dir/program.err" >&2
    fi
    # The logging shell writes every event it hands out there: the last of them show what came
    # instead of what a check waited for.
    if [ "$status" -ne 0 ] && [ -s "$e2e_dir/program.out" ]; then
        echo "--- the program's stdout (last 30 lines):" >&2
        tail -n 30 "$e2e_dir/program.out" >&2
    fi
    if [ -n "${E2E_ARTIFACTS:-}" ]; then
        mkdir -p "$E2E_ARTIFACTS"
        cp -r "$e2e_dir"/. "$E2E_ARTIFACTS"/
    fi
    rm -rf "$e2e_dir"
    exit "$status"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

e2e_note() { echo "-- $*"; }

# Notes a helper process started in the background, so that the exit ends it.
e2e_track() { E2E_HELPER_PIDS+=("$1"); }

# Runs a command (in this shell) every 50 ms until it succeeds; fails after the timeout (seconds)
# with the given description and, if the command left one in E2E_LAST_SEEN, what it saw last.
e2e_wait_for() {
    local description=$1 timeout=$2
    shift 2
    local deadline=$((SECONDS + timeout))
    E2E_LAST_SEEN=""
    until "$@" >/dev/null 2>&1; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            e2e_fail "timed out after ${timeout}s waiting for: $description${E2E_LAST_SEEN:+; last seen: $E2E_LAST_SEEN}"
        fi
        sleep 0.05
    done
}

# Starts Xvfb on the first free display of E2E_DISPLAYS ("first last", :50 to :120 unless told;
# the lock file names the owner, which must be our server: parallel runs race for numbers) and
# openbox on it; exports DISPLAY.
e2e_start_x() {
    local number first last
    read -r first last <<<"${E2E_DISPLAYS:-50 120}"
    for number in $(seq "$first" "$last"); do
        [ -e "/tmp/.X$number-lock" ] && continue
        Xvfb ":$number" -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" -nolisten tcp -noreset \
            >"$e2e_dir/xvfb.log" 2>&1 &
        e2e_xvfb_pid=$!
        local deadline=$((SECONDS + 10))
        while kill -0 "$e2e_xvfb_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
            if [ "$( { tr -d ' \n' <"/tmp/.X$number-lock"; } 2>/dev/null)" = "$e2e_xvfb_pid" ] \
                && xdpyinfo -display ":$number" >/dev/null 2>&1; then
                export DISPLAY=":$number"
                e2e_send_first_key
                e2e_start_wm
                if e2e_build_is wine; then e2e_start_wine; fi
                return 0
            fi
            sleep 0.05
        done
        kill "$e2e_xvfb_pid" 2>/dev/null || true
        wait "$e2e_xvfb_pid" 2>/dev/null || true
        e2e_xvfb_pid=""
    done
    e2e_fail "no free X display between :$first and :$last"
}

# The first key the server gets from XTest makes the core keyboard take on the XTest keyboard's
# map, and the server tells every client then connected that the keyboard's map has changed.
# openbox answers by letting go of all its key bindings and grabbing them anew, a round trip at a
# time; a key that comes meanwhile goes to the focused window, not to openbox. A check's Alt+F4
# sent to a fresh server was so lost now and then: the program got the keys, openbox never closed
# it. So the first key goes before openbox connects: a Shift pressed and released, which nothing is
# bound to, and openbox reads the keyboard's map as it stays from then on.
e2e_send_first_key() { xdotool key shift; }

# openbox names itself the window manager early in its start, and goes on reading the server's
# events on the way; an event read then waits in its own queue, unhandled, until the next one
# arrives. A window mapped in that time is never shown when nothing else happens on the screen.
# So the checks begin once openbox runs its start-up command, the last step before its loop.
e2e_start_wm() {
    openbox --sm-disable --startup "touch '$e2e_dir/openbox-started'" >"$e2e_dir/openbox.log" 2>&1 &
    e2e_wm_pid=$!
    e2e_wait_for "openbox to manage the screen" "$E2E_TIMEOUT" test -e "$e2e_dir/openbox-started"
}

e2e_find_window() {
    WINDOW=$(xdotool search --onlyvisible --name '^Pelzuny$' 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

e2e_first_frame_shown() { grep -q '^first-frame ' "$e2e_dir/program.err"; }

# --- the program under test ---------------------------------------------------------------------
# A check is given the program as a command, so that a wrapper (an emulator, a debugger) may stand
# in front of the binary, and then the inputs the check takes (pictures, helper programs):
#   <program> [input...]                  the program alone
#   <command word>... -- [input...]       a command of several words
# e2e_take_program "$@" sets E2E_PROGRAM (the command, an array) and E2E_INPUTS (the rest).
E2E_PROGRAM=()
E2E_INPUTS=()
e2e_take_program() {
    local arg
    E2E_PROGRAM=()
    E2E_INPUTS=()
    for arg in "$@"; do
        if [ "$arg" = -- ]; then
            E2E_PROGRAM=("${@:1:$((${#E2E_INPUTS[@]}))}")
            E2E_INPUTS=("${@:$((${#E2E_PROGRAM[@]} + 2))}")
            [ "${#E2E_PROGRAM[@]}" -gt 0 ] || e2e_fail "no program before --"
            return 0
        fi
        E2E_INPUTS+=("$arg")
    done
    [ $# -gt 0 ] || e2e_fail "no program given"
    E2E_PROGRAM=("$1")
    E2E_INPUTS=("${@:2}")
}

# Ends a check that does not apply to the build under test; CMake counts it as skipped.
e2e_skip() {
    echo "SKIPPED: $*"
    exit 77
}

# Starts a command (a program's path and arguments) and waits until its window "Pelzuny" is on
# screen and the first frame has been presented. Sets PROGRAM_PID and WINDOW.
# Under Wine the program also traces its button, capture, activation and placing messages to
# stderr, which a failing check shows: a press the system lost is then told from one the program
# did not take, and from one the system placed by a window's place it had wrong.
e2e_start_program() {
    local trace=0
    e2e_build_is wine && trace=1
    PELZUNY_REPORT_FIRST_FRAME=1 PELZUNY_TRACE_INPUT=$trace "$@" >"$e2e_dir/program.out" 2>"$e2e_dir/program.err" &
    PROGRAM_PID=$!
    e2e_wait_for "the window \"Pelzuny\"" "$E2E_TIMEOUT" e2e_find_window
    e2e_wait_for "the first frame" "$E2E_TIMEOUT" e2e_first_frame_shown
}

# Starts the program under test (E2E_PROGRAM) as e2e_start_program does; e2e_start_env with the
# environment changes given (env's arguments: NAME=value, -u NAME).
e2e_start() { e2e_start_program "${E2E_PROGRAM[@]}"; }
e2e_start_env() { e2e_start_program env "$@" "${E2E_PROGRAM[@]}"; }

# Waits for the program to end and sets EXIT_STATUS. Fails if it does not end in time.
e2e_wait_exit() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while kill -0 "$PROGRAM_PID" 2>/dev/null; do
        [ "$SECONDS" -ge "$deadline" ] && e2e_fail "the program did not end"
        sleep 0.05
    done
    EXIT_STATUS=0
    wait "$PROGRAM_PID" || EXIT_STATUS=$?
    PROGRAM_PID=""
}

# Prints the program's other visible windows (its tooltip, its error box), one id a line.
e2e_other_windows() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
        [ "$id" = "$WINDOW" ] || echo "$id"
    done
}

# Prints "x y width height" of a window: its top-left corner in screen coordinates. e2e_geometry
# tells it of the program's window.
e2e_geometry_of() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^ *Width:/ {w = $2} /^ *Height:/ {h = $2}
        END {print x, y, w, h}'
}
e2e_geometry() { e2e_geometry_of "$WINDOW"; }

# Prints the pointer's screen position as "x y".
e2e_pointer() { xdotool getmouselocation | sed -E 's/x:([-0-9]+) y:([-0-9]+).*/\1 \2/'; }

# Moves the pointer to (x, y) of the window's client area (the middle of that pixel's block when
# the window is scaled).
e2e_move_in_window() {
    local x y w h
    read -r x y w h < <(e2e_geometry)
    local sx=$((x + $1 * E2E_SCALE + E2E_SCALE / 2)) sy=$((y + $2 * E2E_SCALE + E2E_SCALE / 2))
    # --sync waits for the pointer to move, for 15 s when it is there already.
    [ "$(e2e_pointer)" != "$sx $sy" ] || return 0
    xdotool mousemove --sync "$sx" "$sy"
}

# Presses and releases a mouse button (1 left, 2 middle, 3 right) where the pointer is, leaving a
# few milliseconds after each: under openbox, synthetic presses sent back to back can be lost.
e2e_click() {
    xdotool mousedown "${1:-1}"
    sleep 0.03
    xdotool mouseup "${1:-1}"
    sleep 0.03
}

# Quick presses that must reach the X server within the double-click time of each other, in one
# xdotool command: separate commands can lie far apart on a busy machine. e2e_clicks <count> [gap]
e2e_clicks() {
    local steps=() i
    for ((i = 0; i < $1; i++)); do
        steps+=(mousedown 1 sleep 0.03 mouseup 1 sleep "${2:-0.05}")
    done
    xdotool "${steps[@]}"
}

e2e_click_in_window() {
    e2e_move_in_window "$1" "$2"
    sleep 0.1
    e2e_click 1
}

# Saves the screen, or a rectangle of it (width height x y), as a PNG file.
e2e_screenshot() {
    local file=$1
    if [ $# -eq 5 ]; then
        import -silent -window root -crop "${2}x${3}+${4}+${5}" +repage "$file"
    else
        import -silent -window root "$file"
    fi
}

# Saves what the window shows (its rectangle of the screen), in the window's own pixels.
e2e_window_shot() {
    local x y w h
    read -r x y w h < <(e2e_geometry)
    e2e_screenshot "$1" "$w" "$h" "$x" "$y"
    if [ "$E2E_SCALE" != 1 ]; then
        mogrify -sample "$((w / E2E_SCALE))x$((h / E2E_SCALE))!" "$1"
    fi
}

# Prints how many pixels differ between two pictures of the same size.
e2e_differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }

# The window's places (places.txt): e2e_point, e2e_rect, e2e_cell_point, e2e_move_to, e2e_click_on,
# e2e_move_to_cell, e2e_click_cell.
# shellcheck source=tests/e2e/places.sh
source "$E2E_HERE/places.sh"

# --- the pointer ----------------------------------------------------------------------------------
# Moves the pointer to a corner of the screen that the window does not cover at start.
e2e_park_pointer() { xdotool mousemove --sync 5 5; }

# Waits out the double-click time, so that the next press makes a click of its own.
e2e_wait_double_click_time() { sleep 0.6; }

# The rule that pairs presses into double-clicks for the program under test, a name of
# DOUBLE_CLICK_RULES in soak_model.py: Wine's for the Windows program, which leaves that to the
# system, else the program's backend's own.
e2e_double_click_rule() {
    if e2e_build_is wine; then echo wine; else echo backend; fi
}

# From outside the window: brings the pointer to (x, y) of the window and presses a button there
# while the program is held, as a busy machine or the alert's pause may hold it, so that it reads
# the pointer's entry and the press only afterwards. e2e_enter_and_press_held <x> <y> <button>
e2e_enter_and_press_held() {
    kill -STOP "$PROGRAM_PID"
    e2e_move_in_window "$1" "$2"
    xdotool mousedown "$3"
    sleep 0.2
    kill -CONT "$PROGRAM_PID"
}

# Whether no client holds the pointer: asks the pointer_grabbed helper, whose path is in
# E2E_POINTER_GRABBED.
E2E_POINTER_GRABBED=""
e2e_pointer_free() { ! "$E2E_POINTER_GRABBED"; }

# --- ending the program ---------------------------------------------------------------------------
e2e_expect_exit_zero() {
    e2e_wait_exit
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS"
}

# Ends the program by its close hot spot, as a user would: it must exit cleanly (in the sanitizer
# build that includes the leak check over the whole session).
e2e_close() {
    local x y
    read -r x y < <(e2e_point close)
    e2e_click_in_window "$x" "$y"
    e2e_expect_exit_zero
}

# --- the window on screen -------------------------------------------------------------------------
# Finds the program's popup (its tooltip), the last of its other windows; sets E2E_POPUP.
E2E_POPUP=""
e2e_find_popup() {
    E2E_POPUP=$(e2e_other_windows | tail -n 1)
    [ -n "$E2E_POPUP" ]
}
e2e_popup_gone() { ! e2e_find_popup; }

# Rests the pointer on the close hot spot, with two moves so that the control under it surely sees
# motion, then stillness; waits for the tooltip and sets E2E_POPUP.
e2e_await_close_tooltip() {
    local x y
    read -r x y < <(e2e_point close)
    e2e_move_in_window $((x - 2)) "$y"
    e2e_move_in_window "$x" "$y"
    e2e_wait_for "the tooltip window" "$E2E_TIMEOUT" e2e_find_popup
}

e2e_window_at() {
    local x y w h
    read -r x y w h < <(e2e_geometry)
    E2E_LAST_SEEN="window at $x,$y"
    [ "$x" = "$1" ] && [ "$y" = "$2" ]
}

e2e_window_moved_from() { [ "$(e2e_geometry)" != "$1" ]; }

# Whether the window shows what a picture taken before showed.
e2e_window_matches() {
    e2e_window_shot "$e2e_dir/after.png"
    [ "$(e2e_differing_pixels "$1" "$e2e_dir/after.png")" = 0 ]
}

# --- dragging by the title strip ------------------------------------------------------------------
# Whether the window's corner lies at (dx, dy) from the pointer.
e2e_offset_is() {
    local x y w h px py
    read -r x y w h < <(e2e_geometry)
    read -r px py < <(e2e_pointer)
    E2E_LAST_SEEN="offset $((x - px)),$((y - py)) (window at $x,$y, pointer at $px,$py)"
    [ $((x - px)) = "$1" ] && [ $((y - py)) = "$2" ]
}

# The offset the window keeps to the pointer, once it is the same in two readings 0.2 s apart;
# sets E2E_OFFSET to "dx dy".
E2E_OFFSET=""
e2e_offset_before=""
e2e_steady_offset() {
    local x y w h px py
    read -r x y w h < <(e2e_geometry)
    read -r px py < <(e2e_pointer)
    local now="$((x - px)) $((y - py))"
    E2E_LAST_SEEN="offset $now"
    if [ "$now" = "$e2e_offset_before" ]; then
        # shellcheck disable=SC2034  # a result for the checks that source this file
        E2E_OFFSET=$now
        return 0
    fi
    e2e_offset_before=$now
    sleep 0.2
    return 1
}

# After a press on the title strip: moves the pointer a pixel at a time until the window has moved
# from the geometry given. The program takes the pointer's place when it handles the press, which
# may come after later moves (openbox replays the press once it has given the window the focus).
# e2e_step_until_window_follows <geometry before> [when, for the failure message]
e2e_step_until_window_follows() {
    local before=$1 _
    for _ in $(seq 1 50); do
        xdotool mousemove_relative --sync 1 0
        if (e2e_wait_for "the window to follow" 2 e2e_window_moved_from "$before") 2>/dev/null; then
            return 0
        fi
    done
    e2e_fail "the window does not follow the pointer on the title strip${2:+ $2} (window at $(e2e_geometry), was at $before; active window $(xdotool getactivewindow 2>&1))"
}

# Starts a drag: presses the left button on the title strip and moves until the window follows.
# e2e_start_steady_strip_drag then also waits until the window keeps one offset to the pointer and
# sets E2E_OFFSET.
e2e_start_strip_drag() {
    e2e_move_to strip
    local before
    before=$(e2e_geometry)
    xdotool mousedown 1
    sleep 0.05
    e2e_step_until_window_follows "$before"
}
e2e_start_steady_strip_drag() {
    e2e_start_strip_drag
    e2e_offset_before=""
    e2e_wait_for "the window to keep one offset to the pointer" 15 e2e_steady_offset
}

# --- the display's bell ---------------------------------------------------------------------------
# Starts the bell_count helper, which writes a line "bell" per ring of the display's bell to a file
# (E2E_BELLS) and ends after the given number of rings; waits until it watches.
# e2e_watch_bells <bell_count> <rings>
E2E_BELLS=""
e2e_watch_bells() {
    E2E_BELLS="$e2e_dir/bells.out"
    "$1" "$2" >"$E2E_BELLS" 2>&1 &
    e2e_track $!
    e2e_wait_for "the bell watcher" "$E2E_TIMEOUT" grep -q ready "$E2E_BELLS"
}

# --- reading the program's window back ------------------------------------------------------------
# What the window shows is read from screenshots by board.py: the live cells of the board, the view
# state, and digests of the generation label and the status line, which are compared with digests
# taken earlier in the same run.
E2E_SHOT=""
e2e_take_shot() {
    E2E_SHOT="$e2e_dir/shot.png"
    e2e_window_shot "$E2E_SHOT"
}

# Prints the digest of a region of the last shot: label (the generation label) or status.
e2e_digest() { "${E2E_BOARD_PY[@]}" crop "$E2E_SHOT" "$1"; }

# The colony after some generations, by the checks' own Life: e2e_life <cells> <generations>
e2e_life() { "${E2E_BOARD_PY[@]}" life "$1" "$2"; }

# What the board panel shows: "hidden", or the live cells ("-" for none), after "alert" while the
# alert is up. Needs E2E_BOARD_PICTURE, the board's background (assets/rcdata/TloPlansza.jpg).
E2E_BOARD_PICTURE=""
E2E_BOARD_SEEN=""
e2e_board_now() {
    e2e_take_shot
    E2E_BOARD_SEEN=$("${E2E_BOARD_PY[@]}" read "$E2E_SHOT" "$E2E_BOARD_PICTURE")
    E2E_LAST_SEEN=$E2E_BOARD_SEEN
}
e2e_board_is() { e2e_board_now && [ "$E2E_BOARD_SEEN" = "$1" ]; }
e2e_expect_board() { e2e_wait_for "the board to show: $1" "$E2E_TIMEOUT" e2e_board_is "$1"; }

# Waits until a region's digest is not $2 and two screenshots in a row agree; sets E2E_DIGEST.
E2E_DIGEST=""
e2e_digest_before=""
e2e_region_changed() {
    e2e_take_shot
    local now
    now=$(e2e_digest "$1")
    E2E_LAST_SEEN=$now
    if [ "$now" != "$2" ] && [ "$now" = "$e2e_digest_before" ]; then
        E2E_DIGEST=$now
        return 0
    fi
    e2e_digest_before=$now
    return 1
}
e2e_await_change() {
    e2e_digest_before=""
    e2e_wait_for "the $1 to change from $2" "$E2E_TIMEOUT" e2e_region_changed "$1" "$2"
}

e2e_region_is() {
    e2e_take_shot
    E2E_LAST_SEEN=$(e2e_digest "$1")
    [ "$E2E_LAST_SEEN" = "$2" ]
}
# e2e_expect_region <region> <digest> <what it then reads, for the failure message>
e2e_expect_region() { e2e_wait_for "the $1 to read $3 ($2)" "$E2E_TIMEOUT" e2e_region_is "$1" "$2"; }

# --- the first picture ----------------------------------------------------------------------------
# Composes what the window shows before any input from the pictures in assets/form (decoded by
# ImageMagick with the same libjpeg): the background and the five button faces, the board and the
# rules card hidden. Each picture goes at its control's corner; the clear and next-generation
# pictures hold more faces than the one shown, so they are cut to their control's size.
# e2e_compose_first_picture <the window pictures, assets/form> <picture to write>
e2e_compose_first_picture() {
    local form=$1 rules hide show clear next
    read -r -a rules < <(e2e_rect rules)
    read -r -a hide < <(e2e_rect hide_face)
    read -r -a show < <(e2e_rect show_face)
    read -r -a clear < <(e2e_rect clear)
    read -r -a next < <(e2e_rect next)
    convert "$form/ImTlo.jpg" -crop 719x539+0+0 +repage \
        "$form/Image1.jpg" -geometry "+${rules[0]}+${rules[1]}" -composite \
        "$form/ImUkryj.jpg" -geometry "+${hide[0]}+${hide[1]}" -composite \
        "$form/ImUjawnij.jpg" -geometry "+${show[0]}+${show[1]}" -composite \
        \( "$form/ImCzysc.jpg" -crop "${clear[2]}x${clear[3]}+0+0" +repage \) -geometry "+${clear[0]}+${clear[1]}" -composite \
        \( "$form/ImNastepne.jpg" -crop "${next[2]}x${next[3]}+0+0" +repage \) -geometry "+${next[0]}+${next[1]}" -composite \
        "$2"
}

# Whether the window shows a composed picture, allowing for decoder rounding only (3% a channel);
# what it showed instead goes to E2E_LAST_SEEN, the shot to E2E_SHOT. e2e_shows_picture <picture>
e2e_shows_picture() {
    e2e_take_shot
    local differing where
    differing=$(compare -fuzz 3% -metric AE "$1" "$E2E_SHOT" "$e2e_dir/difference.png" 2>&1 | cut -d' ' -f1 || true)
    [ "$differing" != 0 ] || return 0
    where=$(convert "$1" "$E2E_SHOT" -compose difference -composite -fuzz 3% -trim -format '%wx%h%X%Y' info: \
        2>/dev/null || true)
    E2E_LAST_SEEN="$differing pixels other than expected, within $where"
    return 1
}

# Waits until the window shows its first picture, composed from the window pictures (the picture
# the window showed is then E2E_SHOT). e2e_await_first_picture <the window pictures, assets/form>
e2e_await_first_picture() {
    e2e_compose_first_picture "$1" "$e2e_dir/expected.png"
    e2e_wait_for "the window's first picture" "$E2E_TIMEOUT" e2e_shows_picture "$e2e_dir/expected.png"
}

# --- the status line ------------------------------------------------------------------------------
# The status line blank, and showing the rules button's hint, as learnt in this run.
E2E_STATUS_BLANK=""
E2E_STATUS_RULES=""

# With the pointer on the background, learns the blank status line; with "rules", then also the
# rules button's hint (the pointer ends on the rules button).
e2e_learn_status() {
    e2e_move_to background
    e2e_take_shot
    E2E_STATUS_BLANK=$(e2e_digest status)
    if [ "${1:-}" = rules ]; then
        e2e_move_to rules
        e2e_await_change status "$E2E_STATUS_BLANK"
        E2E_STATUS_RULES=$E2E_DIGEST
    fi
}

# Waits until the program is idle, having handled every input given so far: two pointer moves
# whose hints differ, the second of which ends on the background and so blanks the status line.
# Input is handled in order, so once the status line is blank again, everything before has been
# handled and is on screen. Needs the status learnt with "rules".
e2e_await_idle() {
    e2e_move_to rules
    e2e_expect_region status "$E2E_STATUS_RULES" "the rules button's hint"
    e2e_move_to background
    e2e_expect_region status "$E2E_STATUS_BLANK" "blank"
}

# --- the board --------------------------------------------------------------------------------------
# Starts the program with the pointer parked off the window, learns the status line (with "rules":
# also the rules button's hint) and, with "board", shows the board. Sets E2E_BOARD_PICTURE and, with
# the board shown, E2E_LABEL_FIRST, the generation label as it reads at start ("Pokolenie: 1").
# e2e_start_with <board picture> [rules] [board]
E2E_LABEL_FIRST=""
E2E_COLONY=""
e2e_start_with() {
    E2E_BOARD_PICTURE=${1:?the board picture, assets/rcdata/TloPlansza.jpg}
    shift
    e2e_start_x
    e2e_park_pointer
    e2e_start
    e2e_learn_status "${1:-}"
    if [ "${2:-}" = board ]; then
        e2e_show_board
    fi
}

# Shows the board (on the show face) and learns E2E_LABEL_FIRST.
e2e_show_board() {
    e2e_click_on show
    e2e_expect_board -
    # shellcheck disable=SC2034  # a result for the checks that source this file
    E2E_LABEL_FIRST=$(e2e_digest label)
}

# The next-generation button, clicked on its two points in turn, so that clicks in a row make no
# double-click.
e2e_next_turn=0
e2e_click_next() {
    if [ "$e2e_next_turn" = 0 ]; then e2e_click_on next; else e2e_click_on next_far; fi
    e2e_next_turn=$((1 - e2e_next_turn))
}

# Steps a colony some generations by the button and sees each on the board; sets E2E_COLONY to the
# last. e2e_expect_generations <colony> <generations>
e2e_expect_generations() {
    local colony=$1 _
    for _ in $(seq 1 "$2"); do
        e2e_click_next
        colony=$(e2e_life "$colony" 1)
        e2e_expect_board "$colony"
    done
    # shellcheck disable=SC2034  # a result for the checks that source this file
    E2E_COLONY=$colony
}
