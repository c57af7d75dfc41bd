#!/usr/bin/env bash
# Runs a Windows program under Wine for a whole-program check, in the check's own Wine prefix, which
# the harness makes and names in E2E_WINE_PREFIX (harness.sh, e2e_start_wine): the program's command
# in the Windows build's checks is `wine-program.sh <program.exe> [argument...]`. Every step execs,
# so the process started with this command becomes the program's own: its process id is the one
# the program's windows carry in _NET_WM_PID, and its exit status is the program's.
set -euo pipefail
prefix=${E2E_WINE_PREFIX:?not set: the harness of tests/e2e makes a Wine prefix for each check}
exec "$(dirname "$0")/../../scripts/wine-run.sh" "$prefix" "$@"
