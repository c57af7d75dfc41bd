# The window's places (places.txt, as places.py reads it) for the shell side of the whole-program
# checks and of the whole-program measurements (sourced by harness.sh): named points and rectangles,
# the cells' centres, and moving and pressing there.
# shellcheck shell=bash

declare -A E2E_POINTS=() E2E_RECTS=()
E2E_CELLS=""
# places.py reads places.txt, for the shell as for every other language of the checks.
e2e_places=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/places.py" --shell) || {
    echo "places.py could not read the window's places" >&2
    return 1
}
eval "$e2e_places"
unset e2e_places

# Prints the point of a name as "x y" (window pixels).
e2e_point() {
    [ -n "${E2E_POINTS[$1]:-}" ] || e2e_fail "places.txt names no point \"$1\""
    echo "${E2E_POINTS[$1]}"
}

# Prints the rectangle of a name as "left top width height".
e2e_rect() {
    [ -n "${E2E_RECTS[$1]:-}" ] || e2e_fail "places.txt names no rectangle \"$1\""
    echo "${E2E_RECTS[$1]}"
}

# Prints the window point at the middle of cell (column, row) as "x y".
e2e_cell_point() {
    local left top pitch size bx by _
    read -r left top pitch size <<<"$E2E_CELLS"
    read -r bx by _ <<<"${E2E_RECTS[board]}"
    echo $((bx + left + pitch * $1 + size / 2)) $((by + top + pitch * $2 + size / 2))
}

# Moves the pointer to a named point; e2e_click_on also presses and releases a button there
# (1 left, 2 middle, 3 right).
e2e_move_to() {
    local x y
    read -r x y < <(e2e_point "$1")
    e2e_move_in_window "$x" "$y"
}
e2e_click_on() {
    e2e_move_to "$1"
    e2e_click "${2:-1}"
}

# The same for cell "column,row" (or column and row).
e2e_move_to_cell() {
    local column=${1%,*} row=${2:-${1#*,}} x y
    read -r x y < <(e2e_cell_point "$column" "$row")
    e2e_move_in_window "$x" "$y"
}
e2e_click_cell() {
    e2e_move_to_cell "$1"
    e2e_click "${2:-1}"
}
