"""The whole-program scenarios, written once for every build: each is a function of a driver
(driver.py) registered under its name, which every build that runs it registers as e2e.<name>
(checks.table's rows whose check is "scenario")."""
import os
import time

from driver import ALERT_PAUSE, Failure, life
from places import POINTS, RECTS, box, cell_centre

SCENARIOS = {}


def scenario(function):
    SCENARIOS[function.__name__] = function
    return function


def note(text):
    print(f"-- {text}", flush=True)


# --- the alert's pause ---------------------------------------------------------------------------
def alert_with(d, before, after, steps):
    """Presses cell (2, 2), outside the placement area, on a board that shows before; while the
    alert is up, sends the input given. Waits for the alert to go and the board to show after; a
    picture with the alert over other cells than before means input made during the pause was
    handled inside it, which fails. Returns how long after the press the alert was seen gone."""
    pressed = time.monotonic()
    d.click_cell(2, 2)
    d.expect_board(f"alert {before}")
    d.send(steps)
    if d.board_now() != f"alert {before}":
        note(f"the alert had gone {time.monotonic() - pressed:.2f} s after the press, before the input was made")
    fault = []

    def gone():
        seen = d.board_now()
        if seen.startswith("alert") and seen != f"alert {before}":
            fault.append(seen)
        return seen == after or bool(fault), seen
    d.wait_for(f"the alert to go and the board to show {after}", gone)
    if fault:
        raise Failure(f"input made during the alert was handled before it went: {fault[0]}")
    seconds = time.monotonic() - pressed
    if seconds < ALERT_PAUSE:
        raise Failure(f"the alert went {seconds:.2f} s after the press")
    note(f"the alert was seen gone {seconds:.2f} s after the press")
    return seconds


def strip_drag(d, dx, dy, release):
    """The input of a drag by the title strip, by (dx, dy) in ten steps; released with release.
    Returns the steps and the screen point where the pointer ends."""
    sx, sy = d.screen(*POINTS["strip"])
    steps = [("move", sx, sy), ("sleep", 0.02), ("press", 1), ("sleep", 0.05)]
    for i in range(1, 11):
        steps += [("move", sx + dx * i // 10, sy + dy * i // 10), ("sleep", 0.02)]
    if release:
        steps += [("release", 1), ("sleep", 0.05)]
    return steps, (sx + dx, sy + dy)


# --- dragging the window by its title strip -----------------------------------------------------
@scenario
def drag(d):
    """A drag by the title strip made and released during the alert's pause moves nothing (the
    program reads the pointer when it handles the press, when the pointer no longer moves); one
    begun in the pause and continued after it moves by what was made after it; and after a stall
    (the program held while the pointer moves on) the window goes to where the pointer is then,
    at the drag's offset, and stays there at the release."""
    d.start_with()
    before = d.place()
    # Made and released in the pause; a click on cell (14, 10) last in the pause shows when the
    # program has handled the drag.
    steps, _ = strip_drag(d, 100, 80, release=True)
    cell = d.screen(*cell_centre(14, 10))
    alert_with(d, "-", "14,10", steps + [("move", *cell), ("sleep", 0.02), ("press", 1), ("sleep", 0.03),
                                        ("release", 1)])
    if d.place() != before:
        raise Failure(f"a drag made during the pause moved the window from {before} to {d.place()}")

    # Begun in the pause, the button held; the alert seen gone shows that the program has handled
    # the press and the moves made in it, the pointer by then where they left it.
    steps, (ex, ey) = strip_drag(d, 100, 80, release=False)
    alert_with(d, "14,10", "14,10", steps)
    if d.place() != before:
        raise Failure(f"the moves made during the pause moved the window from {before} to {d.place()}")
    for i in range(1, 5):
        d.send([("move", ex + 15 * i, ey + 10 * i), ("sleep", 0.02)])
    moved = (before[0] + 60, before[1] + 40)
    d.expect_window_at(moved, "the window to move by the 60,40 made after the pause")

    # The same drag on, its offset known: a burst of moves while the program is held.
    px, py = ex + 60, ey + 40
    tx, ty = 520, 330          # where the pointer ends, on the screen: the window all on it
    d.hold()
    for i in range(1, 26):
        d.send([("move", px + (tx - px) * i // 25, py + (ty - py) * i // 25)])
    d.go_on()
    end = (moved[0] + tx - px, moved[1] + ty - py)
    d.expect_window_at(end, f"the window to go to {end}, where the pointer is after the stall")
    d.send([("release", 1), ("sleep", 0.03)])
    d.wait_for("the program to let the pointer go", lambda: (d.pointer_free(), "the pointer held"))
    # Moves after the release move nothing.
    d.await_idle()
    if d.place() != end:
        raise Failure(f"the window moved after the release, from {end} to {d.place()}")
    d.close()


# --- the board and the colony --------------------------------------------------------------------
@scenario
def colony(d):
    """A glider placed with the left, right and middle buttons runs down to the cut-off corner and
    dies against it beside a block and a blinker; the label counts the generations, and clearing
    empties the board and puts the label back at "Pokolenie: 1"."""
    d.start_with()
    glider, block, blinker = "19,4 18,5 18,6 19,6 20,6", "26,6 27,6 26,7 27,7", "26,14 27,14 28,14"
    placed = life(f"{glider} {block} {blinker}", 0)
    for i, cell in enumerate(placed.split()):
        d.click_cell(*map(int, cell.split(",")), button=(1, 3, 2)[i % 3])
    d.expect_board(placed)
    if d.digest("label", d.last_picture) != d.label_first:
        raise Failure('placing cells changed the label from "Pokolenie: 1"')
    last = d.expect_generations(placed, 56)
    if last != life(f"{block} {blinker}", 0):
        raise Failure(f"after 56 generations: {last}")
    if d.digest("label", d.last_picture) == d.label_first:
        raise Failure("the label did not count the generations")
    d.click_on("clear")
    d.expect_board("-")
    if d.digest("label", d.last_picture) != d.label_first:
        raise Failure('after clearing, the label does not read "Pokolenie: 1"')
    d.close()


# --- the view states -------------------------------------------------------------------------------
@scenario
def view(d):
    """The four view states (A nothing open, B board on, C card open, D card open over a board that
    is on) follow every command that can be given in each; the commands work unseen while the board
    is hidden, and showing it shows their result."""
    d.start_with()
    d.expect_view("B with -")
    steps = ["rules D", "card B", "background D", "background B",
             "show A", "rules C", "card A", "background C",
             "show B", "rules D", "show A", "rules C",
             "hide_column A", "hide_column A", "show B"]
    for step in steps:
        place, state = step.split()
        d.click_on(place)
        d.await_idle()
        seen, told = d.view_now()
        if seen != ("B with -" if state == "B" else state):
            raise Failure(f"a click at {place} {POINTS[place]}: expected {state}, the window shows {told}")
    blinker = "14,10 15,10 16,10"
    for cell in blinker.split():
        d.click_cell(*map(int, cell.split(",")))
    d.expect_board(blinker)
    d.click_on("show")
    d.expect_view("A")
    for _ in range(3):
        d.click_next()
    d.await_idle()
    d.click_on("show")
    d.expect_board(life(blinker, 3))
    d.click_on("show")
    d.expect_view("A")
    d.click_on("clear")
    d.await_idle()
    d.click_on("show")
    d.expect_board("-")
    if d.digest("label", d.last_picture) != d.label_first:
        raise Failure("clearing the hidden board did not reset the label")
    d.close()


# --- the double-click rule ----------------------------------------------------------------------
@scenario
def double_click(d):
    """A double-click toggles a cell twice and steps the colony once: the second press of a pair is
    no click. Three quick presses make a pair and a click. Presses made during the alert's pause
    keep their own times: two clicks 0.8 s apart step twice, a double-click once. The second press
    pairs within the build's rule's distance of the first, and a pixel farther it is a click of
    its own."""
    d.start_with()
    horizontal, vertical = "14,10 15,10 16,10", "15,9 15,10 15,11"
    for cell in horizontal.split():
        d.click_cell(*map(int, cell.split(",")))
    d.expect_board(horizontal)
    d.click_next()
    d.expect_board(vertical)
    label_two = d.digest("label", d.last_picture)
    d.click_next()
    d.expect_board(horizontal)
    label_three = d.digest("label", d.last_picture)
    if label_two in (label_three, d.label_first):
        raise Failure("the label does not count")

    def after(what, colony, label=None):
        d.await_idle()
        seen = d.board_now()
        if seen != colony:
            raise Failure(f"{what}: the board shows {seen}, not {colony}")
        if label is not None and d.digest("label", d.last_picture) != label:
            raise Failure(f"{what}: the label is not the one expected")

    d.quick_presses(*cell_centre(22, 12), 2)
    after("a double-click on a dead cell", horizontal, d.label_first)
    d.quick_presses(*POINTS["next"], 2)
    after("a double-click on the next-generation button", vertical, label_two)
    d.quick_presses(*POINTS["next"], 3)
    after("three quick presses on the next-generation button (two steps)", vertical)

    # During the alert's pause: two clicks 0.8 s apart, then a double-click.
    def twice_in_alert(gap, before, colony):
        x, y = d.screen(*POINTS["next"])
        alert_with(d, before, colony, [("move", x, y), ("sleep", 0.02), ("press", 1), ("sleep", 0.03), ("release", 1),
                                       ("sleep", gap), ("press", 1), ("sleep", 0.03), ("release", 1)])
        after(f"clicks {gap} s apart during the alert", colony)
    twice_in_alert(0.8, vertical, vertical)
    label = d.digest("label", d.last_picture)
    if label in (label_three, label_two):
        raise Failure("two clicks 0.8 s apart during the alert did not step twice")
    twice_in_alert(0.1, vertical, horizontal)

    distance = d.rule.distance
    d.quick_presses(*POINTS["next"], 2, step=distance)
    after(f"two presses {distance} pixels apart (one double-click)", vertical)
    d.quick_presses(*POINTS["next"], 2, step=distance + 1)
    after(f"two presses {distance + 1} pixels apart (two clicks)", vertical)
    d.close()


# --- a press released outside the window ---------------------------------------------------------
def clear_released_below_held(d, button=1):
    """With the program held, a press on the clear button and its release below the window."""
    x, y = POINTS["clear"]
    d.move(x, y)
    below = d.screen(x, 640)
    d.hold()
    d.send([("apart",), ("press", button), ("sleep", 0.03), ("move", *below), ("sleep", 0.03),
            ("release", button), ("sleep", 0.03)])
    d.go_on()


@scenario
def release_outside(d):
    """A press on the clear button released below the window, while the program is held (as a busy
    machine may hold it), is no click: the release still ends the press, so the next click on a
    cell toggles it; and after another such press, a middle press on the clear button itself does
    not clear the board."""
    d.start_with()
    clear_released_below_held(d)
    d.click_cell(15, 10)
    d.expect_board("15,10")
    clear_released_below_held(d)
    x, y = POINTS["clear"]
    d.click(x + 20, y, button=2)
    d.await_idle()
    if d.board_now() != "15,10":
        raise Failure(f"a press on the clear button released below the window cleared the board: {d.board_now()}")
    d.close()


# --- the alert and its queue ---------------------------------------------------------------------
@scenario
def alert(d):
    """A press outside the placement area shows the alert and beeps once; input made during its
    pause is handled after it, in order: three cells clicked make a blinker, which the queued
    next-generation click steps. A press outside during the pause alerts again once the first
    alert is over, and the colony stays."""
    d.start_with()
    if d.beeps() != 0:
        raise Failure(f"{d.beeps()} beeps before any alert")
    blinker = "14,10 15,10 16,10"
    stepped = life(blinker, 1)
    steps = []
    for point in [cell_centre(*map(int, cell.split(","))) for cell in blinker.split()] + [POINTS["next"]]:
        steps += [("move", *d.screen(*point)), ("sleep", 0.02), ("press", 1), ("sleep", 0.03), ("release", 1),
                  ("sleep", 0.03)]
    alert_with(d, "-", stepped, steps)
    d.await_idle()
    d.wait_for("one beep for one alert", lambda: (d.beeps() == 1, f"{d.beeps()} beeps"))
    if d.digest("label", d.last_picture) == d.label_first:
        raise Failure("the queued next-generation click did not count")
    # Cell (2, 6) lies clear of the alert's text.
    x, y = d.screen(*cell_centre(2, 6))
    alert_with(d, stepped, stepped, [("move", x, y), ("sleep", 0.02), ("press", 1), ("sleep", 0.03), ("release", 1)])
    d.wait_for("three beeps in all", lambda: (d.beeps() == 3, f"{d.beeps()} beeps"))
    d.await_idle()
    if d.beeps() != 3:
        raise Failure(f"{d.beeps()} beeps for three alerts")
    d.close()


# --- the status line -----------------------------------------------------------------------------
@scenario
def status_line(d):
    """Each control with a hint names itself on the status line, in a text of its own; the title
    strip, the status line, the hot spots, the generation label and leaving the window keep what it
    shows; the background blanks it. That a move onto a place without a hint has been handled
    shows by the close hot spot's tooltip, which comes only once the pointer rests there after it
    (the hot spot has no hint of its own either)."""
    d.start_with(show_board=False)
    d.move_to("background")
    d.expect_region("status", d.status_blank, "blank")
    hints = {}

    def hover(name, point):
        before = d.digest("status")
        d.move_onto(*point)
        now = d.await_change("status", before)
        os.makedirs(d.artifacts, exist_ok=True)
        d.last_picture.crop(box(RECTS["status"])).resize((RECTS["status"][2] * 3, RECTS["status"][3] * 3)).save(
            os.path.join(d.artifacts, f"status-{name.replace(' ', '-')}.png"))
        if now == d.status_blank or now in hints.values():
            raise Failure(f"the hint over {name} is blank or the same as another")
        hints[name] = now

    def stays(name, source, onto):
        """From the control source, onto a place without a hint (onto() moves there): the hint of
        source stands once the close hot spot's tooltip shows the moves handled."""
        hint = hints[source]
        d.move_onto(*POINTS[source])
        d.expect_region("status", hint, f"the hint of {source}")
        d.wait_for("the tooltip of the hot spot before to go", lambda: (not d.tooltip_shown(), "the tooltip up"))
        onto()
        d.move_onto(*POINTS["close"])
        d.wait_for("the close hot spot's tooltip", lambda: (d.tooltip_shown(), "no tooltip"))
        if d.digest("status") != hint:
            raise Failure(f"moving onto {name} changed the status line")

    hover("rules", POINTS["rules"])
    if hints["rules"] != d.status_rules:
        raise Failure("the rules button's hint is not the one learnt at start")
    hover("show face", POINTS["show"])
    hover("clear button", POINTS["clear"])
    hover("next button", POINTS["next"])
    d.click_on("show")
    d.expect_board("-")
    hover("board", cell_centre(15, 10))
    hover("hide face", POINTS["show"])
    d.click_on("rules")
    hover("card", POINTS["card"])

    stays("the title strip", "rules", lambda: d.move_onto(*POINTS["strip"]))
    stays("the status line", "rules", lambda: d.move_onto(200, 528))
    stays("the minimise hot spot", "card", lambda: d.move_onto(*POINTS["minimise"]))
    stays("the close hot spot", "card", lambda: None)
    stays("the screen off the window and the title strip", "rules",
          lambda: (d.send([("move", 5, 5), ("sleep", 0.05)]), d.move_onto(*POINTS["strip"])))
    d.click_on("card")
    d.expect_board("-")
    stays("the generation label", "rules", lambda: d.move_onto(*POINTS["label"]))

    d.move_to("background")
    d.expect_region("status", d.status_blank, "blank")
    d.close()


# --- the error box -------------------------------------------------------------------------------
def outside_box(d, picture, box):
    """A copy of a picture of the window with where the box stands on it (and a margin for a
    window manager's frame around it) painted out."""
    left, top = d.place()
    x, y, w, h = box
    margin = 40
    masked = picture.copy()
    masked.paste((0, 0, 0), (max(0, x - left - margin), max(0, y - top - margin),
                             max(0, min(masked.width, x - left + w + margin)), max(0, min(masked.height, y - top + h + margin))))
    return masked


@scenario
def error_box(d):
    """On the program with its creature sprite missing, a press on a cell fails in its handler and
    the error box comes up. While it is up the window takes no input (two steps, a toggle, a press
    outside the placement area, a drag by the title strip, a hover over a button reach nothing) and
    stays as it was, where it was; OK dismisses the box and the program goes on. Return, Space and
    Escape dismiss it too."""
    d.start_with()
    # The picture to compare with is taken once the board's hint shows: the program has read the
    # move onto the cell.
    hint_before = d.digest("status")
    d.move_onto(*cell_centre(15, 10))
    d.await_change("status", hint_before)
    before, place = d.last_picture, d.place()

    def raise_box():
        d.click_cell(15, 10)
        return d.wait_for("the error box", lambda: (lambda box: (box is not None, box or "no error box"))(d.error_box()))
    box = raise_box()
    note(f"the error box: {box[2]} x {box[3]} at {box[0]},{box[1]}")
    d.click_on("next")
    d.click_on("next_far")
    d.click_cell(20, 12)
    d.click_cell(2, 6)
    sx, sy = d.screen(*POINTS["strip"])
    d.send([("move", sx, sy), ("sleep", 0.02), ("press", 1), ("sleep", 0.05), ("move", *d.screen(350, 60)),
            ("sleep", 0.03), ("release", 1), ("sleep", 0.05)])
    d.move_to("clear")
    if d.place() != place:
        raise Failure(f"the window moved under the box, from {place} to {d.place()}")
    if outside_box(d, d.picture(), box).tobytes() != outside_box(d, before, box).tobytes():
        d.keep_picture("window-under-box")
        raise Failure("the window changed under the box")

    d.press_error_box_ok()
    d.wait_for("the error box to go", lambda: (d.error_box() is None, "the box up"))
    d.await_idle()
    if d.board_now() != "-":
        raise Failure(f"input made during the box reached the board: {d.board_now()}")
    if d.digest("label", d.last_picture) != d.label_first:
        raise Failure("clicks made during the box stepped the colony")
    if d.place() != place:
        raise Failure(f"the window moved after the box, from {place} to {d.place()}")

    for key in ("Return", "space", "Escape"):
        raise_box()
        d.error_box_key(key)
        d.wait_for(f"the error box to go at {key}", lambda: (d.error_box() is None, "the box up"))
        d.await_idle()
        if d.exit_status() is not None:
            raise Failure(f"the program ended after the box went at {key}")
    d.close()
