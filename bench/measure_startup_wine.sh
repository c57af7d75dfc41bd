#!/usr/bin/env bash
# Measures the Windows program under Wine against a bare Win32 window under Wine (bench_floor_win32),
# side by side in one X session (Xvfb with openbox) and one Wine prefix, in paired rounds as
# measure_startup.sh does (the rounds are startup_rounds.sh's): the time from exec to the first
# complete frame on screen, the processor time to it, the processor time over 10 idle seconds and
# the peak resident memory of the program's process. Prints figures; judges nothing.
#
#   bench/measure_startup_wine.sh [program.exe] [floor.exe] [runs]
#
# Defaults: build-windows/ui/pelzuny.exe, build-windows/bench/bench_floor_win32.exe, 7 runs each
# (the order turns each round).
# Both are started by cmake/wine-run.sh in a prefix made for the session on its display (Wine's
# desktop process keeps the display it started on), with the prefix's Wine server and system
# processes kept up from before the first run to the end: no run pays for their start, and the
# figures are those of the program's own process. Both report their first frame on stderr when
# PELZUNY_REPORT_FIRST_FRAME=1, once it has gone to the display.
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build-windows/ui/pelzuny.exe}")
floor=$(realpath "${2:-$root/build-windows/bench/bench_floor_win32.exe}")
runs=${3:-7}

# shellcheck source=tests/e2e/harness.sh
source "$root/tests/e2e/harness.sh"
# shellcheck source=bench/startup_rounds.sh
source "$root/bench/startup_rounds.sh"

[ -f "$program" ] || e2e_fail "no program at $program"
[ -f "$floor" ] || e2e_fail "no floor program at $floor"

wine_run=$root/cmake/wine-run.sh
prefix=$e2e_dir/wine-prefix
end_wine() { "$wine_run" "$prefix" --end-server >/dev/null 2>&1; }
startup_at_exit=end_wine
trap startup_cleanup EXIT

contenders=(floor-win32 program)
command_of=([floor-win32]="$wine_run $prefix $floor" [program]="$wine_run $prefix $program")
setting_of=([floor-win32]="" [program]="")

e2e_start_x
e2e_note "display $DISPLAY; program $program; floor $floor; $runs runs each"
started=$EPOCHREALTIME
"$wine_run" "$prefix" --keep-server
e2e_note "Wine prefix made and its server started in $(awk -v a="${started/./}" -v b="${EPOCHREALTIME/./}" \
    'BEGIN {printf "%.1f", (b - a) / 1e6}') s"
run_rounds "$runs"
run_idle

print_table
print_start_ratio program floor-win32
print_paired_ratio program floor-win32
print_cpu_medians
print_cpu_ratio program floor-win32
print_rss_ratio program floor-win32
print_all_runs
