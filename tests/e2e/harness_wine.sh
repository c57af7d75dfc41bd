# The Wine prefix of a whole-program check of the Windows build (sourced by harness.sh when the
# build under test runs under Wine, build word "wine"): making the check's own prefix from the
# build's template, running Windows programs in it, and ending its processes before the X server.
#
# The Windows build's checks run the program through tests/e2e/wine-program.sh, in a Wine prefix of
# the check's own, E2E_WINE_PREFIX: a prefix's desktop process keeps the X display it started on,
# and every check has an X server of its own. The prefix is a copy of the template the build made
# once (PELZUNY_E2E_WINE_TEMPLATE, by scripts/wine-run.sh: it downloads nothing and shows no crash
# dialog). Its files are hard links to the template's, which Wine only reads, but for the
# registry's: the Wine server writes a registry file that has other links in place. The check fails
# should anything in the template change all the same. The template's note of its Wine server's
# directory is not copied, so the copy's server gets one of its own.
#
# The copy's Wine server and system services start with the X server (e2e_start_x calls
# e2e_start_wine), apart from any output (the program's first start then pays only for the desktop
# process, which it starts on the check's display), and end, with every process of the prefix,
# after the program and before the X server (e2e_cleanup calls e2e_end_wine).
# shellcheck shell=bash

E2E_WINE_PREFIX=""
e2e_wine_dir=""
e2e_wine_run="$E2E_HERE/../../scripts/wine-run.sh"

# Runs a command of wine-run.sh in the check's prefix: a Windows program and its arguments, or
# --keep-server / --end-server.
e2e_wine() { "$e2e_wine_run" "$E2E_WINE_PREFIX" "$@"; }

e2e_start_wine() {
    local template=${PELZUNY_E2E_WINE_TEMPLATE:-}
    [ -f "$template/.pelzuny-ready" ] || e2e_fail "no Wine prefix template at \"$template\" (PELZUNY_E2E_WINE_TEMPLATE)"
    # Another Wine release would bring the copy up to date at its first program, writing the
    # template's files through the links: Wine notes its wine.inf's time in the prefixes it makes.
    local inf=/usr/share/wine/wine.inf
    if [ -f "$inf" ] && [ "$(tr -d '\r\n' <"$template/.update-timestamp" 2>/dev/null)" != "$(stat -c %Y "$inf")" ]; then
        e2e_fail "the Wine prefix template $template was made by another Wine release: build again to make it anew"
    fi
    e2e_wine_dir=$(mktemp -d "${TMPDIR:-/tmp}/pelzuny-wine.XXXXXX")
    export E2E_WINE_PREFIX="$e2e_wine_dir/prefix"
    cp -al "$template" "$E2E_WINE_PREFIX"
    cp --remove-destination "$template"/*.reg "$E2E_WINE_PREFIX/"
    rm -f "$E2E_WINE_PREFIX/wineserver"
    e2e_wine --keep-server
}

# Ends every process of the check's prefix and waits for its server to go; removes the prefix and
# the server's directory. Fails if the template was written to.
e2e_end_wine() {
    [ -n "$e2e_wine_dir" ] || return 0
    local template=$PELZUNY_E2E_WINE_TEMPLATE server_dir="" written
    # Only a whole copy: wine-run.sh would make a prefix anew where there is none.
    if [ -f "$E2E_WINE_PREFIX/.pelzuny-ready" ]; then
        e2e_wine --end-server >/dev/null 2>&1 || true
        WINEPREFIX=$E2E_WINE_PREFIX timeout 30 /usr/lib/wine/wineserver --wait >/dev/null 2>&1 || true
    fi
    [ -f "$E2E_WINE_PREFIX/wineserver" ] && server_dir=$(cat "$E2E_WINE_PREFIX/wineserver")
    # The Wine server names its directory wine-XXXXXX, in the temporary folder.
    [[ $server_dir =~ ^wine-[A-Za-z0-9]{6}$ ]] && rm -rf "${TMPDIR:-/tmp}/$server_dir"
    rm -rf "$e2e_wine_dir"
    e2e_wine_dir=""
    written=$(find "$template" -newer "$template/.pelzuny-ready" -print -quit)
    if [ -n "$written" ]; then
        echo "FAIL: the check's Wine prefix wrote into the template: $written" >&2
        return 1
    fi
}
