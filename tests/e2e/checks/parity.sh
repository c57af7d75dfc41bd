# Whole-program check that the program under test (in the Windows build, the Windows program under
# Wine) shows the same pixels as the Linux program (sourced by checks.sh): both are walked through
# the same states, at scale 1 and 2, and the window's client area (or the tooltip window) is
# compared exactly in each.
# shellcheck shell=bash
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

# Pictures of a walk: $parity_dir/<side>/<scale>/<state>.png, <side> linux or other (the program
# under test).
PARITY_PY=(/usr/bin/python3 "$E2E_HERE/parity.py")
parity_dir=""
parity_side=""
parity_scale=1
parity_states=()   # the states of the walk, "<scale>/<state>" in order, for the comparison
parity_status=""   # the status line's digest in the last picture of the window
PARITY_WHEN=()     # what the next capture waits for (the conditions of parity.py serve)

# The window's rectangle of the screen, "x y width height".
parity_window_rect() { e2e_geometry; }
parity_popup_rect() { e2e_geometry_of "$E2E_POPUP"; }

# parity.py serving the whole check, a coprocess (PARITY_WATCHER holds its output and input);
# parity_answer reads its next answer into the variable named.
parity_start_watcher() {
    coproc PARITY_WATCHER { exec "${PARITY_PY[@]}" serve 2>"$parity_dir/watch.err"; }
    e2e_track "$PARITY_WATCHER_PID"
}
parity_answer() {
    read -r -t "$((E2E_TIMEOUT + 30))" "$1" <&"${PARITY_WATCHER[0]}" \
        || e2e_fail "parity.py gave no answer: $(cat "$parity_dir/watch.err")"
}

# Captures a state: asks parity.py to watch a rectangle of the screen, makes the input that leads
# to the state once it watches (the alert does not wait for a busy machine), and waits until the
# rectangle shows the state (PARITY_WHEN) and has stayed still, or, for the program under test, shows
# the Linux program's picture of it. A picture of the program under test that differs must stay
# the same for longer: a busy Wine may be slow.
# parity_capture <state> <rect: window or popup> [input...]
parity_capture() {
    local state=$1 rect x y w h
    rect=$("parity_$2_rect")
    shift 2
    read -r x y w h <<<"$rect"
    local out="$parity_dir/$parity_side/$parity_scale/$state.png" against=()
    [ "$parity_side" = linux ] || against=(--expected "$parity_dir/linux/$parity_scale/$state.png" --still 1)
    local words=("$out" "$x" "$y" "$w" "$h" "$parity_scale" --timeout "$E2E_TIMEOUT"
        --board-picture "$E2E_BOARD_PICTURE" "${against[@]}" "${PARITY_WHEN[@]}") command answer
    printf -v command '%s\t' "${words[@]}"
    printf '%s\n' "${command%$'\t'}" >&"${PARITY_WATCHER[1]}"
    parity_answer answer
    [ "$answer" = ready ] || e2e_fail "parity.py did not watch \"$state\": $answer"
    [ $# -eq 0 ] || "$@"
    while parity_answer answer; do
        case $answer in
            done) break ;;
            "status "*) parity_status=${answer#status } ;;
            *) e2e_fail "no state \"$state\" ($parity_side, scale $parity_scale): $answer" ;;
        esac
    done
    [ "$parity_side" != linux ] || parity_states+=("$parity_scale/$state")
    PARITY_WHEN=()
}

# Moves onto a window point in two moves, so that the control there surely sees motion.
parity_move_onto() {
    e2e_move_in_window "$1" "$2"
    e2e_move_in_window $(($1 + 1)) "$2"
}

# Captures the window with the pointer on a control, once the status line has changed from what
# it read in the last capture. parity_hover <state> <x> <y>; parity_hover_on <state> <place>
parity_hover() {
    PARITY_WHEN=(--status-not "$parity_status")
    parity_capture "$1" window parity_move_onto "$2" "$3"
}
parity_hover_on() {
    local x y
    read -r x y < <(e2e_point "$2")
    parity_hover "$1" "$x" "$y"
}

# Rests the pointer on a hot spot until its tooltip shows, one of another size than the tooltip
# shown before, and captures the tooltip window. parity_tooltip <state> <place> <size before>
parity_tooltip_size() {
    local _x _y w h
    read -r _x _y w h < <(parity_popup_rect)
    echo "${w}x$h"
}
parity_new_tooltip() { e2e_find_popup && [ "$(parity_tooltip_size)" != "$1" ]; }
parity_tooltip() {
    local x y
    read -r x y < <(e2e_point "$2")
    e2e_move_in_window $((x - 2)) "$y"
    e2e_move_in_window "$x" "$y"
    e2e_wait_for "the tooltip over $2" "$E2E_TIMEOUT" parity_new_tooltip "$3"
    PARITY_WHEN=(--tooltip)
    parity_capture "$1" popup
}

# Input that leads to states: a few presses, and the pointer brought to rest on the background,
# which blanks the status line.
parity_click_and_rest() {
    e2e_click_on "$1"
    e2e_move_to background
}
parity_click_cells_and_rest() {
    local cell
    for cell in "$@"; do e2e_click_cell "$cell"; done
    e2e_move_to background
}
parity_next_and_rest() {
    e2e_click_next
    e2e_move_to background
}

# The walk's steps, each a few states in turn from where the one before left the window.
# The status line over every control that names itself there.
parity_walk_hints() {
    e2e_learn_status
    parity_status=$E2E_STATUS_BLANK
    parity_hover_on status-rules rules
    parity_hover_on status-show show
    parity_hover_on status-clear clear
    parity_hover_on status-next next
}

# The board, empty, then with a glider placed by clicks and stepped once (parity_stepped).
parity_stepped=""
parity_walk_board() {
    PARITY_WHEN=(--board - --status "$E2E_STATUS_BLANK")
    parity_capture board-shown window parity_click_and_rest show
    local x y
    read -r x y < <(e2e_cell_point 15 10)
    parity_hover status-board "$x" "$y"
    parity_hover_on status-hide show
    local glider="19,4 18,5 18,6 19,6 20,6"
    PARITY_WHEN=(--board "$(e2e_life "$glider" 0)" --status "$E2E_STATUS_BLANK")
    # shellcheck disable=SC2086  # the cells are words
    parity_capture board-glider window parity_click_cells_and_rest $glider
    parity_stepped=$(e2e_life "$glider" 1)
    PARITY_WHEN=(--board "$parity_stepped" --status "$E2E_STATUS_BLANK")
    parity_capture board-stepped window parity_next_and_rest
}

# The rules card over the board, its own line on the status line, and the board again; the alert,
# by a press outside the placement area, during its pause, then the board without it; the board
# hidden again.
parity_walk_card_and_alert() {
    PARITY_WHEN=(--board hidden)
    parity_capture card window e2e_click_on rules
    parity_hover_on status-card card
    PARITY_WHEN=(--board "$parity_stepped")
    parity_capture card-closed window e2e_click_on card

    PARITY_WHEN=(--board "alert $parity_stepped")
    parity_capture alert window e2e_click_cell 2,2
    PARITY_WHEN=(--board "$parity_stepped")
    parity_capture alert-gone window

    PARITY_WHEN=(--board hidden --status "$E2E_STATUS_BLANK")
    parity_capture board-hidden window parity_click_and_rest show
}

# The hot spots' tooltips: the tooltip window's own pixels.
parity_walk_tooltips() {
    parity_tooltip tooltip-close close none
    local close_size
    close_size=$(parity_tooltip_size)
    e2e_park_pointer
    e2e_wait_for "the tooltip to go" "$E2E_TIMEOUT" e2e_popup_gone
    parity_tooltip tooltip-minimise minimise "$close_size"
    e2e_park_pointer
    e2e_wait_for "the tooltip to go" "$E2E_TIMEOUT" e2e_popup_gone
}

# The walk: the same input to either program, a capture at every state. parity_walk <program...>
parity_walk() {
    mkdir -p "$parity_dir/$parity_side/$parity_scale"
    E2E_SCALE=$parity_scale
    e2e_park_pointer
    e2e_start_program env "PELZUNY_SCALE=$parity_scale" "$@"
    e2e_note "$parity_side at scale $parity_scale: window $(e2e_geometry)"
    PARITY_WHEN=(--board hidden)
    parity_capture start window
    parity_walk_hints
    parity_walk_board
    parity_walk_card_and_alert
    parity_walk_tooltips
    e2e_close
}

# checks.sh parity <program...> -- <the Linux program> <board picture>: the program under test
# (the Windows program under Wine) against the Linux program, on a screen the doubled window fits.
check_parity() {
    local linux=${1:?the Linux program}
    E2E_BOARD_PICTURE=${2:?the board picture, assets/rcdata/TloPlansza.jpg}
    E2E_SCREEN_WIDTH=2880 E2E_SCREEN_HEIGHT=1800
    parity_dir="$e2e_dir"
    # The run's artefacts are copied over those of a run before: its pictures go first.
    [ -z "${E2E_ARTIFACTS:-}" ] || rm -rf "$E2E_ARTIFACTS/linux" "$E2E_ARTIFACTS/other" "$E2E_ARTIFACTS/parity"
    e2e_start_x
    parity_start_watcher
    for parity_scale in 1 2; do
        parity_side=linux
        parity_walk "$linux"
        parity_side=other
        parity_walk "${E2E_PROGRAM[@]}"
    done
    # Every differing state is named, and its pictures kept in parity/ beside the run's artefacts:
    # <scale>-<state>-first.png (Linux), -second.png (the program under test) and -diff.png.
    local differences
    differences=$("${PARITY_PY[@]}" compare "$parity_dir/linux" "$parity_dir/other" "$parity_dir/parity" \
        "${parity_states[@]}")
    [ -z "$differences" ] || e2e_fail "the programs' pixels differ (pictures in parity/):"$'\n'"$differences"
    e2e_note "the same pixels in ${#parity_states[@]} states"
}

# checks.sh parity_shots <the Linux program> -- <board picture> <folder> <scale>...: the Linux
# program's side of a parity check made elsewhere (the browser's, tests/web/parity.test.mjs): its
# pictures of the walk at each scale, in <folder>/<scale>/<state>.png, and the walk's states in
# order in <folder>/states, one "<scale>/<state>" a line.
check_parity_shots() {
    E2E_BOARD_PICTURE=${1:?the board picture, assets/rcdata/TloPlansza.jpg}
    local folder=${2:?the folder for the pictures}
    shift 2
    [ $# -gt 0 ] || e2e_fail "no scale given"
    # Room for the window at scale 3.
    E2E_SCREEN_WIDTH=2880 E2E_SCREEN_HEIGHT=1800
    parity_dir="$e2e_dir"
    e2e_start_x
    parity_start_watcher
    parity_side=linux
    for parity_scale in "$@"; do
        parity_walk "${E2E_PROGRAM[@]}"
    done
    mkdir -p "$folder"
    cp -r "$parity_dir/linux/." "$folder/"
    printf '%s\n' "${parity_states[@]}" >"$folder/states"
    e2e_note "the Linux program's pictures of ${#parity_states[@]} states in $folder"
}
