# The reckoning the whole-program measurements and checks share (sourced by the scripts of bench/ and
# by the checks' harness, tests/e2e/harness.sh): time from bash's clock, a process's processor time,
# quotients and medians. Defines functions only.
# shellcheck shell=bash

# Microseconds since the epoch of an $EPOCHREALTIME reading, now when none is given, as one number.
epoch_us() {
    local reading=${1:-$EPOCHREALTIME}
    echo "${reading/./}"
}

# Whole microseconds from one $EPOCHREALTIME reading to another, now when the second is not given.
us_since() { echo $(($(epoch_us "${2:-}") - $(epoch_us "$1"))); }

# A number divided by another, printed with the decimals asked (none unless told).
# quotient <number> <divisor> [decimals]
quotient() { awk -v n="$1" -v d="$2" -v p="${3:-0}" 'BEGIN {printf "%." p "f\n", n / d}'; }

# Seconds (to two decimals) and whole milliseconds from one $EPOCHREALTIME reading to another, now
# when the second is not given.
seconds_since() { quotient "$(us_since "$1" "${2:-}")" 1e6 2; }
ms_since() { quotient "$(us_since "$1" "${2:-}")" 1e3; }

# Processor time of every thread of a process so far, in nanoseconds (the scheduler's accounting);
# a thread that ends while it is read counts for nothing. cpu_ns <pid>
cpu_ns() {
    local total=0 task value _
    for task in /proc/"$1"/task/*/schedstat; do
        read -r value _ <"$task" || continue
        total=$((total + value))
    done
    echo "$total"
}

# utime + stime of a process in clock ticks, the coarser figure that ps and top show. cpu_ticks <pid>
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
