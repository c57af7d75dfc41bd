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
# The rounds themselves are startup_rounds.sh's, shared with measure_startup_wine.sh.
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

# shellcheck source=tests/e2e/harness.sh
source "$root/tests/e2e/harness.sh"
# shellcheck source=bench/startup_rounds.sh
source "$root/bench/startup_rounds.sh"

[ -x "$program" ] || e2e_fail "no program at $program"
[ -x "$floor" ] || e2e_fail "no floor program at $floor"
[ -x "$limit" ] || e2e_fail "no limit program at $limit"

trap startup_cleanup EXIT

contenders=(floor floor-nocompose limit program)
command_of=([floor]=$floor [floor-nocompose]=$floor [limit]=$limit [program]=$program)
setting_of=([floor]="" [floor-nocompose]="XCOMPOSEFILE=/dev/null" [limit]="XCOMPOSEFILE=/dev/null" [program]="")

e2e_start_x
e2e_note "display $DISPLAY; program $program; floor $floor; limit $limit; $runs runs each"
run_rounds "$runs"
run_idle

print_table
for against in floor floor-nocompose limit; do print_start_ratio program "$against"; done
for against in floor-nocompose limit; do print_paired_ratio program "$against"; done
print_cpu_medians
for against in floor-nocompose limit; do print_cpu_ratio program "$against"; done
for against in floor limit; do print_rss_ratio program "$against"; done
print_all_runs
