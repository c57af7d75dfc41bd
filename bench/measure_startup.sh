#!/usr/bin/env bash
# Measures the program against the floor (bench_floor) and the limit (bench_limit), side by side
# in one X session (Xvfb with openbox): the time from exec to the first complete frame on screen, the processor time used
# over 10 idle seconds, and the peak resident memory; also the processor time each used up to its
# first frame. Prints figures; judges nothing.
#
#   bench/measure_startup.sh [program] [floor] [runs] [limit]
#
# Defaults: build/ui/pelzuny, build/bench/bench_floor, 7 runs each (the order turns each round),
# build/bench/bench_limit.
# All report their first frame on stderr when PELZUNY_REPORT_FIRST_FRAME=1; the time is taken
# from bash's clock just before the launch to the program's own clock after the frame was sent.
#
# The floor runs twice: as it is, and without the X compose table (XCOMPOSEFILE=/dev/null),
# which Xlib otherwise reads while SDL opens the display and which the program skips, taking no
# keys; the second is the fair floor for the program. The limit is that fair floor plus the work
# the program cannot avoid: it decodes the program's eight pictures before opening its window.
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/ui/pelzuny}")
floor=$(realpath "${2:-$root/build/bench/bench_floor}")
runs=${3:-7}
limit=$(realpath "${4:-$root/build/bench/bench_limit}")
idle_seconds=10

source "$root/tests/e2e/harness.sh"

[ -x "$program" ] || e2e_fail "no program at $program"
[ -x "$floor" ] || e2e_fail "no floor program at $floor"
[ -x "$limit" ] || e2e_fail "no limit program at $limit"

LAUNCH_PID=""
trap 'if [ -n "$LAUNCH_PID" ]; then kill "$LAUNCH_PID" 2>/dev/null || true; fi; e2e_cleanup' EXIT

# The contenders: what runs, and one environment setting for it ("" for none).
declare -A binary_of=([floor]=$floor [floor-nocompose]=$floor [limit]=$limit [program]=$program)
declare -A setting_of=([floor]="" [floor-nocompose]="XCOMPOSEFILE=/dev/null" [limit]="XCOMPOSEFILE=/dev/null"
    [program]="")
contenders=(floor floor-nocompose limit program)

# Starts a contender and waits for its first frame; sets LAUNCH_PID and STARTUP_MS.
launch() {
    local who=$1 err=$2
    local binary=${binary_of[$who]} setting=${setting_of[$who]}
    local start=$EPOCHREALTIME
    (
        # The setting is a whole NAME=value word.
        [ -n "$setting" ] && export "${setting?}"
        PELZUNY_REPORT_FIRST_FRAME=1 exec "$binary" >/dev/null 2>"$err"
    ) &
    LAUNCH_PID=$!
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until grep -q '^first-frame ' "$err" 2>/dev/null; do
        kill -0 "$LAUNCH_PID" 2>/dev/null || e2e_fail "$who ended before its first frame: $(cat "$err")"
        [ "$SECONDS" -ge "$deadline" ] && e2e_fail "$who showed no frame"
        sleep 0.02
    done
    local shown
    shown=$(awk '/^first-frame / {print $2; exit}' "$err")
    STARTUP_MS=$(awk -v a="${start/./}" -v b="$shown" 'BEGIN {printf "%.1f", (b - a) / 1000}')
    # Processor time up to the frame (read just after it, while the program idles): the figure a
    # busy machine disturbs least.
    STARTUP_CPU_MS=$(awk -v n="$(cpu_ns "$LAUNCH_PID")" 'BEGIN {printf "%.1f", n / 1e6}')
}

# Asks the program to close, as the system would (SIGTERM becomes a close request), and waits.
finish() {
    kill -TERM "$LAUNCH_PID" 2>/dev/null || true
    wait "$LAUNCH_PID" 2>/dev/null || true
    LAUNCH_PID=""
}

# Processor time of every thread of a process so far, in nanoseconds (scheduler accounting).
cpu_ns() {
    local total=0 task value
    for task in /proc/"$1"/task/*/schedstat; do
        read -r value _ <"$task" || continue
        total=$((total + value))
    done
    echo "$total"
}

# utime + stime in clock ticks, the coarser figure that ps and top show.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

e2e_start_x
e2e_note "display $DISPLAY; program $program; floor $floor; limit $limit; $runs runs each"

declare -A times cpu_times
for i in $(seq 1 "$runs"); do
    for k in "${!contenders[@]}"; do
        who=${contenders[$(((i + k) % ${#contenders[@]}))]}
        launch "$who" "$e2e_dir/$who.$i.err"
        times[$who]+="$STARTUP_MS "
        cpu_times[$who]+="$STARTUP_CPU_MS "
        finish
        sleep 0.3
    done
done

# One more run of each for the idle and memory figures: settle, then measure 10 s of nothing.
declare -A idle_ms idle_ticks peak_kb
for who in "${contenders[@]}"; do
    launch "$who" "$e2e_dir/$who.idle.err"
    sleep 2
    before_ns=$(cpu_ns "$LAUNCH_PID")
    before_ticks=$(cpu_ticks "$LAUNCH_PID")
    sleep "$idle_seconds"
    after_ns=$(cpu_ns "$LAUNCH_PID")
    after_ticks=$(cpu_ticks "$LAUNCH_PID")
    idle_ms[$who]=$(awk -v a="$before_ns" -v b="$after_ns" 'BEGIN {printf "%.3f", (b - a) / 1e6}')
    idle_ticks[$who]=$((after_ticks - before_ticks))
    peak_kb[$who]=$(awk '/^VmHWM:/ {print $2}' "/proc/$LAUNCH_PID/status")
    finish
done

tick_ms=$((1000 / $(getconf CLK_TCK)))
echo
printf '%-16s %28s %6s %22s %14s\n' "" "exec to first frame (ms)" "" "CPU over ${idle_seconds}s idle" "peak RSS"
printf '%-16s %10s %8s %8s %6s %12s %9s %14s\n' "" median min max "" "(ms)" "(ticks)" "(VmHWM, KiB)"
declare -A medians
for who in "${contenders[@]}"; do
    read -r -a values <<<"${times[$who]}"
    set -- "${values[@]}"
    medians[$who]=$(printf '%s\n' "$@" | median)
    min=$(printf '%s\n' "$@" | sort -n | head -n 1)
    max=$(printf '%s\n' "$@" | sort -n | tail -n 1)
    printf '%-16s %10s %8s %8s %6s %12s %9s %14s\n' "$who" "${medians[$who]}" "$min" "$max" "" "${idle_ms[$who]}" \
        "${idle_ticks[$who]}" "${peak_kb[$who]}"
done
echo
for floor_kind in floor floor-nocompose limit; do
    awk -v p="${medians[program]}" -v f="${medians[$floor_kind]}" -v k="$floor_kind" \
        'BEGIN {printf "start-up, program / %s (medians): %.2f\n", k, p / f}'
done
# The same ratios round by round: each round runs every contender once, close together in time,
# so a round's ratio is less disturbed by what else the machine does than the medians are.
for floor_kind in floor-nocompose limit; do
    paired=$(paste <(tr " " "\n" <<<"${times[program]}") <(tr " " "\n" <<<"${times[$floor_kind]}") |
        awk 'NF == 2 {printf "%.3f\n", $1 / $2}' | median)
    echo "start-up, program / $floor_kind (median of the rounds' ratios): $paired"
done
declare -A cpu_medians
for who in "${contenders[@]}"; do
    read -r -a values <<<"${cpu_times[$who]}"
    cpu_medians[$who]=$(printf '%s\n' "${values[@]}" | median)
    echo "processor time to the first frame, $who (median, ms): ${cpu_medians[$who]}"
done
for floor_kind in floor-nocompose limit; do
    awk -v p="${cpu_medians[program]}" -v f="${cpu_medians[$floor_kind]}" -v k="$floor_kind" \
        'BEGIN {printf "processor time to the first frame, program / %s (medians): %.2f\n", k, p / f}'
done
for floor_kind in floor limit; do
    awk -v p="${peak_kb[program]}" -v f="${peak_kb[$floor_kind]}" -v k="$floor_kind" \
        'BEGIN {printf "peak RSS, program / %s: %.2f (+%d KiB)\n", k, p / f, p - f}'
done
for who in "${contenders[@]}"; do
    echo "all runs of $who (ms): ${times[$who]}"
done
echo "(one clock tick is $tick_ms ms)"
