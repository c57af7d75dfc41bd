# Whole-program check of the environment the program may meet (sourced by checks.sh): no display, a
# display with no server, termination signals (also during the alert, at the first moments and right
# after a drag), standard streams closed, no window manager, an unset or read-only home, other
# locales, no fonts, and the X server going away.
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

# Runs the program with the given environment changes (env's arguments, after a description and
# how the line names the display) and expects it to end at once with status 1 and that line.
expect_no_display() {
    local what=$1 naming=$2
    shift 2
    local started=$EPOCHREALTIME status=0
    timeout 60 env "$@" "${E2E_PROGRAM[@]}" >"$e2e_dir/alone.out" 2>"$e2e_dir/alone.err" || status=$?
    local took
    took=$(seconds_since "$started")
    [ "$status" = 1 ] || e2e_fail "$what: exit status $status, stderr: $(head -c 300 "$e2e_dir/alone.err")"
    grep -qF "Pelzuny: Cannot open the display$naming" "$e2e_dir/alone.err" \
        || e2e_fail "$what: no line naming the display: $(head -c 300 "$e2e_dir/alone.err")"
    e2e_note "$what: exit 1 after ${took}s: $(head -n 1 "$e2e_dir/alone.err")"
}

# Starts the program with the given environment changes, sees its first frame and a hint drawn,
# and ends it by the close hot spot.
expect_runs_with() {
    local what=$1
    shift
    e2e_start_env "$@"
    e2e_learn_status rules
    e2e_close
    e2e_note "$what: ran and ended with status 0"
}

# Starts the program, sends a signal and expects the close step's clean end. (A shell starts its
# background jobs with SIGINT ignored, as for nohup, and the program keeps what it was given; a
# terminal's Ctrl+C meets the default, which the program is started with here.)
expect_signal_ends() {
    e2e_start_program /usr/bin/python3 -c \
        'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execvp(sys.argv[1], sys.argv[1:])' \
        "${E2E_PROGRAM[@]}"
    kill "-$1" "$PROGRAM_PID"
    e2e_expect_exit_zero
    e2e_note "SIG$1: status 0"
}

# Whether the program's own process (past its exec) catches SIGTERM, as /proc tells.
catches_sigterm() {
    local exe mask
    exe=$(readlink "/proc/$PROGRAM_PID/exe" 2>/dev/null) && [ "$exe" = "$(realpath "${E2E_PROGRAM[0]}")" ] || return 1
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$PROGRAM_PID/status" 2>/dev/null) && [ -n "$mask" ] || return 1
    (((16#$mask >> 14) & 1))
}

# SIGTERM from the program's first moments: sent as soon as its process catches it, long before the
# window is there (looked for without pause, the start takes some milliseconds), it still ends the
# program by its close step.
expect_term_at_first_moments() {
    "${E2E_PROGRAM[@]}" >"$e2e_dir/program.out" 2>"$e2e_dir/program.err" &
    PROGRAM_PID=$!
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until catches_sigterm; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the program never caught SIGTERM"
    done
    kill -TERM "$PROGRAM_PID"
    e2e_expect_exit_zero
    e2e_note "SIGTERM at the first moments: status 0"
}

# SIGTERM right after the release of a drag by the title strip, while the program may still be
# handling the last moves and no input is to follow: the signal must wake the wait whenever it
# came (it once waited there until some other input came, which none did).
expect_term_after_drag() {
    e2e_start
    e2e_move_to strip
    local x y i steps=()
    read -r x y < <(e2e_pointer)
    for i in $(seq 1 100); do steps+=(mousemove $((x + i * 3)) "$y"); done
    xdotool mousedown 1 "${steps[@]}" mouseup 1
    kill -TERM "$PROGRAM_PID"
    e2e_expect_exit_zero
    e2e_note "SIGTERM right after a drag's release: status 0"
}

# Starts the program as a launcher may, with standard streams closed ("stderr": standard error;
# "all": the three of them) and a scale setting it warns of on standard error; sees its window
# take input (the status line shows the rules button's hint) and ends it by SIGTERM. A closed
# stream's number must not go to the X connection, where the warning would break the protocol.
expect_runs_with_closed() {
    case $1 in
        stderr) PELZUNY_SCALE=abc "${E2E_PROGRAM[@]}" >"$e2e_dir/program.out" 2>&- & ;;
        all) PELZUNY_SCALE=abc "${E2E_PROGRAM[@]}" <&- >&- 2>&- & ;;
    esac
    PROGRAM_PID=$!
    e2e_wait_for "the window \"Pelzuny\" with $1 closed" "$E2E_TIMEOUT" e2e_find_window
    e2e_learn_status rules
    kill -TERM "$PROGRAM_PID"
    e2e_expect_exit_zero
    e2e_note "$1 closed: ran, and SIGTERM ended it with status 0"
}

x_server_gone() { ! kill -0 "$e2e_xvfb_pid" 2>/dev/null; }

# The X server goes away under the running program: it ends with status 1 and says why, in the
# one line the program says its errors with (the X11 backend's words: "Pelzuny: ...", naming the
# display). The last step: the X server is gone after it.
expect_display_loss_said() {
    e2e_start
    kill "$e2e_xvfb_pid"
    e2e_wait_for "the X server to end" "$E2E_TIMEOUT" x_server_gone
    e2e_wait_exit
    [ "$EXIT_STATUS" = 1 ] || e2e_fail "the X server gone: exit status $EXIT_STATUS"
    local said
    said=$(grep -v '^first-frame' "$e2e_dir/program.err" || true)
    if e2e_build_is sdl; then
        [ "$said" = "Pelzuny: Lost the connection to the display \"$DISPLAY\"" ] \
            || e2e_fail "the X server gone: not the one line naming the display: $(head -c 300 <<<"$said")"
    fi
    [ -n "$said" ] || e2e_fail "the X server gone: nothing said"
    e2e_note "X server gone: status 1: $said"
}

# checks.sh environment <program> <board picture>
check_environment() {
    E2E_BOARD_PICTURE=${1:?the board picture, assets/rcdata/TloPlansza.jpg}
    # How the program says it has no display is the X11 backend's.
    if e2e_build_is sdl; then
        expect_no_display "without DISPLAY" ": DISPLAY is not set" -u DISPLAY
        local free=98
        while [ -e "/tmp/.X$free-lock" ] || [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done
        expect_no_display "DISPLAY=:$free with no server" " \":$free\"" DISPLAY=":$free"
    fi

    e2e_start_x
    e2e_park_pointer
    expect_signal_ends TERM
    expect_signal_ends INT
    # The Linux program's own process takes the signals (under Wine, a process of Wine's does).
    if e2e_build_is sdl; then
        expect_term_at_first_moments
        expect_term_after_drag
    fi
    expect_runs_with_closed stderr
    expect_runs_with_closed all
    # During the alert's pause: the close step runs once the alert is over.
    e2e_start
    e2e_click_on show
    e2e_expect_board -
    e2e_click_cell 2,2
    e2e_expect_board "alert -"
    kill -TERM "$PROGRAM_PID"
    e2e_expect_exit_zero
    e2e_note "SIGTERM during the alert: status 0"

    expect_runs_with "HOME unset" -u HOME
    mkdir -p "$e2e_dir/home"
    chmod 555 "$e2e_dir/home"
    expect_runs_with "HOME read-only" HOME="$e2e_dir/home"
    local locale
    for locale in C C.UTF-8 pl_PL.UTF-8 tr_TR.UTF-8 ja_JP.eucJP; do
        expect_runs_with "LANG=$locale" LANG="$locale" LC_ALL="$locale"
    done
    mkdir -p "$e2e_dir/fonts"
    printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
        "$e2e_dir/fonts" "$e2e_dir/fonts" >"$e2e_dir/fonts/fonts.conf"
    expect_runs_with "no fonts on the system" FONTCONFIG_FILE="$e2e_dir/fonts/fonts.conf" XDG_DATA_HOME="$e2e_dir/fonts"

    kill "$e2e_wm_pid"
    wait "$e2e_wm_pid" 2>/dev/null || true
    e2e_wm_pid=""
    expect_runs_with "no window manager"

    expect_display_loss_said
}
