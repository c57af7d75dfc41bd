#!/usr/bin/env bash
# Measures the next-generation button end to end in the real program, at scale 1 and 2, in Xvfb
# with openbox (2880 x 1800, so that both fit): a colony on the board (a busy soup, or one glider),
# then clicks on the button; printed per colony and scale: the program's processor time per
# generation in all its threads (the click's X events, the step, composing and presenting the
# frame), and its processor time over 10 idle seconds. Prints figures; judges nothing.
#
#   bench/measure_step.sh [program] [steps]
#
# Defaults: build/ui/pelzuny, 200 steps (a glider takes at most 48, its way down the board before
# it meets the edge). Processor time is read from /proc/<pid>/task/*/schedstat
# (nanoseconds). The clicks go in batches of 16 with a pause after each; the figure is the median
# of the batches' CPU per step (one batch disturbed by the machine moves it little), beside the
# lowest batch and the mean over all clicks.
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/ui/pelzuny}")
step_count=${2:-200}
idle_seconds=10

E2E_SCREEN_WIDTH=2880 E2E_SCREEN_HEIGHT=1800
# shellcheck source=tests/e2e/harness.sh
source "$root/tests/e2e/harness.sh"
# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"
[ -x "$program" ] || e2e_fail "no program at $program"

# A window point as the screen point in the middle of its block.
screen_point() {
    local x y w h
    read -r x y w h < <(e2e_geometry)
    echo $((x + $1 * E2E_SCALE + E2E_SCALE / 2)) $((y + $2 * E2E_SCALE + E2E_SCALE / 2))
}

e2e_start_x
# Whether a cell takes part in a colony: a soup in the placement area (every cell whose column
# and row meet a fixed pattern), or a glider heading down and right from its top-left part.
in_colony() {
    case $1 in
    soup) [ $((($2 * 7 + $3 * 13) % 5)) -lt 2 ] ;;
    glider) case "$2,$3" in 9,5 | 10,6 | 8,7 | 9,7 | 10,7) return 0 ;; *) return 1 ;; esac ;;
    esac
}

batch=16
printf '%8s %6s %8s %24s %20s\n' "colony" "scale" "steps" "CPU/step (us): median" "idle CPU over ${idle_seconds}s (ms)"
printf '%8s %6s %8s %24s\n' "" "" "" "min, mean"
for colony in soup glider; do
clicked=$step_count
[ "$colony" = glider ] && [ "$step_count" -gt 48 ] && clicked=48
for scale in 1 2; do
    E2E_SCALE=$scale
    e2e_park_pointer
    e2e_start_program env PELZUNY_SCALE=$scale "$program"
    read -r x y < <(e2e_point show)
    e2e_click_in_window "$x" "$y"   # show the board
    args=()
    for column in $(seq 7 30); do
        for row in $(seq 4 18); do
            if in_colony "$colony" "$column" "$row"; then
                read -r x y < <(e2e_cell_point "$column" "$row")
                read -r sx sy < <(screen_point "$x" "$y")
                args+=(mousemove "$sx" "$sy" mousedown 1 sleep 0.01 mouseup 1 sleep 0.01)
            fi
        done
    done
    xdotool "${args[@]}"
    read -r x y < <(e2e_point next)
    read -r ax ay < <(screen_point "$x" "$y")
    read -r x y < <(e2e_point next_far)
    read -r bx by < <(screen_point "$x" "$y")
    sleep 1
    per_step=()
    total=0
    done_clicks=0
    while [ "$done_clicks" -lt "$clicked" ]; do
        count=$((clicked - done_clicks < batch ? clicked - done_clicks : batch))
        clicks=()
        for i in $(seq 1 "$count"); do
            if [ $(((done_clicks + i) % 2)) = 1 ]; then clicks+=(mousemove "$ax" "$ay"); else clicks+=(mousemove "$bx" "$by"); fi
            clicks+=(mousedown 1 sleep 0.01 mouseup 1 sleep 0.02)
        done
        before=$(cpu_ns "$PROGRAM_PID")
        xdotool "${clicks[@]}"
        sleep 0.5
        after=$(cpu_ns "$PROGRAM_PID")
        per_step+=($(((after - before) / count / 1000)))
        total=$((total + after - before))
        done_clicks=$((done_clicks + count))
    done
    read -r median lowest < <(printf '%s\n' "${per_step[@]}" | sort -n |
        awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2); print m, v[1]}')
    e2e_park_pointer
    sleep 1
    idle_before=$(cpu_ns "$PROGRAM_PID")
    sleep "$idle_seconds"
    idle_after=$(cpu_ns "$PROGRAM_PID")
    printf '%8s %6s %8s %24s %20s\n' "$colony" "$scale" "$clicked" "$median" \
        "$(((idle_after - idle_before) / 1000000))"
    printf '%8s %6s %8s %24s\n' "" "" "" "$lowest, $((total / clicked / 1000))"
    e2e_close
done
done
