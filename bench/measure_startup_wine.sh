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
# Both are started as the whole-program checks under Wine start the program (the harness's
# e2e_start_wine, tests/e2e/wine-program.sh): in a Wine prefix of the session's own, copied from
# the template the Windows build makes for the checks (build-windows/wine-e2e-template, or
# PELZUNY_E2E_WINE_TEMPLATE; made here if missing), on the session's display, with the prefix's
# Wine server and system processes up from before the first run to the end: no run pays for their
# start, and the figures are those of the program's own process. Both report their first frame on
# stderr when PELZUNY_REPORT_FIRST_FRAME=1, once it has gone to the display.
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build-windows/ui/pelzuny.exe}")
floor=$(realpath "${2:-$root/build-windows/bench/bench_floor_win32.exe}")
runs=${3:-7}

# The harness starts the prefix with the X server for a build that runs under Wine.
export PELZUNY_E2E_BUILD="win32 wine"
export PELZUNY_E2E_WINE_TEMPLATE=${PELZUNY_E2E_WINE_TEMPLATE:-$root/build-windows/wine-e2e-template}
# shellcheck source=tests/e2e/harness.sh
source "$root/tests/e2e/harness.sh"
# shellcheck source=bench/startup_rounds.sh
source "$root/bench/startup_rounds.sh"

[ -f "$program" ] || e2e_fail "no program at $program"
[ -f "$floor" ] || e2e_fail "no floor program at $floor"
"$root/scripts/wine-run.sh" "$PELZUNY_E2E_WINE_TEMPLATE"

trap startup_cleanup EXIT

wine=$root/tests/e2e/wine-program.sh
contenders=(floor-win32 program)
command_of=([floor-win32]="$wine $floor" [program]="$wine $program")
setting_of=([floor-win32]="" [program]="")

e2e_start_x
e2e_note "display $DISPLAY; Wine prefix $E2E_WINE_PREFIX; program $program; floor $floor; $runs runs each"
run_rounds "$runs"
run_idle

print_table
print_start_ratio program floor-win32
print_paired_ratio program floor-win32
print_cpu_medians
print_cpu_ratio program floor-win32
print_rss_ratio program floor-win32
print_all_runs
