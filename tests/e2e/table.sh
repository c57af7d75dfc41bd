#!/usr/bin/env bash
# The table of the whole-program checks (checks.table) against what it names and against its copy in
# docs/HACKING.md (the test e2e_table runs `check`):
#
#   table.sh markdown   prints the table as HACKING.md shows it
#   table.sh check      fails, saying why, if a row is of the wrong shape, names a check checks/ does
#                       not have, a check of checks/ has no row, a scenario row names no scenario of
#                       scenarios/scenarios.py or a scenario has not exactly one row, the web column
#                       runs a row that is no scenario, a build's cell names a browser check
#                       (web_<name>) that tests/web/Web.cmake does not register, or HACKING.md's
#                       copy differs
#   table.sh write      puts the table into HACKING.md, between its two marker lines
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
table=$here/checks.table
doc=$here/../../docs/HACKING.md
web_cmake=$here/../web/Web.cmake
begin='<!-- The rows of tests/e2e/checks.table: tests/e2e/table.sh write puts them here. -->'
end='<!-- The end of tests/e2e/checks.table. -->'

# The table's rows, the header first, as cells split by tabs, stripped.
rows() {
    awk -F'|' '/^[ \t]*(#|$)/ {next}
        {line = ""; for (i = 1; i <= NF; i++) {gsub(/^[ \t]+|[ \t]+$/, "", $i); line = line (i > 1 ? "\t" : "") $i}
         print line}' "$table"
}

# The Markdown table: the names in code, "-" and the builds' sentences as they stand.
markdown() {
    rows | awk -F'\t' '
        NR == 1 {builds = 0; for (i = 1; i <= NF; i++) if ($i == "options") builds = i + 1}
        {
            line = "|"
            for (i = 1; i <= NF; i++) {
                cell = $i
                if (NR > 1 && i < builds && cell != "-") cell = "`" cell "`"
                line = line " " cell " |"
            }
            print line
            if (NR == 1) {
                line = "|"
                for (i = 1; i <= NF; i++) line = line "---|"
                print line
            }
        }'
}

# The lines of HACKING.md between the markers.
doc_copy() { awk -v b="$begin" -v e="$end" '$0 == e {inside = 0} inside {print} $0 == b {inside = 1}' "$doc"; }

has_markers() { grep -qxF "$begin" "$doc" && grep -qxF "$end" "$doc"; }

fail() { echo "FAIL: $*" >&2; status=1; }

check() {
    status=0
    # CMake reads the rows as lists, which a semicolon would split.
    if grep -n ';' "$table" | grep -v '^[0-9]*:[ \t]*#'; then fail "checks.table: a semicolon in a row"; fi
    local lines=() line header=() row=() width column at_check=-1 at_options=-1 at_arguments=-1 at_web=-1 i
    mapfile -t lines < <(rows)
    IFS=$'\t' read -r -a header <<<"${lines[0]}"
    width=${#header[@]}
    for i in "${!header[@]}"; do
        [ "${header[i]}" = check ] && at_check=$i
        [ "${header[i]}" = options ] && at_options=$i
        [ "${header[i]}" = arguments ] && at_arguments=$i
        [ "${header[i]}" = web ] && at_web=$i
    done
    if [ "$at_check" -lt 0 ] || [ "$at_options" -lt 0 ]; then fail "checks.table: no column check or options"; fi

    local functions named=() web_checks word scenarios scenario_rows=()
    # The scenarios: the functions scenarios.py registers with @scenario.
    scenarios=$(awk '/^@scenario$/ {getline; if (match($0, /^def [a-z0-9_]+\(/)) print substr($0, 5, RLENGTH - 5)}' \
        "$here/scenarios/scenarios.py" | sort)
    functions=$(sed -n 's/^check_\([a-z0-9_]*\)() {.*/\1/p' "$here"/checks/*.sh | sort -u)
    # The browser checks the web build registers: its files of checks, and the soak over the page
    # (the npm packages' fixture, e2e.web_packages, checks nothing).
    web_checks=$(sed -nE 's/^[[:space:]]*(pelzuny_web_check\(|add_test\(NAME e2e\.)(web_[a-z0-9_]+).*/\2/p' \
        "$web_cmake" | grep -vx web_packages | sort -u)
    [ -n "$web_checks" ] || fail "tests/web/Web.cmake registers no browser check"
    for line in "${lines[@]:1}"; do
        IFS=$'\t' read -r -a row <<<"$line"
        if [ "${#row[@]}" != "$width" ] || [[ $'\t'"$line"$'\t' == *$'\t\t'* ]]; then
            fail "checks.table: not $width cells, or an empty one (write - for none): $line"
            continue
        fi
        named+=("${row[at_check]}")
        # A scenario's row names one scenario; the browser's build runs scenarios alone.
        if [ "${row[at_check]}" = scenario ]; then
            grep -qx -- "${row[at_arguments]}" <<<"$scenarios" \
                || fail "checks.table: ${row[0]}: scenarios.py has no scenario \"${row[at_arguments]}\""
            scenario_rows+=("${row[at_arguments]}")
        elif [ "$at_web" -ge 0 ] && [ "${row[at_web]}" = run ]; then
            fail "checks.table: ${row[0]}: the web build runs scenarios only, not check_${row[at_check]}"
        fi
        grep -qx "${row[at_check]}" <<<"$functions" \
            || fail "checks.table: ${row[0]}: checks/ has no check_${row[at_check]}"
        # Each build's column says run, or why not.
        for ((column = at_options + 1; column < width; column++)); do
            [ "${row[column]}" != - ] || fail "checks.table: ${row[0]}: ${header[column]} says neither run nor why not"
            # A browser check a cell names stands in for the row there: it must be one that runs.
            for word in $(grep -oE '\bweb_[a-z0-9_]+' <<<"${row[column]}" || true); do
                grep -qx "$word" <<<"$web_checks" \
                    || fail "checks.table: ${row[0]}: ${header[column]} names $word, which tests/web/Web.cmake does not register"
            done
        done
    done
    local check_name
    for check_name in $functions; do
        # Not a pipe into grep -q: it ends at the first match, and under pipefail the printf that
        # still had lines to write (bash writes one at a time) would then fail the pipeline.
        grep -qx "$check_name" <<<"$(printf '%s\n' "${named[@]}")" || fail "checks.table: no row runs check_$check_name"
    done

    for check_name in $scenarios; do
        [ "$(printf '%s\n' "${scenario_rows[@]}" | grep -cx -- "$check_name")" = 1 ] \
            || fail "checks.table: the scenario $check_name has not one row"
    done

    if ! has_markers; then
        fail "docs/HACKING.md has no marker lines for the table"
    elif ! diff -u <(doc_copy) <(markdown) >&2; then
        fail "docs/HACKING.md's table of the checks (-) differs from tests/e2e/checks.table (+): bash tests/e2e/table.sh write"
    fi
    return "$status"
}

write() {
    has_markers || { echo "docs/HACKING.md has no marker lines for the table" >&2; exit 1; }
    local rendered
    rendered=$(mktemp)
    markdown >"$rendered"
    awk -v b="$begin" -v e="$end" -v table="$rendered" '
        $0 == e {inside = 0}
        !inside {print}
        $0 == b {inside = 1; while ((getline line < table) > 0) print line}' "$doc" >"$doc.new"
    mv "$doc.new" "$doc"
    rm -f "$rendered"
}

case ${1:-} in
    markdown) markdown ;;
    check) check ;;
    write) write ;;
    *) echo "usage: table.sh markdown | check | write" >&2; exit 2 ;;
esac
