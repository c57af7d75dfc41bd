#!/usr/bin/env bash
# Measures how well a drag by the title strip keeps up with the mouse, in Xvfb with openbox:
# the pointer moves in steps of 3 pixels at a given rate for 2 seconds with the left button held
# on the strip; printed per rate: how far the window lags behind the pointer while the moves go
# out (mean and 90th percentile of samples), how far it trails right after the last move
# (pixels), how long it takes to catch up (milliseconds, 0 when it had already), and the program's
# processor time per move sent (microseconds); then how long a burst of moves queued while the
# program was held takes to catch up with, and (with the timing module built) how long the
# program's window-moving calls took, i.e. how long a step waited for the window manager. The
# rate actually sent is printed beside the one asked for: xdotool itself cannot always keep the
# higher ones. Prints figures; judges nothing.
#
#   bench/measure_drag.sh [program] [rates...]
#
# Defaults: build/ui/pelzuny; 60, 125, 250, 500 and 1000 moves per second.
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/ui/pelzuny}")
shift || true
rates=("$@")
[ ${#rates[@]} -gt 0 ] || rates=(60 125 250 500 1000)

# shellcheck source=tests/e2e/harness.sh
source "$root/tests/e2e/harness.sh"
# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"
[ -x "$program" ] || e2e_fail "no program at $program"

# Fills MOVES with xdotool steps taking the pointer $1 times 3 pixels back and forth across the
# screen's middle, so that the window stays on it, each step followed by "sleep $2" when given;
# leaves x and y at the last step's place.
sweep() {
    local direction=1 i
    read -r x y < <(e2e_pointer)
    MOVES=()
    for i in $(seq 1 "$1"); do
        x=$((x + 3 * direction))
        if [ "$x" -gt 900 ]; then direction=-1; fi
        if [ "$x" -lt 350 ]; then direction=1; fi
        MOVES+=(mousemove "$x" "$y")
        [ -z "${2:-}" ] || MOVES+=(sleep "$2")
    done
}

e2e_start_x
# With the timing module built (build/bench/libmove_call_time.so), the program's window-moving
# calls are timed too and reported at the end.
timer=${MOVE_CALL_TIME:-$root/build/bench/libmove_call_time.so}
if [ -f "$timer" ]; then
    e2e_start_program env LD_PRELOAD="$(realpath "$timer")" MOVE_CALL_TIME_OUT="$e2e_dir/move_calls.txt" "$program"
else
    e2e_start_program "$program"
fi
e2e_move_to strip
read -r wx wy w h < <(e2e_geometry)
read -r px py < <(e2e_pointer)
DX=$((wx - px)) DY=$((wy - py))
xdotool mousedown 1
sleep 0.3

printf '%8s %8s %8s %18s %12s %14s %14s\n' "asked/s" "sent/s" "moves" "lag mean/p90 (px)" "trail (px)" "catch-up (ms)" "CPU/move (us)"
for rate in "${rates[@]}"; do
    count=$((rate * 2))
    pause=$(quotient 1 "$rate" 6)
    sweep "$count" "$pause"
    ticks_before=$(cpu_ticks "$PROGRAM_PID")
    started=$EPOCHREALTIME
    xdotool "${MOVES[@]}" &
    sender=$!
    # While the moves go out: how far the window is from where the pointer puts it, sampled (the
    # two readings are separate requests a few milliseconds apart, the same for every build).
    lags=()
    while kill -0 "$sender" 2>/dev/null; do
        read -r cx cy w h < <(e2e_geometry)
        read -r qx _ < <(e2e_pointer)
        lags+=($(( (cx - qx - DX) < 0 ? qx + DX - cx : cx - qx - DX )))
        sleep 0.02
    done
    wait "$sender"
    moved_at=$EPOCHREALTIME
    during=$(printf '%s\n' "${lags[@]}" | sort -n | awk '{v[NR] = $1; s += $1} END {i = int(NR * 0.9); if (i < 1) i = 1; if (NR) printf "%.0f/%d", s / NR, v[i]; else print "-"}')
    ex=$((x + DX)) ey=$((y + DY))
    # Samples of the window's place from the last move on; the first that is right is the
    # catch-up, timed from the start of its reading.
    trail="" caught="never"
    while :; do
        sampled_at=$EPOCHREALTIME
        read -r cx cy w h < <(e2e_geometry)
        first=0
        if [ -z "$trail" ]; then
            trail=$(( (cx - ex) < 0 ? ex - cx : cx - ex ))
            first=1
        fi
        if [ "$cx $cy" = "$ex $ey" ]; then
            caught=0
            [ "$first" = 1 ] || caught=$(ms_since "$moved_at" "$sampled_at")
            break
        fi
        [ "$(ms_since "$moved_at")" -le 10000 ] || break
    done
    sleep 0.2
    ticks=$(($(cpu_ticks "$PROGRAM_PID") - ticks_before))
    sent=$(quotient $((count * 1000000)) "$(us_since "$started" "$moved_at")")
    per_move=$(quotient $((ticks * 1000000)) $(($(getconf CLK_TCK) * count)))
    printf '%8s %8s %8s %18s %12s %14s %14s\n' "$rate" "$sent" "$count" "$during" "$trail" "$caught" "$per_move"
done

# A burst the program meets all at once, as after a stall of a busy machine: the program is held
# while the moves go out, then let go. Printed: how long the window takes to reach the last move's
# place, and the program's processor time meanwhile.
burst=${BURST_MOVES:-300}
sweep "$burst"
kill -STOP "$PROGRAM_PID"
xdotool "${MOVES[@]}"
sleep 0.2
ex=$((x + DX)) ey=$((y + DY))
ticks_before=$(cpu_ticks "$PROGRAM_PID")
released=$EPOCHREALTIME
kill -CONT "$PROGRAM_PID"
caught=""
while [ -z "$caught" ]; do
    read -r cx cy w h < <(e2e_geometry)
    if [ "$cx $cy" = "$ex $ey" ]; then
        caught=$(ms_since "$released")
    elif [ "$(ms_since "$released")" -gt 30000 ]; then
        caught=never
    fi
done
sleep 0.2
ticks=$(($(cpu_ticks "$PROGRAM_PID") - ticks_before))
echo
echo "burst of $burst moves queued while the program was held: the window at the last move's place"
echo "after $caught ms (the reading itself takes a few), program processor time $((ticks * 1000 / $(getconf CLK_TCK))) ms"
xdotool mouseup 1
if [ -f "$timer" ]; then
    kill -TERM "$PROGRAM_PID"
    e2e_wait_exit
    echo
    echo "the program's window-moving calls over the whole run:"
    cat "$e2e_dir/move_calls.txt" 2>/dev/null || echo "(no report: the program did not end normally)"
fi
