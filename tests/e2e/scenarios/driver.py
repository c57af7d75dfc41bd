"""The one interface every build's whole-program scenarios drive the program through, and the steps
they share on top of it (learning the status line, waiting for the board, idling, closing).

A driver carries out a handful of primitives on the program under test: x_driver.py for the Linux
program and the Windows program under Wine on an X server of the check's own, page_driver.py for the
page in Chromium. Points the scenarios give are window pixels (the unscaled window's client pixels,
places.txt's); screen points are the X screen's pixels or, on the page, its desk's at device pixel
ratio 1, where the two are one. A scenario learns every state from what the window shows, waiting
until it shows it (wait_for), never from how long it waited.

The primitives, which each driver defines:

    start()             starts the program and waits for its first frame
    place()             the window's top-left corner on the screen, (x, y)
    shot()              the window's own pixels, a PIL picture 719 x 539
    send(steps)         pointer input as one stream, in the order given: ("move", sx, sy) to a
                        screen point, ("press", button), ("release", button) where the pointer is
                        (1 left, 2 middle, 3 right), ("sleep", seconds) between two inputs, and
                        ("apart",): the next press comes well over the double-click time after the
                        last one, a click of its own. The stream reaches the system with its
                        pauses kept, so presses meant as a double-click pair as a person's do.
    key(name)           a key pressed and released (X keysym names: Return, Escape, space)
    hold() / go_on()    the program held, as a busy machine holds it, and let go: input made in
                        between is read only afterwards (nothing but input may come between the
                        two: a held page answers no question until its hold is over)
    beeps()             how many beeps the program has sounded
    tooltip_shown()     whether the program's tooltip is up (a hot spot's, once the pointer rests there)
    error_box()         the error box's place on the screen (x, y, width, height) while it is up, else None
    press_error_box_ok()   its OK button pressed as a user would (a click, or the system box's Return)
    error_box_key(name) a key to the box, once it has the keyboard
    pointer_free()      whether the program has let the pointer go (no capture of a drag held)
    exit_status()       how the program ended, or None while it runs
    stop()              ends whatever the driver started

and says what it is: words (the build's words: "sdl", "win32 wine", "web") and double_click, the
name of the rule of soak_model.py's DOUBLE_CLICK_RULES that pairs the program's presses.
"""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import board  # noqa: E402  (the checks' own Life and screen reading)
from places import POINTS, cell_centre  # noqa: E402  (the one reader of places.txt)
from soak_model import DOUBLE_CLICK_RULES  # noqa: E402  (each build's double-click rule)

# Waiting is generous: the machine may be busy. Nothing here measures speed.
TIMEOUT = 30
# The alert's pause, seconds: the program holds its input this long after a press that alerts.
ALERT_PAUSE = 2.0


class Failure(Exception):
    """What a scenario saw other than it expected."""


class Driver:
    """The primitives above (each driver's own) and the steps every scenario takes on them."""

    words = ()
    double_click = "backend"

    def __init__(self, board_picture, form, artifacts):
        self.board_picture = board_picture
        self.form = form
        self.artifacts = artifacts
        self.status_blank = None    # the status line's digest, blank and with the rules hint
        self.status_rules = None
        self.label_first = None     # the generation label as it reads at start ("Pokolenie: 1")
        self.next_turn = 0
        self.last_picture = None

    def build_is(self, word):
        return word in self.words

    @property
    def rule(self):
        return DOUBLE_CLICK_RULES[self.double_click]

    # --- waiting and reading -------------------------------------------------------------------
    def wait_for(self, what, probe, timeout=TIMEOUT):
        """Asks probe() until it answers (True, seen); fails after the timeout with what it saw
        last, keeping the last picture looked at."""
        deadline = time.monotonic() + timeout
        while True:
            ok, seen = probe()
            if ok:
                return seen
            if time.monotonic() > deadline:
                kept = self.keep_picture(f"timeout {what}")
                raise Failure(f"timed out after {timeout} s waiting for {what}; last seen: {seen}{kept}")
            time.sleep(0.03)

    def keep_picture(self, name):
        if self.last_picture is None:
            return ""
        os.makedirs(self.artifacts, exist_ok=True)
        path = os.path.join(self.artifacts, "".join(c if c.isalnum() or c in "._-" else "-" for c in name) + ".png")
        self.last_picture.save(path)
        return f"; picture: {path}"

    def picture(self):
        self.last_picture = self.shot()
        return self.last_picture

    def digest(self, region, picture=None):
        return board.crop(picture or self.picture(), region)

    def board_now(self):
        return board.read(self.picture(), self.board_picture)

    def expect_board(self, colony):
        self.wait_for(f"the board to show: {colony}", lambda: (lambda seen: (seen == colony, seen))(self.board_now()))

    def view_now(self):
        state, told = board.view(self.picture(), self.board_picture, self.form)
        return state, f"{state} ({told})"

    def expect_view(self, state):
        self.wait_for(f"the view state {state}", lambda: (lambda s: (s[0] == state, s[1]))(self.view_now()))

    def expect_region(self, region, wanted, what):
        self.wait_for(f"the {region} to read {what} ({wanted})",
                      lambda: (lambda now: (now == wanted, now))(self.digest(region)))

    def await_change(self, region, before):
        """Waits until a region's digest is not before and two pictures in a row agree."""
        seen = []

        def changed():
            now = self.digest(region)
            ok = now != before and seen[-1:] == [now]
            seen.append(now)
            return ok, now
        return self.wait_for(f"the {region} to change from {before}", changed)

    # --- input at window points ----------------------------------------------------------------
    def screen(self, x, y):
        left, top = self.place()
        return left + x, top + y

    def move(self, x, y):
        self.send([("move", *self.screen(x, y))])

    def move_to(self, name):
        self.move(*POINTS[name])

    def move_onto(self, x, y):
        """Onto a window point in two moves, so that the control there surely sees motion."""
        self.send([("move", *self.screen(x, y)), ("sleep", 0.02), ("move", *self.screen(x + 1, y))])

    def click(self, x, y, button=1):
        """A click of its own at a window point: its press well apart from the last one."""
        self.send([("apart",), ("move", *self.screen(x, y)), ("sleep", 0.02), ("press", button), ("sleep", 0.03),
                   ("release", button), ("sleep", 0.03)])

    def click_on(self, name, button=1):
        self.click(*POINTS[name], button)

    def click_cell(self, column, row, button=1):
        self.click(*cell_centre(column, row), button)

    def click_next(self):
        """The next-generation button, on its two points in turn."""
        self.click_on("next_far" if self.next_turn else "next")
        self.next_turn = 1 - self.next_turn

    def quick_presses(self, x, y, count, button=1, step=0):
        """count quick presses and releases at window point (x, y), each step pixels right of the
        one before, within the double-click time of each other."""
        sx, sy = self.screen(x, y)
        steps = [("apart",), ("move", sx, sy), ("sleep", 0.02)]
        for i in range(count):
            if i and step:
                steps += [("move", sx + i * step, sy), ("sleep", 0.02)]
            steps += [("press", button), ("sleep", 0.03), ("release", button), ("sleep", 0.05)]
        self.send(steps)

    # --- the steps every scenario shares ---------------------------------------------------------
    def learn_status(self):
        """With the pointer on the background, the blank status line; then the rules button's hint
        (the pointer ends on the rules button)."""
        self.move_to("background")
        self.status_blank = self.digest("status")
        self.move_to("rules")
        self.status_rules = self.await_change("status", self.status_blank)

    def await_idle(self):
        """Waits until the program has handled every input made so far: two moves whose hints
        differ, the second onto the background, which blanks the status line. Input is handled in
        order, so once it is blank again, everything before it is on the window."""
        self.move_to("rules")
        self.expect_region("status", self.status_rules, "the rules button's hint")
        self.move_to("background")
        self.expect_region("status", self.status_blank, "blank")

    def show_board(self):
        self.click_on("show")
        self.expect_board("-")
        self.label_first = self.digest("label", self.last_picture)

    def start_with(self, show_board=True):
        """The program started with the pointer off its window, the status line learnt and, with
        show_board, the board shown."""
        self.start()
        self.learn_status()
        if show_board:
            self.show_board()

    def expect_generations(self, colony, generations):
        for _ in range(generations):
            self.click_next()
            colony = board.show(board.step(board.parse(colony)))
            self.expect_board(colony)
        return colony

    def expect_window_at(self, place, what):
        self.wait_for(what, lambda: (lambda now: (now == place, f"the window at {now}"))(self.place()))

    def expect_end(self):
        """Waits for the program to end; its status must be 0."""
        status = self.wait_for("the program to end", lambda: (lambda s: (s is not None, s))(self.exit_status()))
        if status != 0:
            raise Failure(f"the program ended with status {status}")

    def close(self):
        """Ends the program by its close hot spot, as a user would; it must end cleanly."""
        self.click_on("close")
        self.expect_end()


def life(colony, generations):
    cells = board.parse(colony)
    for _ in range(generations):
        cells = board.step(cells)
    return board.show(cells)
