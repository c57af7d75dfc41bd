# The README's picture (sourced by checks.sh; not a ctest check): a screenshot of the running
# window, a small colony some generations on and the board's hint in the status line.
#   checks.sh readme_picture <program> <board picture> docs/screenshot.png
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

check_readme_picture() {
    local output=${2:?where to save the picture}
    e2e_start_with "$1" rules board
    local colony="9,5 10,6 8,7 9,7 10,7  17,9 18,9 19,9 16,10 17,10 18,10  25,11 26,11 24,12 25,12 25,13"
    colony+="  11,15 12,15 13,15"
    local cell
    for cell in $colony; do e2e_click_cell "$cell"; done
    e2e_expect_board "$(e2e_life "$colony" 0)"
    e2e_expect_generations "$(e2e_life "$colony" 0)" 9
    e2e_take_shot
    local before
    before=$(e2e_digest status)
    e2e_move_to_cell 30 17
    e2e_await_change status "$before"
    cp "$E2E_SHOT" "$output"
    e2e_close
}
