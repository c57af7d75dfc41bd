# Whole-program check of the status line (sourced by checks.sh): every control with a hint shows its
# own there, places without one leave it as it is, the background blanks it.
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

# Reads the status line into status_before, then moves onto (x, y) in two moves, so that the control
# there surely sees motion. move_onto <x> <y>
status_before=""
move_onto() {
    e2e_take_shot
    status_before=$(e2e_digest status)
    e2e_move_in_window "$1" "$2"
    e2e_move_in_window $(($1 + 1)) "$2"
}

# Hovers a control with a hint, coming from one whose hint differs, and keeps the status line
# (scaled up, to be looked at) as status-<name>.png. hover <name> <x> <y>
status_seen=()
hover() {
    local name=$1
    move_onto "$2" "$3"
    e2e_await_change status "$status_before"
    local left top width height
    read -r left top width height < <(e2e_rect status)
    convert "$E2E_SHOT" -crop "${width}x$height+$left+$top" +repage -scale 300% "$e2e_dir/status-$name.png"
    local seen
    for seen in "$E2E_STATUS_BLANK" "${status_seen[@]}"; do
        [ "$E2E_DIGEST" != "$seen" ] || e2e_fail "the hint over $name is blank or the same as another"
    done
    status_seen+=("$E2E_DIGEST")
}
hover_on() {
    local x y
    read -r x y < <(e2e_point "$2")
    hover "$1" "$x" "$y"
}

# Moves onto a place without a hint of its own: the status line keeps what it shows.
# status_stays <name> <x> <y>
status_stays() {
    move_onto "$2" "$3"
    sleep 0.5
    e2e_take_shot
    [ "$(e2e_digest status)" = "$status_before" ] || e2e_fail "moving onto $1 changed the status line"
}

# checks.sh hints <program> <board picture>
check_hints() {
    e2e_start_with "$1"

    hover_on rules_button rules
    hover_on show_face show
    hover_on clear_button clear
    hover_on next_button next
    e2e_click_on show
    e2e_expect_board -
    local x y
    read -r x y < <(e2e_cell_point 15 10)
    hover board "$x" "$y"
    hover_on hide_face show
    e2e_click_on rules
    hover_on card card

    read -r x y < <(e2e_point strip)
    status_stays "the title strip" "$x" "$y"
    status_stays "the status line" 200 528
    xdotool mousemove --sync 5 5
    sleep 0.3
    e2e_take_shot
    [ "$(e2e_digest status)" = "${status_seen[-1]}" ] || e2e_fail "leaving the window changed the status line"
    e2e_click_on card
    e2e_expect_board -
    read -r x y < <(e2e_point label)
    status_stays "the generation label" "$x" "$y"

    e2e_move_to background
    e2e_expect_region status "$E2E_STATUS_BLANK" "blank"
    e2e_close
}
