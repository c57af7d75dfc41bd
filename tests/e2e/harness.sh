# Shared steps of the whole-program checks (sourced): an X server of our own with a window
# manager, the program under test, real pointer input through XTest, and reading the screen back.
#
# Every process started here is ended by the EXIT trap, by its own process id. Artefacts of a run
# (screenshots, the program's output) stay in $E2E_ARTIFACTS when it is set, else they go.

set -euo pipefail

# Waiting is generous: the machine may be busy. Nothing here measures speed.
E2E_TIMEOUT=${E2E_TIMEOUT:-30}
E2E_SCREEN_WIDTH=${E2E_SCREEN_WIDTH:-1280}
E2E_SCREEN_HEIGHT=${E2E_SCREEN_HEIGHT:-1024}
# The program's scale on screen: window points given to the steps below are the window's own
# pixels, and shots of the window come back at that size (every E2E_SCALE-th pixel).
E2E_SCALE=${E2E_SCALE:-1}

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
    for pid in "${E2E_HELPER_PIDS[@]}" "$PROGRAM_PID" "$e2e_wm_pid" "$e2e_xvfb_pid"; do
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
                e2e_start_wm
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

# Starts the program (its path and arguments) and waits until its window "Pelzuny" is on screen
# and the first frame has been presented. Sets PROGRAM_PID and WINDOW.
e2e_start_program() {
    PELZUNY_REPORT_FIRST_FRAME=1 "$@" >"$e2e_dir/program.out" 2>"$e2e_dir/program.err" &
    PROGRAM_PID=$!
    e2e_wait_for "the window \"Pelzuny\"" "$E2E_TIMEOUT" e2e_find_window
    e2e_wait_for "the first frame" "$E2E_TIMEOUT" e2e_first_frame_shown
}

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

# Prints "x y width height" of a window: its top-left corner in screen coordinates.
e2e_geometry() {
    xwininfo -id "${1:-$WINDOW}" | awk '
        /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /^ *Width:/ {w = $2} /^ *Height:/ {h = $2}
        END {print x, y, w, h}'
}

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

# Prints the colour of one pixel of a picture as "r g b" (0..255).
e2e_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}
