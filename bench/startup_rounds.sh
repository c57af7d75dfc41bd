# The rounds of the start-up measurements (sourced by measure_startup.sh and
# measure_startup_wine.sh), in one X session of the harness's (Xvfb with openbox): each contender
# is started, its first frame awaited and the contender closed, once per round, the order turning
# each round; then each runs once more for its idle processor time and peak memory. Prints figures;
# judges nothing.
#
# A contender is a name in `contenders` with its command in `command_of` (words separated by
# spaces: no word may hold one) and one environment setting in `setting_of` ("" for none). Every
# contender reports its first frame on stderr when PELZUNY_REPORT_FIRST_FRAME=1; the time is taken
# from bash's clock just before the launch to the contender's own clock after the frame was sent.
# The caller ends through startup_cleanup (its EXIT trap).
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/harness.sh"
# shellcheck source=bench/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

idle_seconds=10
LAUNCH_PID=""
contenders=()
declare -A command_of=() setting_of=()

# The EXIT trap: ends the contender still running, then the harness's processes; the script's exit
# status is kept. e2e_cleanup takes it from $?, which a subshell ending with it sets; with errexit
# on (the harness's set -e), that subshell's failure would end the trap there and leave the X
# server, the window manager and a Wine prefix's processes running.
startup_cleanup() {
    local status=$?
    if [ -n "$LAUNCH_PID" ]; then kill "$LAUNCH_PID" 2>/dev/null || true; fi
    set +e
    (exit "$status")
    e2e_cleanup
}

# Starts a contender and waits for its first frame; sets LAUNCH_PID, STARTUP_MS and STARTUP_CPU_MS.
launch() {
    local who=$1 err=$2
    local command setting=${setting_of[$who]}
    read -r -a command <<<"${command_of[$who]}"
    local start=$EPOCHREALTIME
    (
        # The setting is a whole NAME=value word.
        [ -n "$setting" ] && export "${setting?}"
        PELZUNY_REPORT_FIRST_FRAME=1 exec "${command[@]}" >/dev/null 2>"$err"
    ) &
    LAUNCH_PID=$!
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until grep -q '^first-frame ' "$err" 2>/dev/null; do
        kill -0 "$LAUNCH_PID" 2>/dev/null || e2e_fail "$who ended before its first frame: $(cat "$err")"
        [ "$SECONDS" -ge "$deadline" ] && e2e_fail "$who showed no frame"
        sleep 0.02
    done
    local shown used
    # A Windows program's line ends in a carriage return.
    read -r shown used < <(awk '/^first-frame / {sub(/\r$/, ""); print $2, $3; exit}' "$err")
    STARTUP_MS=$(quotient $((shown - $(epoch_us "$start"))) 1000 1)
    # Processor time up to the frame: the figure a busy machine disturbs least. The contender's
    # own count when it gives one (all its threads, those ended before the frame too); else read
    # from outside just after the frame, while it idles (the threads alive then).
    if [ -n "$used" ]; then
        STARTUP_CPU_MS=$(quotient "$used" 1e3 1)
    else
        STARTUP_CPU_MS=$(quotient "$(cpu_ns "$LAUNCH_PID")" 1e6 1)
    fi
}

# Asks the contender to close, as the system would (SIGTERM), and waits.
finish() {
    kill -TERM "$LAUNCH_PID" 2>/dev/null || true
    wait "$LAUNCH_PID" 2>/dev/null || true
    LAUNCH_PID=""
}

# The rounds: each contender once a round, the order turning; fills times and cpu_times (the runs'
# figures in the rounds' order, space-separated). run_rounds <runs>
declare -A times=() cpu_times=()
run_rounds() {
    local i k who
    for i in $(seq 1 "$1"); do
        for k in "${!contenders[@]}"; do
            who=${contenders[$(((i + k) % ${#contenders[@]}))]}
            launch "$who" "$e2e_dir/$who.$i.err"
            times[$who]+="$STARTUP_MS "
            cpu_times[$who]+="$STARTUP_CPU_MS "
            finish
            sleep 0.3
        done
    done
}

# One more run of each for the idle and memory figures: let it go idle, then measure 10 s of nothing;
# fills idle_ms, idle_ticks and peak_kb.
declare -A idle_ms=() idle_ticks=() peak_kb=()
run_idle() {
    local who before_ns before_ticks after_ns after_ticks
    for who in "${contenders[@]}"; do
        launch "$who" "$e2e_dir/$who.idle.err"
        sleep 2
        before_ns=$(cpu_ns "$LAUNCH_PID")
        before_ticks=$(cpu_ticks "$LAUNCH_PID")
        sleep "$idle_seconds"
        after_ns=$(cpu_ns "$LAUNCH_PID")
        after_ticks=$(cpu_ticks "$LAUNCH_PID")
        idle_ms[$who]=$(quotient $((after_ns - before_ns)) 1e6 3)
        idle_ticks[$who]=$((after_ticks - before_ticks))
        peak_kb[$who]=$(awk '/^VmHWM:/ {print $2}' "/proc/$LAUNCH_PID/status")
        finish
    done
}

# The table of every contender's figures; fills medians and cpu_medians.
declare -A medians=() cpu_medians=()
print_table() {
    local who values min max
    echo
    printf '%-16s %28s %6s %22s %14s\n' "" "exec to first frame (ms)" "" "CPU over ${idle_seconds}s idle" "peak RSS"
    printf '%-16s %10s %8s %8s %6s %12s %9s %14s\n' "" median min max "" "(ms)" "(ticks)" "(VmHWM, KiB)"
    for who in "${contenders[@]}"; do
        read -r -a values <<<"${times[$who]}"
        medians[$who]=$(printf '%s\n' "${values[@]}" | median)
        min=$(printf '%s\n' "${values[@]}" | sort -n | head -n 1)
        max=$(printf '%s\n' "${values[@]}" | sort -n | tail -n 1)
        printf '%-16s %10s %8s %8s %6s %12s %9s %14s\n' "$who" "${medians[$who]}" "$min" "$max" "" "${idle_ms[$who]}" \
            "${idle_ticks[$who]}" "${peak_kb[$who]}"
        read -r -a values <<<"${cpu_times[$who]}"
        cpu_medians[$who]=$(printf '%s\n' "${values[@]}" | median)
    done
    echo
}

# Ratios of one contender's figures to another's: print_start_ratio (medians), print_paired_ratio
# (the median of the rounds' ratios: each round runs every contender once, close together in time,
# so a round's ratio is less disturbed by what else the machine does than the medians are),
# print_cpu_ratio (processor time to the first frame, medians), print_rss_ratio (peak memory).
# Each: <contender> <against>
print_start_ratio() {
    awk -v p="${medians[$1]}" -v f="${medians[$2]}" -v a="$1" -v k="$2" \
        'BEGIN {printf "start-up, %s / %s (medians): %.2f\n", a, k, p / f}'
}
print_paired_ratio() {
    local paired
    paired=$(paste <(tr " " "\n" <<<"${times[$1]}") <(tr " " "\n" <<<"${times[$2]}") |
        awk 'NF == 2 {printf "%.3f\n", $1 / $2}' | median)
    echo "start-up, $1 / $2 (median of the rounds' ratios): $paired"
}
print_cpu_ratio() {
    awk -v p="${cpu_medians[$1]}" -v f="${cpu_medians[$2]}" -v a="$1" -v k="$2" \
        'BEGIN {printf "processor time to the first frame, %s / %s (medians): %.2f\n", a, k, p / f}'
}
print_rss_ratio() {
    awk -v p="${peak_kb[$1]}" -v f="${peak_kb[$2]}" -v a="$1" -v k="$2" \
        'BEGIN {printf "peak RSS, %s / %s: %.2f (+%d KiB)\n", a, k, p / f, p - f}'
}

# The processor time to the first frame of each (medians).
print_cpu_medians() {
    local who
    for who in "${contenders[@]}"; do
        echo "processor time to the first frame, $who (median, ms): ${cpu_medians[$who]}"
    done
}

# Every run's start-up time, and the clock tick of the idle figures.
print_all_runs() {
    local who
    for who in "${contenders[@]}"; do
        echo "all runs of $who (ms): ${times[$who]}"
    done
    echo "(one clock tick is $((1000 / $(getconf CLK_TCK))) ms)"
}
