#!/usr/bin/env bash
# Measures the floor under measure_step.sh's figures: what a click costs a window that does nothing
# with it. Three contenders in Xvfb with openbox, each clicked as measure_step.sh clicks the
# next-generation button (a move, a press, 10 ms, a release, 20 ms, by turns at two points 20
# pixels apart): the program on its status line, where a click changes nothing and paints nothing;
# bench_floor, a bare SDL window in SDL's own event loop (SDL_WaitEvent); and bench_xfloor, a bare
# Xlib window that selects the pointer's moves and buttons. Printed per contender: the processor
# time per click in all its threads (/proc/<pid>/task/*/schedstat), the median of the rounds, the
# order turning each round. Prints figures; judges nothing.
#
#   bench/measure_click_floor.sh [program] [rounds] [clicks]
#
# Defaults: build/ui/pelzuny, 3 rounds, 200 clicks; the floors from build/bench.
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/ui/pelzuny}")
rounds=${2:-3}
click_count=${3:-200}

E2E_SCREEN_WIDTH=2880 E2E_SCREEN_HEIGHT=1800
# shellcheck source=tests/e2e/harness.sh
source "$root/tests/e2e/harness.sh"
# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"
declare -A binary_of=([program]=$program [sdl-floor]=$root/build/bench/bench_floor
    [xlib-floor]=$root/build/bench/bench_xfloor)
contenders=(program sdl-floor xlib-floor)
for who in "${contenders[@]}"; do
    [ -x "${binary_of[$who]}" ] || e2e_fail "no $who at ${binary_of[$who]}"
done

# Starts a contender, waits for its first frame and its window; sets LAUNCH_PID and LAUNCH_WINDOW.
launch() {
    local err=$e2e_dir/$1.err
    PELZUNY_REPORT_FIRST_FRAME=1 "${binary_of[$1]}" >/dev/null 2>"$err" &
    LAUNCH_PID=$!
    local deadline=$((SECONDS + E2E_TIMEOUT))
    LAUNCH_WINDOW=""
    until grep -q '^first-frame ' "$err" 2>/dev/null && LAUNCH_WINDOW=$(xdotool search --onlyvisible --pid \
        "$LAUNCH_PID" 2>/dev/null | head -n 1) && [ -n "$LAUNCH_WINDOW" ]; do
        kill -0 "$LAUNCH_PID" 2>/dev/null || e2e_fail "$1 ended before its first frame: $(cat "$err")"
        [ "$SECONDS" -ge "$deadline" ] && e2e_fail "$1 showed no window"
        sleep 0.02
    done
}

# The clicks, on the status line of the program's window (the same window points in the others).
clicks_at() {
    local x y
    read -r x y _ < <(e2e_geometry_of "$1")
    local ax=$((x + 300)) bx=$((x + 320)) at_y=$((y + 528))
    CLICKS=()
    for i in $(seq 1 "$click_count"); do
        if [ $((i % 2)) = 1 ]; then CLICKS+=(mousemove "$ax" "$at_y"); else CLICKS+=(mousemove "$bx" "$at_y"); fi
        CLICKS+=(mousedown 1 sleep 0.01 mouseup 1 sleep 0.02)
    done
}

e2e_start_x
declare -A per_click
for round in $(seq 1 "$rounds"); do
    for k in "${!contenders[@]}"; do
        who=${contenders[$(((round + k) % ${#contenders[@]}))]}
        e2e_park_pointer
        launch "$who"
        clicks_at "$LAUNCH_WINDOW"
        sleep 1
        before=$(cpu_ns "$LAUNCH_PID")
        xdotool "${CLICKS[@]}"
        sleep 1
        after=$(cpu_ns "$LAUNCH_PID")
        per_click[$who]+="$(((after - before) / click_count / 1000)) "
        kill -TERM "$LAUNCH_PID" 2>/dev/null || true
        wait "$LAUNCH_PID" 2>/dev/null || true
        sleep 0.3
    done
done

printf '%12s %8s %26s %22s\n' "contender" "clicks" "CPU/click (us), median" "rounds"
for who in "${contenders[@]}"; do
    printf '%12s %8s %26s %22s\n' "$who" "$click_count" "$(tr ' ' '\n' <<<"${per_click[$who]% }" | median)" \
        "${per_click[$who]% }"
done
