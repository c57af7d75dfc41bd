#!/usr/bin/env bash
# Measures the page's start-up in Debian's Chromium against the limit page, in one browser: the
# time from navigation to the first frame, unthrottled and under the browser's own throttling, the
# bytes each page takes gzip-compressed, and the processor time of one click on "Następne
# pokolenie" beside the floor of a click that changes nothing. Prints figures beside the goals;
# judges nothing.
#
#   bench/measure_startup_web.sh [site] [limit site] [rounds] [click batches] [click ratio] [click query]
#
# Defaults: build-web/site, build-web/bench/limit-site (both made by the web build, cmake --preset
# web && cmake --build --preset web), 7 rounds, 8 batches of 16 clicks of each kind, the clicks at
# device pixel ratio 1 on the page's own address (a query such as ?scale=1 follows it). Needs
# tests/web/'s npm packages (npm ci there) and Debian's chromium.
#
# The readings are bench/startup_web.mjs's (its top says how each is taken): each round opens the
# program's page and the limit's once, each in a fresh browser context, the order turning each
# round, first unthrottled (every round), then throttled (every round again: 1.6 Mbit/s each way,
# 150 ms latency, the page's processor four times slower, through the DevTools Protocol's
# Network.emulateNetworkConditions and Emulation.setCPUThrottlingRate). The limit page
# (bench/WebLimit.cpp) is served by the same server, linked with the same toolchain and options,
# decodes the same eight pictures with the same libjpeg and puts one 719 x 539 frame on a canvas:
# the least a page can do before a first frame like the program's.
#
# Goals the figures are shown against: at most 400 kB (400,000 bytes) taken by the program's page;
# its first frame within 1.2 times the limit page's (the median of the rounds' ratios), and within
# 3 s throttled (the median).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$(realpath "${1:-$root/build-web/site}")
limit=$(realpath "${2:-$root/build-web/bench/limit-site}")
rounds=${3:-7}
batches=${4:-8}
click_ratio=${5:-1}
click_query=${6:-}
batch_clicks=16

# shellcheck source=bench/lib.sh
source "$root/bench/lib.sh"

fail() {
    echo "measure_startup_web: $*" >&2
    exit 1
}
[ -f "$site/pelzuny.wasm" ] || fail "no program's site at $site (cmake --preset web && cmake --build --preset web)"
[ -f "$limit/bench_web_limit.wasm" ] || fail "no limit page at $limit (the web build makes it, into build-web/bench/limit-site)"
[ -f "$root/tests/web/node_modules/playwright-core/package.json" ] || fail "no playwright-core (npm ci in tests/web)"
[ -x "${PELZUNY_CHROMIUM:-/usr/bin/chromium}" ] || fail "no Chromium at ${PELZUNY_CHROMIUM:-/usr/bin/chromium}"
command -v node >/dev/null || fail "no node"

readings=$(mktemp)
trap 'rm -f "$readings"' EXIT
node "$root/bench/startup_web.mjs" "$site" "$limit" "$rounds" "$batches" "$batch_clicks" "$click_ratio" \
    "$click_query" >"$readings"

# One field of the readings of a kind and a contender (a page, or a kind of click), one a line,
# in the rounds' order. field_of <kind> <who> <field>
field_of() {
    awk -v k="$1" -v w="$2" -v f="$3" '$1 == k && $((k == "click" || k == "file") ? 2 : 3) == w {print $f}' "$readings"
}
# Readings of the first-frame kinds: first-frame|throttled <who> [wasm]
times_of() { field_of "$1" "$2" "$([ "${3:-}" = wasm ] && echo 5 || echo 4)"; }
# Median, lowest and highest of the numbers on standard input, one a line.
spread() {
    local values
    values=$(cat)
    printf '%s %s %s\n' "$(median <<<"$values")" "$(sort -n <<<"$values" | head -n 1)" \
        "$(sort -n <<<"$values" | tail -n 1)"
}
# The median of the rounds' ratios of the program's time to the limit's. paired_ratio <kind>
paired_ratio() {
    paste <(times_of "$1" program) <(times_of "$1" limit) | awk 'NF == 2 {printf "%.3f\n", $1 / $2}' | median
}
# "met" or "not met": whether a figure is at most a goal. goal <figure> <goal>
goal() { awk -v v="$1" -v g="$2" 'BEGIN {print (v <= g) ? "met" : "not met"}'; }

echo
echo "$(awk '$1 == "browser" {print "Chromium " $2}' "$readings"); program's site $site; limit page $limit"
echo "$rounds rounds, each page in a fresh browser context, the order turning each round (one round before them not counted)"

for kind in first-frame throttled; do
    echo
    if [ "$kind" = first-frame ]; then
        echo "navigation to first frame, unthrottled (ms)"
    else
        echo "navigation to first frame, throttled: 1.6 Mbit/s each way, 150 ms latency, CPU x4 (ms)"
    fi
    printf '  %-10s %10s %8s %8s %24s\n' "" median min max "last .wasm byte (median)"
    for who in program limit; do
        read -r middle low high < <(times_of "$kind" "$who" | spread)
        printf '  %-10s %10s %8s %8s %24s\n' "$who" "$middle" "$low" "$high" "$(times_of "$kind" "$who" wasm | median)"
        [ "$kind" = throttled ] && [ "$who" = program ] && throttled_median=$middle
    done
    ratio=$(paired_ratio "$kind")
    echo "  program / limit, the median of the rounds' ratios: $ratio"
    echo "  all rounds, program: $(times_of "$kind" program | tr '\n' ' ')"
    echo "  all rounds, limit:   $(times_of "$kind" limit | tr '\n' ' ')"
    if [ "$kind" = first-frame ]; then
        echo "  goal: within 1.2 times the limit page's: $(goal "$ratio" 1.2)"
    else
        echo "  goal: within 3000 ms (median): $(goal "$throttled_median" 3000)"
    fi
done

echo
echo "bytes transferred, gzip-compressed, headers included (each request: on the wire / decoded)"
for who in program limit; do
    total=$(field_of bytes "$who" 4 | head -n 1)
    [ "$(field_of bytes "$who" 4 | sort -u | wc -l)" = 1 ] || total="$total (rounds differ: $(field_of bytes "$who" 4 | sort -u | tr '\n' ' '))"
    printf '  %-10s %s bytes (%s kB, %s KiB)\n' "$who" "$total" "$(quotient "${total%% *}" 1000 1)" \
        "$(quotient "${total%% *}" 1024 1)"
    awk -v w="$who" '$1 == "file" && $2 == w {printf "    %-24s %9d / %9d\n", $3, $4, $5}' "$readings"
    [ "$who" = program ] && program_bytes=${total%% *}
done
echo "  goal: at most 400 kB (400000 bytes): $(goal "$program_bytes" 400000)"

echo
echo "one click on \"Następne pokolenie\", processor time a click (us): the median of $batches batches of $batch_clicks"
echo "clicks, lowest and highest; the floor is the same clicks on the status line, which change nothing"
awk '$1 == "click-page" {print "  at device pixel ratio " $2 ", the window at scale " $3 ($4 == "" ? "" : " (" $4 ")")}' \
    "$readings"
printf '  %-22s %22s %22s %22s\n' "" "page's main thread" "renderer processes" "whole browser"
for kind in next floor; do
    row=()
    for field in 4 5 6; do
        read -r middle low high < <(field_of click "$kind" "$field" | spread)
        row+=("$middle ($low-$high)")
    done
    printf '  %-22s %22s %22s %22s\n' "$kind" "${row[@]}"
done
row=()
for field in 4 5 6; do
    row+=("$(awk -v n="$(field_of click next "$field" | median)" -v f="$(field_of click floor "$field" | median)" \
        'BEGIN {print n - f}')")
done
printf '  %-22s %22s %22s %22s\n' "next - floor (medians)" "${row[@]}"
