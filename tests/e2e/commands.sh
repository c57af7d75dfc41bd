# The checks of the board commands, the rules card, the alert and the status line (sourced by
# checks.sh). What the window shows is read back from screenshots by board.py: the live cells of
# the board, and digests of the generation label and the status line, which are compared with
# digests taken earlier in the same run.
#
# Places in the window used below (client pixels): the show/hide button (18, 485)-(133, 513), its
# hide face alone at column 18; the clear button (170, 489)-(310, 513); the next-generation button
# (528, 490)-(682, 513); the rules button (587, 31)-(699, 54); the rules card (243, 96)-(603, 456);
# the board panel (71, 98)-(648, 451), in which cell (c, r) covers x 14c+76..14c+88, y 14r+103..14r+115.

BOARD_PY=(/usr/bin/python3 "$(dirname "$0")/board.py")

SHOW_BUTTON="75 499"
HIDE_FACE_ONLY="18 499"
CLEAR_BUTTON="240 501"
# Two points on the next-generation button far apart: quick presses on them are no double-click.
NEXT_BUTTON=("560 502" "650 502")
RULES_BUTTON="643 43"
CARD_POINT="420 300"
BACKGROUND_POINT="30 300"
TITLE_POINT="300 10"
LABEL_POINT="340 437"

# The window point at the centre of cell (column, row).
cell_point() { echo $((14 * $1 + 82)) $((14 * $2 + 109)); }

# Presses and releases a button (1 left, 2 middle, 3 right) at a window point.
click_at() {
    e2e_move_in_window "$1" "$2"
    e2e_click "${3:-1}"
}

# Clicks a cell with the given button; cells are "column,row".
click_cell() {
    local column=${1%,*} row=${1#*,}
    # shellcheck disable=SC2046
    click_at $(cell_point "$column" "$row") "${2:-1}"
}

NEXT_TURN=0
click_next() {
    click_at ${NEXT_BUTTON[NEXT_TURN]}
    NEXT_TURN=$((1 - NEXT_TURN))
}

# --- reading the window back ----------------------------------------------------------------------
SHOT=""
take_shot() {
    SHOT="$e2e_dir/shot.png"
    e2e_window_shot "$SHOT"
}

# What the board panel shows: "hidden", or the live cells ("-" for none), after "alert" while the
# alert is up.
board_now() {
    take_shot
    BOARD_SEEN=$("${BOARD_PY[@]}" read "$SHOT" "$BOARD_PICTURE")
    E2E_LAST_SEEN=$BOARD_SEEN
}
board_is() { board_now && [ "$BOARD_SEEN" = "$1" ]; }
expect_board() { e2e_wait_for "the board to show: $1" "$E2E_TIMEOUT" board_is "$1"; }

digest() { "${BOARD_PY[@]}" crop "$SHOT" "$1"; }

# Waits until a region's digest is not $2 and two screenshots in a row agree; sets DIGEST.
region_changed() {
    take_shot
    local now
    now=$(digest "$1")
    E2E_LAST_SEEN=$now
    if [ "$now" != "$2" ] && [ "$now" = "${DIGEST_BEFORE:-}" ]; then
        DIGEST=$now
        return 0
    fi
    DIGEST_BEFORE=$now
    return 1
}
await_change() {
    DIGEST_BEFORE=""
    e2e_wait_for "the $1 to change from $2" "$E2E_TIMEOUT" region_changed "$1" "$2"
}

region_is() {
    take_shot
    E2E_LAST_SEEN=$(digest "$1")
    [ "$E2E_LAST_SEEN" = "$2" ]
}
expect_region() { e2e_wait_for "the $1 to read $3 ($2)" "$E2E_TIMEOUT" region_is "$1" "$2"; }

# Waits until the program has handled every input given so far: two pointer moves whose hints
# differ, the second of which ends on the background and so blanks the status line. Input is
# handled in order, so once the status line is blank again, everything before has been handled
# and is on screen.
STATUS_BLANK=""
STATUS_RULES=""
settle() {
    e2e_move_in_window $RULES_BUTTON
    expect_region status "$STATUS_RULES" "the rules button's hint"
    e2e_move_in_window $BACKGROUND_POINT
    expect_region status "$STATUS_BLANK" "blank"
}

# Starts the program with the pointer over the background and learns the blank status line.
start_with_blank_status() {
    BOARD_PICTURE=${1:?the board picture, assets/rcdata/TloPlansza.jpg}
    e2e_start_x
    park_pointer
    e2e_start_program "$program"
    e2e_move_in_window $BACKGROUND_POINT
    take_shot
    STATUS_BLANK=$(digest status)
}

# Starts the program, learns the blank status line and the rules button's hint, and shows the
# board; sets LABEL_FIRST, the generation label as it reads at start ("Pokolenie: 1").
start_with_board() {
    start_with_blank_status "$1"
    e2e_move_in_window $RULES_BUTTON
    await_change status "$STATUS_BLANK"
    STATUS_RULES=$DIGEST
    click_at $SHOW_BUTTON
    expect_board -
    LABEL_FIRST=$(digest label)
}

# Ends the program by its close hot spot, as a user would: it must exit cleanly (in the sanitizer
# build that includes the leak check over the whole session).
finish() {
    e2e_click_in_window $CLOSE_SPOT
    expect_exit_zero
}

expect_generations() {
    local colony=$1 steps=$2 step
    for step in $(seq 1 "$steps"); do
        click_next
        colony=$("${BOARD_PY[@]}" life "$colony" 1)
        expect_board "$colony"
    done
    COLONY=$colony
}

# --- placing a colony with every button, stepping it, clearing it ---------------------------------
# A glider runs down to the cut-off bottom-left corner and dies against it; a block and a blinker
# stand beside it. Cells are placed with the left, right and middle buttons.
check_colony() {
    start_with_board "$@"
    local glider="19,4 18,5 18,6 19,6 20,6" block="26,6 27,6 26,7 27,7" blinker="26,14 27,14 28,14"
    local buttons=(1 3 2) i=0 cell
    for cell in $glider $block $blinker; do
        click_cell "$cell" "${buttons[i % 3]}"
        i=$((i + 1))
    done
    local colony
    colony=$("${BOARD_PY[@]}" life "$glider $block $blinker" 0)
    expect_board "$colony"
    [ "$(digest label)" = "$LABEL_FIRST" ] || e2e_fail "placing cells changed the label from \"Pokolenie: 1\""

    expect_generations "$colony" 56
    # The glider has died against the cut corner; the block and the blinker remain.
    [ "$COLONY" = "$("${BOARD_PY[@]}" life "$block $blinker" 0)" ] || e2e_fail "after 56 generations: $COLONY"
    [ "$(digest label)" != "$LABEL_FIRST" ] || e2e_fail "the label did not count the generations"

    click_at $CLEAR_BUTTON
    expect_board -
    [ "$(digest label)" = "$LABEL_FIRST" ] || e2e_fail "after clearing, the label does not read \"Pokolenie: 1\""
    finish
}

# --- showing and hiding the board, the rules card -------------------------------------------------
# The four view states: A nothing open, B board on, C card open, D card open over a board that is
# on. Each is told by the board panel, the card and the face of the show/hide button.
view_now() {
    take_shot
    local board card face
    board=$("${BOARD_PY[@]}" read "$SHOT" "$BOARD_PICTURE")
    card=$("${BOARD_PY[@]}" looks "$SHOT" "$FORM/Imtekst.jpg" 243 96)
    face=$("${BOARD_PY[@]}" looks "$SHOT" "$FORM/ImUjawnij.jpg" 19 485)
    case "$board $card $face" in
        "hidden no yes") VIEW_SEEN=A ;;
        "hidden yes yes") VIEW_SEEN=C ;;
        "hidden yes no") VIEW_SEEN=D ;;
        "hidden "*) VIEW_SEEN="?" ;;
        *" no no") VIEW_SEEN="B with $board" ;;
        *) VIEW_SEEN="?" ;;
    esac
    E2E_LAST_SEEN="$VIEW_SEEN (board $board, card $card, show face $face)"
}
view_is() { view_now && [ "$VIEW_SEEN" = "$1" ]; }
expect_view() { e2e_wait_for "the view state $1" "$E2E_TIMEOUT" view_is "$1"; }

check_view() {
    FORM=${2:?the folder of the window pictures, assets/form}
    start_with_board "$1"
    expect_view "B with -"
    # From each state, each command that can be given there; a double-click's second press is no
    # click, so commands in a row go to points apart or after the double-click time.
    local steps=(
        "$RULES_BUTTON D" "$CARD_POINT B" "$BACKGROUND_POINT D" "$BACKGROUND_POINT B"
        "$SHOW_BUTTON A" "$RULES_BUTTON C" "$CARD_POINT A" "$BACKGROUND_POINT C"
        "$SHOW_BUTTON B" "$RULES_BUTTON D" "$SHOW_BUTTON A" "$RULES_BUTTON C"
        "$HIDE_FACE_ONLY A" "$HIDE_FACE_ONLY A" "$SHOW_BUTTON B")
    local step x y state
    for step in "${steps[@]}"; do
        read -r x y state <<<"$step"
        sleep 0.6
        click_at "$x" "$y"
        settle
        [ "$state" = B ] && state="B with -"
        view_is "$state" || e2e_fail "a click at $x,$y: expected $state, the window shows $E2E_LAST_SEEN"
    done

    # The commands work unseen while the board is hidden; showing it shows the result.
    local blinker="14,10 15,10 16,10" cell
    for cell in $blinker; do click_cell "$cell"; done
    expect_board "$blinker"
    sleep 0.6
    click_at $SHOW_BUTTON
    expect_view A
    click_next
    click_next
    click_next
    settle
    sleep 0.6
    click_at $SHOW_BUTTON
    expect_board "$("${BOARD_PY[@]}" life "$blinker" 3)"
    sleep 0.6
    click_at $SHOW_BUTTON
    expect_view A
    click_at $CLEAR_BUTTON
    settle
    sleep 0.6
    click_at $SHOW_BUTTON
    expect_board -
    [ "$(digest label)" = "$LABEL_FIRST" ] || e2e_fail "clearing the hidden board did not reset the label"
    finish
}

# --- the alert --------------------------------------------------------------------------------------
# Clicks window points ("x y [button]") in one command, quickly enough to land inside the alert's
# pause.
click_all() {
    local wx wy w h point x y button args=()
    read -r wx wy w h < <(e2e_geometry)
    for point in "$@"; do
        read -r x y button <<<"$point"
        args+=(mousemove --sync $((wx + x)) $((wy + y)) mousedown "${button:-1}" sleep 0.03 mouseup "${button:-1}" sleep 0.03)
    done
    xdotool "${args[@]}"
}

# Waits for the board to show $1 without the alert. A screenshot with the alert over cells other
# than $2 would mean that input made during the pause was handled inside it: that ends the wait
# with ALERT_FAULT set.
ALERT_FAULT=""
board_after_alert() {
    board_now
    case "$BOARD_SEEN" in
        "alert $2") return 1 ;;
        alert*) ALERT_FAULT=$BOARD_SEEN; return 0 ;;
    esac
    [ "$BOARD_SEEN" = "$1" ]
}

# Presses cell (2, 2), outside the placement area, on a board that shows $1; while the alert is
# up, clicks the window points given after it. Waits for the alert to go and the board to show $2;
# prints how long the alert stayed.
alert_with_input() {
    local before=$1 after=$2
    shift 2
    local pressed=$EPOCHREALTIME
    click_cell 2,2
    expect_board "alert $before"
    click_all "$@"
    board_now
    # The pause is 2 s from the press, and the clock started before it: an alert seen gone sooner
    # went too early. On a very busy machine the clicks may come after the pause; then they were
    # not queued, which is worth a note but no failure.
    if [ "$BOARD_SEEN" != "alert $before" ]; then
        alert_went_after "$pressed"
        e2e_note "the alert had gone ${ALERT_TIME}s after the press, before the clicks were made: they were not queued"
    fi
    ALERT_FAULT=""
    e2e_wait_for "the alert to go and the board to show $after" "$E2E_TIMEOUT" board_after_alert "$after" "$before"
    [ -z "$ALERT_FAULT" ] || e2e_fail "input made during the alert was handled before it went: $ALERT_FAULT"
    alert_went_after "$pressed"
    e2e_note "the alert was seen gone ${ALERT_TIME}s after the press"
}

# Sets ALERT_TIME to the seconds since $1 (an EPOCHREALTIME); fails if that is under the pause.
alert_went_after() {
    ALERT_TIME=$(awk -v a="${1/./}" -v b="${EPOCHREALTIME/./}" 'BEGIN {printf "%.2f", (b - a) / 1e6}')
    awk -v s="$ALERT_TIME" 'BEGIN {exit !(s >= 2.0)}' || e2e_fail "the alert went ${ALERT_TIME}s after the press"
}

BELLS_FILE=""
bells_are() { [ "$(grep -c '^bell$' "$BELLS_FILE")" = "$1" ]; }

check_alert() {
    local bell_count=${2:?the bell_count helper}
    start_with_board "$1"
    BELLS_FILE="$e2e_dir/bells.out"
    "$bell_count" 600 >"$BELLS_FILE" 2>&1 &
    e2e_track $!
    e2e_wait_for "the bell watcher" "$E2E_TIMEOUT" grep -q ready "$BELLS_FILE"

    # During the pause three cells and the next-generation button are clicked. They are handled
    # after the alert has gone, in order: the blinker is placed, then stepped.
    local blinker="14,10 15,10 16,10" points=() cell
    for cell in $blinker; do points+=("$(cell_point ${cell/,/ })"); done
    local stepped
    stepped=$("${BOARD_PY[@]}" life "$blinker" 1)
    alert_with_input - "$stepped" "${points[@]}" "${NEXT_BUTTON[0]}"
    settle
    bells_are 1 || e2e_fail "$(grep -c '^bell$' "$BELLS_FILE") bells for one alert"
    [ "$(digest label)" != "$LABEL_FIRST" ] || e2e_fail "the queued next-generation click did not count"

    # A press outside during the pause alerts again once the first alert is over: two bells more,
    # and the colony stays as it was. Cell (2, 6) lies clear of the alert's text.
    alert_with_input "$stepped" "$stepped" "$(cell_point 2 6)"
    e2e_wait_for "three bells in all" "$E2E_TIMEOUT" bells_are 3
    settle
    bells_are 3 || e2e_fail "$(grep -c '^bell$' "$BELLS_FILE") bells for three alerts"
    finish
}

# --- double-clicks ------------------------------------------------------------------------------------
double_click_at() {
    e2e_move_in_window "$1" "$2"
    e2e_clicks 2
}

check_double_click() {
    start_with_board "$@"
    local horizontal="14,10 15,10 16,10" vertical="15,9 15,10 15,11" cell
    for cell in $horizontal; do click_cell "$cell"; done
    expect_board "$horizontal"
    # The label's look at 2 and 3, from single clicks on points apart.
    click_next
    expect_board "$vertical"
    local label_two label_three
    label_two=$(digest label)
    click_next
    expect_board "$horizontal"
    label_three=$(digest label)
    [ "$label_two" != "$label_three" ] && [ "$label_two" != "$LABEL_FIRST" ] || e2e_fail "the label does not count"

    # On a cell: two toggles, so the cell ends dead and the count restarts at 1.
    # shellcheck disable=SC2046
    double_click_at $(cell_point 22 12)
    settle
    board_is "$horizontal" || e2e_fail "after a double-click on a dead cell the board shows $BOARD_SEEN"
    [ "$(digest label)" = "$LABEL_FIRST" ] || e2e_fail "after a double-click on a cell the label is not \"Pokolenie: 1\""

    # On the next-generation button: one generation, so the blinker turns once and the label reads 2.
    double_click_at ${NEXT_BUTTON[0]}
    settle
    board_is "$vertical" || e2e_fail "after a double-click on the next-generation button the board shows $BOARD_SEEN"
    [ "$(digest label)" = "$label_two" ] || e2e_fail "a double-click on the next-generation button ran it other than once"

    # Made during the alert's pause and read after it, presses keep their own times: two clicks
    # 0.8 s apart step twice (the blinker turns back, the label passes 3), a double-click once.
    next_twice_in_alert 0.8 "$vertical" "$vertical"
    [ "$(digest label)" != "$label_three" ] && [ "$(digest label)" != "$label_two" ] \
        || e2e_fail "two clicks 0.8 s apart during the alert did not step twice"
    next_twice_in_alert 0.1 "$vertical" "$horizontal"
    finish
}

# Presses outside the placement area on a board that shows $2; while the alert is up, clicks the
# next-generation button twice, $1 seconds between the release and the next press, in one command
# so that the pause between them is the one asked for. Waits for the board to show $3.
next_twice_in_alert() {
    local gap=$1 before=$2 after=$3 wx wy w h x y
    read -r wx wy w h < <(e2e_geometry)
    read -r x y <<<"${NEXT_BUTTON[0]}"
    click_cell 2,2
    expect_board "alert $before"
    xdotool mousemove --sync $((wx + x)) $((wy + y)) mousedown 1 sleep 0.03 mouseup 1 sleep "$gap" \
        mousedown 1 sleep 0.03 mouseup 1
    ALERT_FAULT=""
    e2e_wait_for "the alert to go and the board to show $after" "$E2E_TIMEOUT" board_after_alert "$after" "$before"
    [ -z "$ALERT_FAULT" ] || e2e_fail "input made during the alert was handled before it went: $ALERT_FAULT"
    settle
    board_is "$after" || e2e_fail "clicks $gap s apart during the alert: the board shows $BOARD_SEEN, not $after"
}

# --- the click that activates the window ------------------------------------------------------------
# Another program has the focus before each case; one click on the window must then do what it
# does on an active window, and the window becomes the active one.
OTHER=""
other_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$OTHER" ]; }
focus_elsewhere() {
    xdotool windowactivate --sync "$OTHER" >/dev/null 2>&1 || true
    e2e_wait_for "the other program to have the focus" "$E2E_TIMEOUT" other_is_active
    sleep 0.05
}
window_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$WINDOW" ]; }
label_changed() { take_shot; [ "$(digest label)" != "$LABEL_FIRST" ]; }

check_activating_click() {
    start_with_board "$1"
    xmessage -geometry +0+0 "another program" >/dev/null 2>&1 &
    e2e_track $!
    e2e_wait_for "the other program's window" "$E2E_TIMEOUT" eval 'OTHER=$(xdotool search --onlyvisible --class xmessage | head -n 1); [ -n "$OTHER" ]'

    focus_elsewhere
    click_cell 15,10
    expect_board "15,10"
    e2e_wait_for "the window to be the active one" "$E2E_TIMEOUT" window_is_active

    focus_elsewhere
    click_next
    e2e_wait_for "the generation label to count" "$E2E_TIMEOUT" label_changed

    focus_elsewhere
    sleep 0.6
    click_at $CLEAR_BUTTON
    expect_board -
    [ "$(digest label)" = "$LABEL_FIRST" ] || e2e_fail "the clear did not reset the label"

    focus_elsewhere
    click_at $RULES_BUTTON
    expect_board hidden
    sleep 0.6
    click_at $CARD_POINT
    expect_board -

    focus_elsewhere
    local before
    e2e_move_in_window $STRIP_POINT
    before=$(e2e_geometry)
    xdotool mousedown 1
    sleep 0.05
    xdotool mousemove_relative --sync 30 20
    e2e_wait_for "the window to follow the pointer" "$E2E_TIMEOUT" window_moved_from "$before"
    xdotool mouseup 1
    sleep 0.05

    focus_elsewhere
    e2e_click_in_window $CLOSE_SPOT
    expect_exit_zero
}

# --- a press released outside the window before the program read it -------------------------------
# The program is held (as a busy machine may hold it) over a press on the clear button that is
# released below the window; once it runs again, the release still ends the press, so the next
# click on a cell toggles it.
check_release_outside() {
    start_with_board "$1"
    e2e_move_in_window $CLEAR_BUTTON
    kill -STOP "$PROGRAM_PID"
    xdotool mousedown 1
    sleep 0.03
    e2e_move_in_window 240 640
    xdotool mouseup 1
    sleep 0.03
    kill -CONT "$PROGRAM_PID"
    click_cell 15,10
    expect_board "15,10"
    finish
}

# --- the error box ------------------------------------------------------------------------------------
# Run on the program with its creature sprite missing: a press on a cell fails in its handler and
# the default error box comes up. While it is up the window takes no input, still repaints, and a
# close waits for the box; a termination signal ends the program cleanly even then.
ERROR_BOX=""
find_error_box() {
    ERROR_BOX=""
    local id
    for id in $(e2e_other_windows); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG && ERROR_BOX=$id
    done
    [ -n "$ERROR_BOX" ]
}
error_box_gone() { ! find_error_box; }

# Presses on a free cell, which fails; waits for the box.
raise_error_box() {
    # shellcheck disable=SC2046
    click_cell 15,10
    e2e_wait_for "the error box" "$E2E_TIMEOUT" find_error_box
}

# Clicks the box's OK button: centred, 23 pixels high, 11 above the box's bottom edge.
click_error_box_ok() {
    local x y w h
    read -r x y w h < <(e2e_geometry "$ERROR_BOX")
    xdotool mousemove --sync $((x + w / 2)) $((y + h - 11 - 12))
    sleep 0.05
    e2e_click 1
}

check_error_box() {
    NET_CLOSE_WINDOW=${2:?the net_close_window helper}
    start_with_board "$1"
    # The picture to compare with is taken once the board's hint shows: the program has read the
    # move onto the cell.
    take_shot
    local hint_before geometry_before
    hint_before=$(digest status)
    # shellcheck disable=SC2046
    e2e_move_in_window $(cell_point 15 10)
    await_change status "$hint_before"
    cp "$SHOT" "$e2e_dir/before-box.png"
    geometry_before=$(e2e_geometry)
    raise_error_box
    e2e_note "error box: $(e2e_geometry "$ERROR_BOX")"

    # Input on the window meanwhile is dropped: two steps, a toggle elsewhere, a press outside the
    # placement area, a drag by the title strip, a hover over a button.
    click_at ${NEXT_BUTTON[0]}
    sleep 0.6
    click_at ${NEXT_BUTTON[1]}
    # shellcheck disable=SC2046
    click_cell 20,12
    # shellcheck disable=SC2046
    click_at $(cell_point 2 6)
    e2e_move_in_window $TITLE_POINT
    xdotool mousedown 1
    sleep 0.05
    e2e_move_in_window 350 60
    xdotool mouseup 1
    sleep 0.05
    e2e_move_in_window $CLEAR_BUTTON

    # The box moved off the window: the window is whole and as it was.
    xdotool windowmove "$ERROR_BOX" 0 0
    e2e_wait_for "the window to look as before the box" "$E2E_TIMEOUT" window_matches "$e2e_dir/before-box.png"
    [ "$(e2e_geometry)" = "$geometry_before" ] || e2e_fail "the window moved under the box: $(e2e_geometry)"

    click_error_box_ok
    e2e_wait_for "the error box to go" "$E2E_TIMEOUT" error_box_gone
    settle
    board_is - || e2e_fail "input made during the box reached the board: $BOARD_SEEN"
    [ "$(digest label)" = "$LABEL_FIRST" ] || e2e_fail "clicks made during the box stepped the colony"
    [ "$(e2e_geometry)" = "$geometry_before" ] || e2e_fail "the window moved after the box: $(e2e_geometry)"

    # The window manager's close during the box is honoured once the box has gone.
    raise_error_box
    "$NET_CLOSE_WINDOW" "$WINDOW"
    sleep 0.5
    kill -0 "$PROGRAM_PID" || e2e_fail "the program ended with its error box up"
    find_error_box || e2e_fail "the close took the error box away"
    click_error_box_ok
    expect_exit_zero

    # A termination signal during the box ends the program cleanly, box and all.
    e2e_start_program "$program"
    click_at $SHOW_BUTTON
    expect_board -
    raise_error_box
    kill -TERM "$PROGRAM_PID"
    expect_exit_zero
    [ -z "$(xdotool search --onlyvisible --name '^Pelzuny$' 2>/dev/null)" ] || e2e_fail "a window outlived the program"
}

# --- the environment the program may meet ------------------------------------------------------------
# No display, a display with no server, termination signals (also during the alert), no window
# manager, an unset or read-only home, other locales, and the X server going away.

# Runs the program with the given environment changes (env's arguments, after a description and
# how the line names the display) and expects it to end at once with status 1 and that line.
expect_no_display() {
    local what=$1 naming=$2
    shift 2
    local started=$EPOCHREALTIME status=0
    timeout 60 env "$@" "$program" >"$e2e_dir/alone.out" 2>"$e2e_dir/alone.err" || status=$?
    local took
    took=$(awk -v a="${started/./}" -v b="${EPOCHREALTIME/./}" 'BEGIN {printf "%.2f", (b - a) / 1e6}')
    [ "$status" = 1 ] || e2e_fail "$what: exit status $status, stderr: $(head -c 300 "$e2e_dir/alone.err")"
    grep -qF "Pelzuny: Cannot open the display$naming" "$e2e_dir/alone.err" \
        || e2e_fail "$what: no line naming the display: $(head -c 300 "$e2e_dir/alone.err")"
    e2e_note "$what: exit 1 after ${took}s: $(head -n 1 "$e2e_dir/alone.err")"
}

# Starts the program with the given environment changes, sees its first frame and a hint drawn,
# and ends it by the close hot spot.
expect_runs_with() {
    local what=$1
    shift
    e2e_start_program env "$@" "$program"
    e2e_move_in_window $BACKGROUND_POINT
    take_shot
    local blank
    blank=$(digest status)
    e2e_move_in_window $RULES_BUTTON
    await_change status "$blank"
    e2e_click_in_window $CLOSE_SPOT
    expect_exit_zero
    e2e_note "$what: ran and ended with status 0"
}

# Starts the program, sends a signal and expects the close step's clean end. (A shell starts its
# background jobs with SIGINT ignored, as for nohup, and the program keeps what it was given; a
# terminal's Ctrl+C meets the default, which the program is started with here.)
expect_signal_ends() {
    e2e_start_program /usr/bin/python3 -c \
        'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
        "$program"
    kill "-$1" "$PROGRAM_PID"
    expect_exit_zero
    e2e_note "SIG$1: status 0"
}

x_server_gone() { ! kill -0 "$e2e_xvfb_pid" 2>/dev/null; }

check_environment() {
    BOARD_PICTURE=${1:?the board picture, assets/rcdata/TloPlansza.jpg}
    expect_no_display "without DISPLAY" ": DISPLAY is not set" -u DISPLAY
    local free=98
    while [ -e "/tmp/.X$free-lock" ] || [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done
    expect_no_display "DISPLAY=:$free with no server" " \":$free\"" DISPLAY=":$free"

    e2e_start_x
    park_pointer
    expect_signal_ends TERM
    expect_signal_ends INT
    # During the alert's pause: the close step runs once the alert is over.
    start_program_with_board
    click_cell 2,2
    expect_board "alert -"
    kill -TERM "$PROGRAM_PID"
    expect_exit_zero
    e2e_note "SIGTERM during the alert: status 0"

    expect_runs_with "HOME unset" -u HOME
    mkdir -p "$e2e_dir/home"
    chmod 555 "$e2e_dir/home"
    expect_runs_with "HOME read-only" HOME="$e2e_dir/home"
    local locale
    for locale in C C.UTF-8 pl_PL.UTF-8 tr_TR.UTF-8 ja_JP.eucJP; do
        expect_runs_with "LANG=$locale" LANG="$locale" LC_ALL="$locale"
    done
    mkdir -p "$e2e_dir/fonts"
    printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
        "$e2e_dir/fonts" "$e2e_dir/fonts" >"$e2e_dir/fonts/fonts.conf"
    expect_runs_with "no fonts on the system" FONTCONFIG_FILE="$e2e_dir/fonts/fonts.conf" XDG_DATA_HOME="$e2e_dir/fonts"

    kill "$e2e_wm_pid"
    wait "$e2e_wm_pid" 2>/dev/null || true
    e2e_wm_pid=""
    expect_runs_with "no window manager"

    # The X server goes away under the running program: it ends with status 1 and says why.
    e2e_start_program "$program"
    kill "$e2e_xvfb_pid"
    e2e_wait_for "the X server to end" "$E2E_TIMEOUT" x_server_gone
    e2e_wait_exit
    [ "$EXIT_STATUS" = 1 ] || e2e_fail "the X server gone: exit status $EXIT_STATUS"
    [ -s "$e2e_dir/program.err" ] || e2e_fail "the X server gone: nothing said"
    e2e_note "X server gone: status 1: $(grep -v '^first-frame' "$e2e_dir/program.err" | head -n 1)"
}

# Starts the program and shows the board (the pointer parked off the window).
start_program_with_board() {
    e2e_start_program "$program"
    click_at $SHOW_BUTTON
    expect_board -
}

# --- the window at twice its size on a high-density screen ------------------------------------------
# checks.sh scaled <program> <board picture> dpi|gdk: a 2880 x 1800 screen whose desktop asks for
# double size by Xft.dpi 192 (dpi) or GDK_SCALE=2 (gdk). The window is 1438 x 1078 and shows every
# pixel of the ordinary window as a 2 x 2 block; clicks, the strip drag, the tooltip and the close
# hot spot work in the window's own pixels.
blocks_are_whole() {
    # Halved and doubled again by sampling, a picture of whole 2 x 2 blocks comes back the same.
    convert "$1" -sample 50% -sample 200% "$e2e_dir/blocks.png"
    [ "$(e2e_differing_pixels "$1" "$e2e_dir/blocks.png")" = 0 ]
}

check_scaled() {
    BOARD_PICTURE=${1:?the board picture, assets/rcdata/TloPlansza.jpg}
    local how=${2:?dpi or gdk}
    E2E_SCREEN_WIDTH=2880 E2E_SCREEN_HEIGHT=1800
    e2e_start_x
    park_pointer
    # The ordinary window's first picture, for comparison.
    e2e_start_program env PELZUNY_SCALE=1 "$program"
    sleep 0.5
    e2e_window_shot "$e2e_dir/single.png"
    e2e_click_in_window $CLOSE_SPOT
    expect_exit_zero

    local setting=()
    case $how in
        dpi) echo 'Xft.dpi: 192' | xrdb -merge ;;
        gdk) setting=(GDK_SCALE=2) ;;
    esac
    e2e_start_program env "${setting[@]}" "$program"
    local x y w h
    read -r x y w h < <(e2e_geometry)
    e2e_note "window ${w}x$h at $x,$y"
    [ "$w $h" = "1438 1078" ] || e2e_fail "the window is ${w}x$h, not 1438x1078"
    [ "$x $y" = "$(((2880 - 1438) / 2)) $(((1800 - 1078) / 2))" ] || e2e_fail "the window is not centred: $x,$y"
    sleep 0.5
    e2e_screenshot "$e2e_dir/double.png" "$w" "$h" "$x" "$y"
    blocks_are_whole "$e2e_dir/double.png" || e2e_fail "the window's pixels are not whole 2 x 2 blocks"
    convert "$e2e_dir/double.png" -sample 50% "$e2e_dir/halved.png"
    local differing
    differing=$(e2e_differing_pixels "$e2e_dir/single.png" "$e2e_dir/halved.png")
    [ "$differing" = 0 ] || e2e_fail "halved, the first picture differs from the ordinary one in $differing pixels"

    # A glider placed by clicks, stepped on screen.
    E2E_SCALE=2
    e2e_move_in_window $BACKGROUND_POINT
    take_shot
    STATUS_BLANK=$(digest status)
    e2e_move_in_window $RULES_BUTTON
    await_change status "$STATUS_BLANK"
    STATUS_RULES=$DIGEST
    click_at $SHOW_BUTTON
    expect_board -
    local glider="19,4 18,5 18,6 19,6 20,6" cell
    for cell in $glider; do click_cell "$cell"; done
    expect_board "$("${BOARD_PY[@]}" life "$glider" 0)"
    expect_generations "$("${BOARD_PY[@]}" life "$glider" 0)" 4

    # The close hot spot's tooltip, drawn at twice its size too.
    e2e_move_in_window 679 13
    e2e_move_in_window 681 13
    e2e_wait_for "the tooltip window" "$E2E_TIMEOUT" find_popup
    local tx ty tw th
    read -r tx ty tw th < <(e2e_geometry "$POPUP")
    e2e_note "tooltip ${tw}x$th at $tx,$ty"
    [ $((tw % 2)) = 0 ] && [ $((th % 2)) = 0 ] && [ "$th" -ge 24 ] || e2e_fail "the tooltip is ${tw}x$th"
    e2e_screenshot "$e2e_dir/tooltip.png" "$tw" "$th" "$tx" "$ty"
    blocks_are_whole "$e2e_dir/tooltip.png" || e2e_fail "the tooltip's pixels are not whole 2 x 2 blocks"
    park_pointer
    e2e_wait_for "the tooltip to go" "$E2E_TIMEOUT" popup_gone

    # The strip drag keeps the window under the pointer, in screen pixels.
    e2e_move_in_window $STRIP_POINT
    local before
    before=$(e2e_geometry)
    xdotool mousedown 1
    sleep 0.05
    xdotool mousemove_relative --sync 1 0
    e2e_wait_for "the window to follow the pointer" "$E2E_TIMEOUT" window_moved_from "$before"
    OFFSET_BEFORE=""
    e2e_wait_for "the window to keep one offset to the pointer" 15 steady_offset
    local dx dy
    read -r dx dy <<<"$OFFSET"
    xdotool mousemove --sync 1500 700
    e2e_wait_for "the window to keep offset $dx,$dy at 1500,700" 15 offset_is "$dx" "$dy"
    xdotool mouseup 1
    sleep 0.05

    e2e_click_in_window $CLOSE_SPOT
    expect_exit_zero
}

# At Xft.dpi 192 on a 1280 x 1024 screen the doubled window would not fit: it stays 719 x 539.
check_scaled_fit() {
    e2e_start_x
    echo 'Xft.dpi: 192' | xrdb -merge
    e2e_start_program "$program"
    local x y w h
    read -r x y w h < <(e2e_geometry)
    [ "$w $h" = "719 539" ] || e2e_fail "on a 1280 x 1024 screen the window is ${w}x$h"
    e2e_click_in_window $CLOSE_SPOT
    expect_exit_zero
}

# --- the status line --------------------------------------------------------------------------------
# Hovers every control with a hint, in an order in which each hint differs from the one before, and
# keeps each status line (scaled up, to be looked at) as status-<control>.png.
STATUS_SEEN=()
hover() {
    local name=$1 x=$2 y=$3 before
    take_shot
    before=$(digest status)
    e2e_move_in_window "$x" "$y"
    e2e_move_in_window $((x + 1)) "$y"
    await_change status "$before"
    convert "$SHOT" -crop 545x17+8+520 +repage -scale 300% "$e2e_dir/status-$name.png"
    local seen
    for seen in "$STATUS_BLANK" "${STATUS_SEEN[@]}"; do
        [ "$DIGEST" != "$seen" ] || e2e_fail "the hint over $name is blank or the same as another"
    done
    STATUS_SEEN+=("$DIGEST")
}

# Moves onto a place without a hint of its own: the status line keeps what it shows.
status_stays() {
    local name=$1 x=$2 y=$3 before
    take_shot
    before=$(digest status)
    e2e_move_in_window "$x" "$y"
    e2e_move_in_window $((x + 1)) "$y"
    sleep 0.5
    take_shot
    [ "$(digest status)" = "$before" ] || e2e_fail "moving onto $name changed the status line"
}

check_hints() {
    start_with_blank_status "$1"

    hover rules_button $RULES_BUTTON
    hover show_face $SHOW_BUTTON
    hover clear_button $CLEAR_BUTTON
    hover next_button ${NEXT_BUTTON[0]}
    click_at $SHOW_BUTTON
    expect_board -
    # shellcheck disable=SC2046
    hover board $(cell_point 15 10)
    hover hide_face $SHOW_BUTTON
    click_at $RULES_BUTTON
    hover card $CARD_POINT

    status_stays "the title strip" $TITLE_POINT
    status_stays "the status line" 200 528
    xdotool mousemove --sync 5 5
    sleep 0.3
    take_shot
    [ "$(digest status)" = "${STATUS_SEEN[-1]}" ] || e2e_fail "leaving the window changed the status line"
    click_at $CARD_POINT
    expect_board -
    status_stays "the generation label" $LABEL_POINT

    e2e_move_in_window $BACKGROUND_POINT
    expect_region status "$STATUS_BLANK" "blank"
    finish
}

# --- the README's picture -----------------------------------------------------------------------------
# Not a ctest check: takes the README's screenshot of the running window, a small colony some
# generations on and the board's hint in the status line.
#   checks.sh readme_picture <program> <board picture> docs/screenshot.png
check_readme_picture() {
    local output=${2:?where to save the picture}
    start_with_board "$1"
    local colony="9,5 10,6 8,7 9,7 10,7  17,9 18,9 19,9 16,10 17,10 18,10  25,11 26,11 24,12 25,12 25,13"
    colony+="  11,15 12,15 13,15"
    local cell
    for cell in $colony; do click_cell "$cell"; done
    expect_board "$("${BOARD_PY[@]}" life "$colony" 0)"
    expect_generations "$("${BOARD_PY[@]}" life "$colony" 0)" 9
    take_shot
    local before
    before=$(digest status)
    # shellcheck disable=SC2046
    e2e_move_in_window $(cell_point 30 17)
    await_change status "$before"
    cp "$SHOT" "$output"
    finish
}
