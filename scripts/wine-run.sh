#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine in the given prefix: wine-run.sh PREFIX PROGRAM
# [ARGS...]; without a program it only makes the prefix. `wine-run.sh PREFIX --keep-server` makes it
# and keeps the prefix's Wine server running until `wine-run.sh PREFIX --end-server`: a run of many
# short programs then does not pay for the server's and the system processes' start each time. The
# prefix is made on first use (one per build folder, never ~/.wine), downloads nothing (no Mono, no
# Gecko), shows no crash dialog, creates no menu entries and prints no Wine diagnostics (unless
# PELZUNY_WINEDEBUG gives WINEDEBUG channels, for a hunt); the program's own output and exit status
# come through unchanged.
set -euo pipefail
prefix=$1
shift

export WINEPREFIX=$prefix
export WINEARCH=win64
export WINELOADER=/usr/lib/wine/wine64
export WINEDEBUG=${PELZUNY_WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Every Wine process starts with the address space laid out without randomisation. Debian's Wine
# has no preloader to reserve the fixed addresses Windows programs expect, and now and then the
# kernel's random placement takes one of them: the process then ends before the program starts,
# saying only "failed to map the shared user data" (an error Wine's quiet setting above hides).
wine_command=(setarch "$(uname -m)" --addr-no-randomize "$WINELOADER")
run_wine() { "${wine_command[@]}" "$@"; }

if [ ! -f "$prefix/.pelzuny-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  # Tests running in parallel wait for the one that makes the prefix.
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -f "$prefix/.pelzuny-ready" ]; then
    rm -rf "$prefix"
    run_wine wineboot --init </dev/null >/dev/null 2>&1
    run_wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
    touch "$prefix/.pelzuny-ready"
  fi
  exec 9>&-
fi

case "${1-}" in
  "") ;;
  --keep-server)
    # The server, and the system processes (services, devices) that the first program would
    # start and that would hold that program's output open as long as they live, start here,
    # detached from every output. Should the end never come (an interrupted run), the server
    # still ends ten minutes after its last program.
    /usr/lib/wine/wineserver --persistent=600 </dev/null >/dev/null 2>&1
    run_wine wineboot </dev/null >/dev/null 2>&1
    ;;
  --end-server) exec /usr/lib/wine/wineserver --kill ;;
  *) exec "${wine_command[@]}" "$@" ;;
esac
