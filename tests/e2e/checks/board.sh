# Whole-program checks of the board's commands (sourced by checks.sh): placing a colony with every
# button, stepping and clearing it, the four view states of the board and the rules card,
# double-clicks, and a press released outside the window. Each takes the board's background
# picture: checks.sh <check> <program> assets/rcdata/TloPlansza.jpg [...]
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

# --- placing a colony with every button, stepping it, clearing it ---------------------------------
# A glider runs down to the cut-off bottom-left corner and dies against it; a block and a blinker
# stand beside it. Cells are placed with the left, right and middle buttons.
check_colony() {
    e2e_start_with "$1" rules board
    local glider="19,4 18,5 18,6 19,6 20,6" block="26,6 27,6 26,7 27,7" blinker="26,14 27,14 28,14"
    local buttons=(1 3 2) i=0 cell
    for cell in $glider $block $blinker; do
        e2e_click_cell "$cell" "${buttons[i % 3]}"
        i=$((i + 1))
    done
    local colony
    colony=$(e2e_life "$glider $block $blinker" 0)
    e2e_expect_board "$colony"
    [ "$(e2e_digest label)" = "$E2E_LABEL_FIRST" ] || e2e_fail "placing cells changed the label from \"Pokolenie: 1\""

    e2e_expect_generations "$colony" 56
    # The glider has died against the cut corner; the block and the blinker remain.
    [ "$E2E_COLONY" = "$(e2e_life "$block $blinker" 0)" ] || e2e_fail "after 56 generations: $E2E_COLONY"
    [ "$(e2e_digest label)" != "$E2E_LABEL_FIRST" ] || e2e_fail "the label did not count the generations"

    e2e_click_on clear
    e2e_expect_board -
    [ "$(e2e_digest label)" = "$E2E_LABEL_FIRST" ] || e2e_fail "after clearing, the label does not read \"Pokolenie: 1\""
    e2e_close
}

# --- showing and hiding the board, the rules card -------------------------------------------------
# The four view states: A nothing open, B board on, C card open, D card open over a board that is
# on (board.py view tells them).
view_form=""
view_seen=""
view_is() {
    e2e_take_shot
    local told
    { read -r view_seen; read -r told; } < <("${E2E_BOARD_PY[@]}" view "$E2E_SHOT" "$E2E_BOARD_PICTURE" "$view_form")
    E2E_LAST_SEEN="$view_seen ($told)"
    [ "$view_seen" = "$1" ]
}
expect_view() { e2e_wait_for "the view state $1" "$E2E_TIMEOUT" view_is "$1"; }

# checks.sh view <program> <board picture> <the window pictures, assets/form>
check_view() {
    view_form=${2:?the folder of the window pictures, assets/form}
    e2e_start_with "$1" rules board
    expect_view "B with -"
    # From each state, each command that can be given there; a double-click's second press is no
    # click, so commands in a row go to points apart or after the double-click time.
    local steps=(
        "rules D" "card B" "background D" "background B"
        "show A" "rules C" "card A" "background C"
        "show B" "rules D" "show A" "rules C"
        "hide_column A" "hide_column A" "show B")
    local step place state
    for step in "${steps[@]}"; do
        read -r place state <<<"$step"
        e2e_wait_double_click_time
        e2e_click_on "$place"
        e2e_await_idle
        [ "$state" = B ] && state="B with -"
        view_is "$state" || e2e_fail "a click at $place ($(e2e_point "$place")): expected $state, the window shows $E2E_LAST_SEEN"
    done

    # The commands work unseen while the board is hidden; showing it shows the result.
    local blinker="14,10 15,10 16,10" cell
    for cell in $blinker; do e2e_click_cell "$cell"; done
    e2e_expect_board "$blinker"
    e2e_wait_double_click_time
    e2e_click_on show
    expect_view A
    e2e_click_next
    e2e_click_next
    e2e_click_next
    e2e_await_idle
    e2e_wait_double_click_time
    e2e_click_on show
    e2e_expect_board "$(e2e_life "$blinker" 3)"
    e2e_wait_double_click_time
    e2e_click_on show
    expect_view A
    e2e_click_on clear
    e2e_await_idle
    e2e_wait_double_click_time
    e2e_click_on show
    e2e_expect_board -
    [ "$(e2e_digest label)" = "$E2E_LABEL_FIRST" ] || e2e_fail "clearing the hidden board did not reset the label"
    e2e_close
}

# --- double-clicks ------------------------------------------------------------------------------------
double_click_at() {
    e2e_move_in_window "$1" "$2"
    e2e_clicks 2
}

check_double_click() {
    e2e_start_with "$1" rules board
    local horizontal="14,10 15,10 16,10" vertical="15,9 15,10 15,11" cell
    for cell in $horizontal; do e2e_click_cell "$cell"; done
    e2e_expect_board "$horizontal"
    # The label's look at 2 and 3, from single clicks on points apart.
    e2e_click_next
    e2e_expect_board "$vertical"
    local label_two label_three
    label_two=$(e2e_digest label)
    e2e_click_next
    e2e_expect_board "$horizontal"
    label_three=$(e2e_digest label)
    [[ "$label_two" != "$label_three" && "$label_two" != "$E2E_LABEL_FIRST" ]] || e2e_fail "the label does not count"

    # On a cell: two toggles, so the cell ends dead and the count restarts at 1.
    local x y
    read -r x y < <(e2e_cell_point 22 12)
    double_click_at "$x" "$y"
    e2e_await_idle
    e2e_board_is "$horizontal" || e2e_fail "after a double-click on a dead cell the board shows $E2E_BOARD_SEEN"
    [ "$(e2e_digest label)" = "$E2E_LABEL_FIRST" ] || e2e_fail "after a double-click on a cell the label is not \"Pokolenie: 1\""

    # On the next-generation button: one generation, so the blinker turns once and the label reads 2.
    read -r x y < <(e2e_point next)
    double_click_at "$x" "$y"
    e2e_await_idle
    e2e_board_is "$vertical" || e2e_fail "after a double-click on the next-generation button the board shows $E2E_BOARD_SEEN"
    [ "$(e2e_digest label)" = "$label_two" ] || e2e_fail "a double-click on the next-generation button ran it other than once"

    # Made during the alert's pause and read after it, presses keep their own times: two clicks
    # 0.8 s apart step twice (the blinker turns back, the label passes 3), a double-click once.
    next_twice_in_alert 0.8 "$vertical" "$vertical"
    [[ "$(e2e_digest label)" != "$label_three" && "$(e2e_digest label)" != "$label_two" ]] \
        || e2e_fail "two clicks 0.8 s apart during the alert did not step twice"
    next_twice_in_alert 0.1 "$vertical" "$horizontal"

    # Where the second press may lie, by the rule the soak's model holds for this build: at the
    # rule's distance right of the first it pairs, so the blinker turns once; a pixel farther it
    # makes a click of its own, and the blinker turns twice.
    local distance
    distance=$(e2e_double_click_distance)
    e2e_wait_double_click_time
    next_twice_apart "$distance"
    e2e_await_idle
    e2e_board_is "$vertical" || e2e_fail "two presses $distance pixels apart did not make one double-click: the board shows $E2E_BOARD_SEEN"
    e2e_wait_double_click_time
    next_twice_apart $((distance + 1))
    e2e_await_idle
    e2e_board_is "$vertical" || e2e_fail "two presses $((distance + 1)) pixels apart made a double-click: the board shows $E2E_BOARD_SEEN"
    e2e_close
}

# Two quick presses and releases on the next-generation button in one command, the second $1
# pixels right of the first.
next_twice_apart() {
    local wx wy x y
    read -r wx wy _ _ < <(e2e_geometry)
    read -r x y < <(e2e_point next)
    xdotool mousemove --sync $((wx + x)) $((wy + y)) mousedown 1 sleep 0.03 mouseup 1 sleep 0.05 \
        mousemove $((wx + x + $1)) $((wy + y)) sleep 0.02 mousedown 1 sleep 0.03 mouseup 1 sleep 0.03
}

# Presses outside the placement area on a board that shows $2; while the alert is up, clicks the
# next-generation button twice, $1 seconds between the release and the next press, in one command
# so that the pause between them is the one asked for. Waits for the board to show $3.
next_twice_in_alert() {
    local gap=$1 before=$2 after=$3 wx wy w h x y
    read -r wx wy w h < <(e2e_geometry)
    read -r x y < <(e2e_point next)
    e2e_click_cell 2,2
    e2e_expect_board "alert $before"
    xdotool mousemove --sync $((wx + x)) $((wy + y)) mousedown 1 sleep 0.03 mouseup 1 sleep "$gap" \
        mousedown 1 sleep 0.03 mouseup 1
    e2e_await_board_after_alert "$after" "$before"
    e2e_await_idle
    e2e_board_is "$after" || e2e_fail "clicks $gap s apart during the alert: the board shows $E2E_BOARD_SEEN, not $after"
}

# --- a press released outside the window before the program read it -------------------------------
# The program is held (as a busy machine may hold it) over a press on the clear button that is
# released below the window; once it runs again, the release still ends the press, so the next
# click on a cell toggles it. Held so again, and the next press is a middle one on the clear button
# itself: the press made on it was released outside, so the button is not clicked and the cell
# stays.
check_release_outside() {
    e2e_start_with "$1" rules board
    clear_released_below_held
    e2e_click_cell 15,10
    e2e_expect_board "15,10"
    clear_released_below_held
    local x y
    read -r x y < <(e2e_point clear)
    e2e_click_at $((x + 20)) "$y" 2
    e2e_await_idle
    e2e_board_is "15,10" || e2e_fail "a press on the clear button released below the window cleared the board"
    e2e_close
}

# With the program held, a left press on the clear button and its release below the window.
clear_released_below_held() {
    e2e_move_to clear
    kill -STOP "$PROGRAM_PID"
    xdotool mousedown 1
    sleep 0.03
    local x y
    read -r x y < <(e2e_point clear)
    e2e_move_in_window "$x" 640
    xdotool mouseup 1
    sleep 0.03
    kill -CONT "$PROGRAM_PID"
}
