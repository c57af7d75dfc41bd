#!/usr/bin/python3
"""A long, seeded run of a fast person's pointer input against a model of the window.

Started by soak.sh, which brings up the X server, the window manager, the program and a bell
watcher; this script drives the program through XTest (xdotool), keeps its own model of what the
window must show (the view state, the colony stepped by board.py's independent Life, the
generation number, which control each press reaches and which presses make clicks), and at
checkpoints waits until the program has handled every input made so far, then compares the
screen with the model. It ends the program by the close hot spot; soak.sh checks the exit status.

    soak.py --pid PID --window ID --board BOARD.jpg --form FORM_DIR --bells BELLS_FILE
            --artifacts DIR [--seed N] [--events N] [--leave-when-read]

Input goes on while the program is held by the board's alert, as a person's would: the model
handles it afterwards in the order it was made, as the program must. Every random choice comes
from the seed, so a failure is replayed by running again with the seed it prints.
"""
import argparse
import collections
import io
import os
import random
import subprocess
import sys
import time

from PIL import ImageGrab

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board  # noqa: E402  (the checks' own Life and screen reading)

SCREEN = (1280, 1024)
WINDOW_SIZE = (719, 539)

# --- the window as the model knows it (window pixels: left, top, width, height) -----------------
NEXT = (528, 490, 155, 24)
CLEAR = (170, 489, 141, 25)
SHOW_HIDE = (18, 485, 116, 29)     # the hide face; the show face covers all of it but column 18
SHOW_FACE = (19, 485, 115, 29)
RULES = (587, 31, 113, 24)
BOARD_PANEL = (71, 98, 578, 354)
CARD = (243, 96, 361, 361)
STATUS = (8, 520, 545, 17)
STRIP = (8, 3, 577, 17)
MINIMISE = (652, 5, 17, 17)
CLOSE = (673, 5, 17, 17)
WHOLE = (0, 0, 719, 539)

# The generation label, in board pixels: its left edge and height are fixed, its width grows with
# the number and depends on the font. Presses go only to its first 37 pixels (which every caption
# covers) or well clear of it.
LABEL_SURE = (253, 333, 37, 13)
LABEL_UNSURE = (245, 328, 175, 22)
# Where the alert stands while it is up (board pixels, generously wide): presses made while an
# alert may still be pending stay off it, since whether the program handles them before or after
# the alert's pause decides whether they meet it.
ALERT_AREA = (40, 26, 290, 26)

CLOSE_POINT = (681, 13)
BACKGROUND_POINT = (30, 300)


def inside(rect, x, y):
    return rect[0] <= x < rect[0] + rect[2] and rect[1] <= y < rect[1] + rect[3]


def cell_of(bx, by):
    """The cell a press at board pixel (bx, by) names: (pixel - 18) div 14 + 1, the division
    truncating toward zero."""
    return int((bx - 18) / 14) + 1, int((by - 18) / 14) + 1


def in_placement_area(column, row):
    return 7 <= column <= 30 and 4 <= row <= 18


class Model:
    """What the window must be doing, from the input alone."""

    def __init__(self):
        self.board_on = False      # the board is switched on
        self.text = False          # the rules card is open
        self.colony = set()
        self.generation = 1
        self.dragging = False      # a drag by the title strip is in progress
        self.captor = None         # the control a held left button captured
        self.clickable = None      # the control whose left press may still become a click
        self.alerts = 0

    def view(self):
        return {(False, False): "A", (True, False): "B", (False, True): "C", (True, True): "D"}[
            (self.board_on, self.text)]

    def board_shown(self):
        return self.board_on and not self.text

    def hit(self, x, y):
        """The control a press at window point (x, y) reaches, topmost first."""
        if not inside(WHOLE, x, y):
            return None
        if inside(NEXT, x, y):
            return "next"
        if inside(CLEAR, x, y):
            return "clear"
        if inside(SHOW_HIDE, x, y):
            return "show" if not self.board_on and inside(SHOW_FACE, x, y) else "hide"
        if inside(RULES, x, y):
            return "rules"
        if self.board_shown() and inside(BOARD_PANEL, x, y):
            return "label" if inside(LABEL_SURE, x - BOARD_PANEL[0], y - BOARD_PANEL[1]) else "board"
        if self.text and inside(CARD, x, y):
            return "card"
        if inside(STATUS, x, y):
            return "status"
        if inside(STRIP, x, y):
            return "strip"
        if inside(MINIMISE, x, y):
            return "minimise"
        if inside(CLOSE, x, y):
            return "close"
        return "background"

    def area(self, control):
        """Where a release still counts as over the control (its rectangle, clipped by its
        panel), and whether the control is on screen at all."""
        return {
            "next": (NEXT, True), "clear": (CLEAR, True), "show": (SHOW_FACE, not self.board_on),
            "hide": (SHOW_HIDE, True), "rules": (RULES, True), "board": (BOARD_PANEL, self.board_shown()),
            "label": (BOARD_PANEL, self.board_shown()), "card": (CARD, self.text), "status": (STATUS, True),
            "strip": (STRIP, True), "background": (WHOLE, True),
        }[control]

    def press(self, x, y, button, second):
        """A press of a button (1 left, 2 middle, 3 right) at (x, y); second: it is the second
        press of a double-click. Returns what it did, for the log."""
        target = self.captor or self.hit(x, y)
        if target is None:
            return "outside"
        if button == 1:
            if not self.captor:
                self.captor = target
            self.clickable = None if second else target
        if target == "board":
            column, row = cell_of(x - BOARD_PANEL[0], y - BOARD_PANEL[1])
            if in_placement_area(column, row):
                self.colony ^= {(column, row)}
                self.generation = 1
                return f"toggle {column},{row}"
            self.alerts += 1
            return f"alert ({column},{row})"
        if target == "strip":
            self.dragging = True
        return f"down on {target}"

    def release(self, x, y, button):
        target = self.captor or self.hit(x, y)
        done = ""
        if button == 1:
            pressed, self.clickable, self.captor = self.clickable, None, None
            if pressed and pressed == target:
                rect, shown = self.area(pressed)
                if shown and inside(rect, x, y):
                    done = self.click(pressed)
        if target == "strip":
            self.dragging = False
        return done

    def click(self, control):
        if control == "show":
            self.text, self.board_on = False, True
        elif control == "hide":
            self.text, self.board_on = False, False
        elif control in ("rules", "card", "background"):
            self.text = not self.text
        elif control == "clear":
            self.generation, self.colony = 1, set()
        elif control == "next":
            self.generation += 1
            self.colony = board.step(self.colony)
        else:
            return ""
        return f"click {control}"


class Mismatch(Exception):
    pass


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs).stdout


class Soak:
    def __init__(self, options):
        self.options = options
        self.rng = random.Random(options.seed)
        self.model = Model()
        self.pid = options.pid
        self.window = options.window
        self.origin = (0, 0)
        self.events = 0
        self.log = collections.deque(maxlen=20)
        self.last_press = None     # (button, screen x, screen y, second, time sent)
        self.alert_pending = False
        self.checkpoints = 0
        self.labels = {}           # generation number -> digest of the label, learnt on first sight
        self.status_blank = None
        self.memory = []           # (event, VmRSS kB, VmHWM kB)
        self.drags = self.drags_as_aimed = 0
        self.kinds = collections.Counter()
        self.views_seen = collections.Counter()
        self.shot = None
        self.burst = 0             # clicks on the next-generation button still to come in a row

    # --- input ---------------------------------------------------------------------------------
    def geometry(self):
        info = run(["xwininfo", "-id", self.window])
        values = {}
        for line in info.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"):
                if line.startswith(key):
                    values[key] = int(line[len(key):])
        return (values["Absolute upper-left X:"], values["Absolute upper-left Y:"],
                values["Width:"], values["Height:"])

    def screen(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def xdotool(self, steps):
        run(["xdotool"] + [str(s) for s in steps])

    def note_press(self, button, point, second, sent):
        self.last_press = (button, point[0], point[1], second, sent)

    def may_pair(self, button, point):
        """Whether a press now could make a double-click with the last one: keeps such presses
        apart by well over the double-click time, so that only the presses meant as one do."""
        if not self.last_press:
            return
        pbutton, px, py, second, sent = self.last_press
        if pbutton == button and not second and abs(px - point[0]) <= 2 and abs(py - point[1]) <= 2:
            wait = 0.7 - (time.monotonic() - sent)
            if wait > 0:
                time.sleep(wait)

    def presses(self, x, y, button, count, release_at=None):
        """count quick presses and releases of a button at window point (x, y), one command, so
        that they pair into double-clicks as a person's would; the last release may be made
        elsewhere (release_at, window coordinates, possibly outside the window)."""
        point = self.screen(x, y)
        self.may_pair(button, point)
        steps = ["mousemove", point[0], point[1], "sleep", 0.02]
        for i in range(count):
            steps += ["mousedown", button, "sleep", 0.03]
            if i == count - 1 and release_at:
                target = self.screen(*release_at)
                steps += ["mousemove", target[0], target[1], "sleep", 0.03]
            steps += ["mouseup", button, "sleep", 0.03 if i == count - 1 else 0.05]
        self.xdotool(steps)
        done = []
        second = False
        for i in range(count):
            # Presses of one command lie 80 ms apart at one point: each pairs with the one
            # before unless that was itself the second of a double-click.
            second = i > 0 and not second
            done.append(self.model.press(x, y, button, second))
            rx, ry = release_at if (i == count - 1 and release_at) else (x, y)
            done.append(self.model.release(rx, ry, button))
        self.note_press(button, point, second, time.monotonic())
        if any(d.startswith("alert") for d in done):
            self.alert_pending = True
        return ", ".join(d for d in done if d)

    def move(self, x, y):
        point = self.screen(x, y)
        self.xdotool(["mousemove", point[0], point[1]])

    # --- choosing places ---------------------------------------------------------------------
    def allowed(self, x, y, press):
        bx, by = x - BOARD_PANEL[0], y - BOARD_PANEL[1]
        if inside(LABEL_UNSURE, bx, by) and not inside((255, 335, 35, 9), bx, by):
            return False
        if press and self.alert_pending and inside(ALERT_AREA, bx, by):
            return False
        # Close and minimise are left out; so are the pixels where a picture overhangs its panel.
        if x >= 640 and y <= 28:
            return False
        if (170 <= x <= 311 and y == 514) or (528 <= x <= 683 and y == 514) or (x == 683 and 490 <= y <= 514):
            return False
        return True

    def point(self, kind, press=True):
        rng = self.rng
        for _ in range(1000):
            if kind == "cell":
                column, row = rng.randint(7, 30), rng.randint(4, 18)
                x, y = 14 * column + 75 + rng.randint(0, 13), 14 * row + 102 + rng.randint(0, 13)
            elif kind == "off_area":
                bx, by = rng.randrange(BOARD_PANEL[2]), rng.randrange(BOARD_PANEL[3])
                if in_placement_area(*cell_of(bx, by)):
                    continue
                x, y = bx + BOARD_PANEL[0], by + BOARD_PANEL[1]
            elif kind == "label":
                x, y = BOARD_PANEL[0] + rng.randint(255, 289), BOARD_PANEL[1] + rng.randint(335, 343)
            elif kind == "hide_column":
                x, y = 18, rng.randint(485, 513)
            elif kind == "background":
                rect = rng.choice([(5, 25, 60, 455), (655, 60, 60, 425), (320, 460, 202, 55),
                                   (8, 22, 572, 73), (560, 516, 155, 22)])
                x, y = rng.randrange(rect[0], rect[0] + rect[2]), rng.randrange(rect[1], rect[1] + rect[3])
            elif kind == "anywhere":
                x, y = rng.randrange(WINDOW_SIZE[0]), rng.randrange(WINDOW_SIZE[1])
            else:
                rect = {"next": NEXT, "clear": CLEAR, "show_face": SHOW_FACE, "rules": RULES,
                        "card": CARD, "status": STATUS, "strip": STRIP}[kind]
                x, y = rng.randrange(rect[0], rect[0] + rect[2]), rng.randrange(rect[1], rect[1] + rect[3])
            if self.allowed(x, y, press):
                return x, y
        raise RuntimeError(f"no place found for {kind}")

    def outside_window(self):
        """A point on the screen beside the window, in window coordinates."""
        left, top = self.origin
        while True:
            sx, sy = self.rng.randrange(SCREEN[0]), self.rng.randrange(SCREEN[1])
            if not inside((left - 5, top - 5, WINDOW_SIZE[0] + 10, WINDOW_SIZE[1] + 10), sx, sy):
                return sx - left, sy - top

    # --- the events ----------------------------------------------------------------------------
    PRESS_KINDS = [("cell", 30), ("next", 24), ("off_area", 2), ("label", 2), ("clear", 2),
                   ("show_face", 5), ("hide_column", 1), ("rules", 4), ("card", 2),
                   ("background", 4), ("status", 1), ("strip", 1)]

    def press_kind(self):
        kinds, weights = zip(*self.PRESS_KINDS)
        return self.rng.choices(kinds, weights)[0]

    def button(self):
        return self.rng.choices([1, 3, 2], [6, 2, 1])[0]

    def event(self):
        """One action of a fast person; returns its description."""
        rng = self.rng
        model = self.model
        # Now and then a person steps the colony several times in a row, which also takes the
        # generation label past the numbers a toggle keeps resetting it to.
        if self.burst == 0 and rng.random() < 0.03:
            self.burst = rng.randint(3, 15)
        if self.burst > 0:
            self.burst -= 1
            self.kinds["step"] += 1
            x, y = self.point("next")
            return f"click at ({x},{y}) on {model.hit(x, y)}: {self.presses(x, y, 1, 1)}"
        action = rng.choices(["click", "double", "triple", "apart", "hover", "drag", "slow_pair", "leave"],
                             [62, 8, 2, 7, 16, 1.5, 1, 1])[0]
        # While the board is away, a person mostly brings it back.
        if model.view() != "B" and action == "click" and rng.random() < 0.3:
            kind = "show_face" if not model.board_on else rng.choice(["card", "rules", "background"])
        else:
            kind = self.press_kind()
        self.kinds[action] += 1
        if action == "hover":
            x, y = self.point(rng.choice(["anywhere", kind]), press=False)
            self.move(x, y)
            return f"move to ({x},{y}) over {model.hit(x, y)}"
        if action == "drag":
            return self.drag()

        x, y = self.point(kind)
        button = self.button()
        over = model.hit(x, y)
        if action in ("click", "double", "triple"):
            count = {"click": 1, "double": 2, "triple": 3}[action]
            done = self.presses(x, y, button, count)
            return f"{action} button {button} at ({x},{y}) on {over}: {done}"
        if action == "slow_pair":
            first = self.presses(x, y, button, 1)
            second = self.presses(x, y, button, 1)
            return f"two clicks 0.7 s apart, button {button} at ({x},{y}) on {over}: {first}; {second}"
        # A press here and the release elsewhere: the left button on the strip would drag the
        # window, which drag() does with its own checks; other buttons on the strip are released
        # where they were pressed, since without the capture the strip would not see the release.
        if over == "strip":
            done = self.presses(x, y, button, 1)
            return f"press and release button {button} on the strip at ({x},{y}): {done}"
        if action == "leave":
            return self.leave(x, y, over)
        else:
            to = self.point(self.press_kind(), press=False)
        done = self.presses(x, y, button, 1, release_at=to)
        return (f"press button {button} at ({x},{y}) on {over}, release at {to} over {model.hit(*to)}: "
                f"{done}")

    def leave(self, x, y, over):
        """A left press, then the pointer leaves the window and the button is released there:
        the pressed control keeps the pointer, so the release reaches it, and makes no click.
        The release outside may come before the program has read the press, as when a fast
        person meets a busy program; the press must still end there. With --leave-when-read the
        pointer leaves only once the program shows that it has read the press (a press on a
        cell, from a checkpoint: the cell toggled)."""
        to = self.outside_window()
        if not self.options.leave_when_read:
            done = self.presses(x, y, 1, 1, release_at=to)
            return f"press button 1 at ({x},{y}) on {over}, release at {to} outside the window: {done}"
        if not self.model.board_shown():
            return self.presses(75, 499, 1, 1) + " (the show face, instead of leaving the window)"
        # From a checkpoint, so that what the board shows next can only come from this press.
        self.checkpoint("before leaving the window")
        x, y = self.point("cell")
        point, outside = self.screen(x, y), self.screen(*to)
        self.may_pair(1, point)
        self.xdotool(["mousemove", point[0], point[1], "sleep", 0.02, "mousedown", 1, "sleep", 0.03])
        self.note_press(1, point, False, time.monotonic())
        done = self.model.press(x, y, 1, False)
        expected = board.show(self.model.colony)
        self.wait_for(f"the press at ({x},{y}) to show ({expected})",
                      lambda: board.read(self.as_file(self.grab()), self.options.board) == expected, 30)
        self.xdotool(["mousemove", outside[0], outside[1], "sleep", 0.03, "mouseup", 1, "sleep", 0.03])
        done += self.model.release(*to, 1)
        return f"press button 1 at ({x},{y}), seen read, release at {to} outside the window: {done}"

    def drag(self):
        """Drags the window by its title strip to a random place on the screen, with the pointer
        moving in a few fast steps. Starts from a checkpoint, so that the window is where it was
        last seen; afterwards the window's place is read anew."""
        self.checkpoint("before a drag")
        rng = self.rng
        sx, sy = self.point("strip")
        target = (rng.randrange(10, SCREEN[0] - WINDOW_SIZE[0] - 10),
                  rng.randrange(10, SCREEN[1] - WINDOW_SIZE[1] - 10))
        start = self.screen(sx, sy)
        self.may_pair(1, start)
        steps = ["mousemove", start[0], start[1], "sleep", 0.02, "mousedown", 1, "sleep", 0.05]
        count = rng.randint(2, 8)
        for i in range(1, count + 1):
            px = start[0] + (target[0] + sx - start[0]) * i // count
            py = start[1] + (target[1] + sy - start[1]) * i // count
            steps += ["mousemove", px, py, "sleep", round(rng.uniform(0.01, 0.04), 3)]
        steps += ["mouseup", 1, "sleep", 0.03]
        self.xdotool(steps)
        self.note_press(1, start, False, time.monotonic())
        self.model.press(sx, sy, 1, False)
        self.model.release(sx, sy, 1)
        self.drags += 1
        self.settle(moved=True)
        if self.origin == target:
            self.drags_as_aimed += 1
        left, top = self.origin
        if not (0 <= left <= SCREEN[0] - WINDOW_SIZE[0] and 0 <= top <= SCREEN[1] - WINDOW_SIZE[1]):
            raise Mismatch(f"after the drag towards {target} the window is at {self.origin}, "
                           "partly off the screen")
        return f"drag from ({sx},{sy}) in {count} steps towards {target}: the window is at {self.origin}"

    # --- reading the screen ------------------------------------------------------------------
    def grab(self):
        left, top = self.origin
        image = ImageGrab.grab(bbox=(left, top, left + WINDOW_SIZE[0], top + WINDOW_SIZE[1]))
        self.shot = image
        return image

    @staticmethod
    def as_file(image):
        data = io.BytesIO()
        image.save(data, "BMP")
        data.seek(0)
        return data

    def digest(self, image, region):
        return board.crop(self.as_file(image), region)

    def popup_shown(self):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid)],
                             capture_output=True, text=True).stdout.split()
        return any(i != self.window for i in ids)

    def wait_for(self, what, condition, timeout):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise Mismatch(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.03)

    def settle(self, moved=False):
        """Waits until the program has handled every input made so far. The close hot spot's
        tooltip shows only once the pointer has rested on it, which no other input does: when it
        is up, everything before the move there has been handled. Then the pointer goes to the
        background and the status line goes blank: the shot of that is the screen to compare.
        After a drag, the window may still move until the program has read the release, so its
        place is read again until the tooltip comes where it was looked for."""
        if not self.program_alive():
            raise Mismatch("the program has ended")
        # Each alert made since the last checkpoint holds the program for 2 s.
        timeout = 30 + 2.5 * (self.model.alerts - self.alerts_checked)
        for attempt in range(20):
            if moved:
                self.wait_for("the window to come to rest", self.window_at_rest, timeout)
            self.move(*CLOSE_POINT)
            try:
                self.wait_for("the close hot spot's tooltip", self.popup_shown, 10 if moved else timeout)
            except Mismatch:
                if moved and self.geometry()[:2] != self.origin:
                    continue
                raise
            if not moved or self.geometry()[:2] == self.origin:
                break
        self.move(*BACKGROUND_POINT)

        def blank():
            if self.popup_shown():
                return False
            return self.digest(self.grab(), "status") == self.status_blank
        self.wait_for("the status line to go blank over the background", blank, timeout)

    def window_at_rest(self):
        before = self.geometry()[:2]
        time.sleep(0.2)
        now = self.geometry()[:2]
        self.origin = now
        return now == before

    def program_alive(self):
        try:
            with open(f"/proc/{self.pid}/stat") as stat:
                return stat.read().split(") ")[-1][0] != "Z"
        except FileNotFoundError:
            return False

    def read_memory(self):
        values = {}
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0])
        self.memory.append((self.events, values["VmRSS"], values["VmHWM"]))
        return values

    def bells(self):
        with open(self.options.bells) as bells:
            return sum(1 for line in bells if line.strip() == "bell")

    def checkpoint(self, why):
        self.settle()
        image = self.shot
        model = self.model
        shot = self.as_file(image)
        seen_board = board.read(shot, self.options.board)
        card = board.looks(self.as_file(image), os.path.join(self.options.form, "Imtekst.jpg"), 243, 96)
        face = board.looks(self.as_file(image), os.path.join(self.options.form, "ImUjawnij.jpg"), 19, 485)
        expected = (board.show(model.colony) if model.board_shown() else "hidden",
                    "yes" if model.text else "no", "no" if model.board_on else "yes")
        seen = (seen_board, card, face)
        names = ("board", "rules card shown", "show face shown")
        differ = [f"{n}: expected {e}, seen {s}" for n, e, s in zip(names, expected, seen) if e != s]
        if differ:
            raise Mismatch(f"view {model.view()}: " + "; ".join(differ))
        # The label's number cannot be read off the screen, so each number's look is learnt when
        # it is first seen (1 at the start): a count that strays from the model's (a step missed
        # or made twice, a toggle or clear that does not restart it) shows as one number looking
        # two ways or two numbers looking alike.
        if model.board_shown():
            label = self.digest(image, "label")
            known = self.labels.get(model.generation)
            if known is None:
                others = [g for g, d in self.labels.items() if d == label]
                if others:
                    raise Mismatch(f"the label for generation {model.generation} looks as it did for "
                                   f"generation {others[0]}")
                self.labels[model.generation] = label
            elif known != label:
                raise Mismatch(f"the label does not read generation {model.generation} as it did before "
                               f"(digest {label}, was {known})")
        # The bell watcher is a client of its own: its count may come a moment after the screen.
        deadline = time.monotonic() + 10
        while self.bells() < model.alerts and time.monotonic() < deadline:
            time.sleep(0.05)
        if self.bells() != model.alerts:
            raise Mismatch(f"{self.bells()} bells rung for {model.alerts} alerts")
        self.alerts_checked = model.alerts
        self.alert_pending = False
        self.checkpoints += 1
        self.views_seen[model.view()] += 1
        memory = self.read_memory()
        print(f"checkpoint {self.checkpoints} after event {self.events} ({why}): view {model.view()}, "
              f"{len(model.colony)} live cells, generation {model.generation}, {model.alerts} alerts; "
              f"VmRSS {memory['VmRSS'] / 1024:.1f} MB", flush=True)

    # --- the run -------------------------------------------------------------------------------
    def start(self):
        self.origin = self.geometry()[:2]
        self.alerts_checked = 0
        self.move(*BACKGROUND_POINT)
        time.sleep(0.3)
        self.status_blank = self.digest(self.grab(), "status")
        self.checkpoint("at start")
        self.presses(75, 499, 1, 1)    # the show face
        self.log.append("#0 click the show face: board on")
        self.checkpoint("board shown")

    def fail(self, problem):
        if self.shot is not None:
            self.shot.save(os.path.join(self.options.artifacts, "mismatch.png"))
        print(f"MISMATCH with seed {self.options.seed} at event {self.events} of {self.options.events}: {problem}",
              file=sys.stderr)
        print("the model: view {}, generation {}, colony {}".format(
            self.model.view(), self.model.generation, board.show(self.model.colony)), file=sys.stderr)
        print("the last events:", file=sys.stderr)
        for line in self.log:
            print("  " + line, file=sys.stderr)
        print("the screen last read: mismatch.png among the run's files (kept in $E2E_ARTIFACTS when set)",
              file=sys.stderr)
        print(f"to replay: add --seed {self.options.seed} --events {self.options.events}", file=sys.stderr)

    def run(self):
        began = time.monotonic()
        try:
            self.start()
            next_checkpoint = self.rng.randint(10, 30)
            while self.events < self.options.events:
                self.events += 1
                description = self.event()
                self.log.append(f"#{self.events} {description}")
                next_checkpoint -= 1
                if next_checkpoint <= 0 or self.events == self.options.events:
                    self.checkpoint("final" if self.events == self.options.events else "scheduled")
                    next_checkpoint = self.rng.randint(10, 30)
                time.sleep(self.rng.uniform(0.05, 0.15))
        except Mismatch as problem:
            self.fail(str(problem))
            return 1
        except (subprocess.CalledProcessError, OSError) as problem:
            # A helper failing (the X server gone, the program ended) still tells where.
            self.fail(f"{problem} {getattr(problem, 'stderr', '') or ''}".strip())
            return 1
        took = time.monotonic() - began
        start, end = self.memory[0], self.memory[-1]
        print(f"soak with seed {self.options.seed}: {self.events} events in {took:.0f} s, "
              f"{self.checkpoints} checkpoints, all matching the model")
        print(f"  actions: {dict(self.kinds)}")
        print(f"  views at checkpoints: {dict(self.views_seen)}; alerts (and bells): {self.model.alerts}; "
              f"drags: {self.drags}, {self.drags_as_aimed} ending where aimed; "
              f"highest generation seen: {max(self.labels)}")
        print(f"  memory: VmRSS {start[1] / 1024:.1f} MB at start, {end[1] / 1024:.1f} MB at the end "
              f"(lowest {min(m[1] for m in self.memory) / 1024:.1f}, highest {max(m[1] for m in self.memory) / 1024:.1f}); "
              f"VmHWM {end[2] / 1024:.1f} MB")
        # The end, by the close hot spot as a person would; soak.sh expects a clean exit.
        close = self.screen(*CLOSE_POINT)
        self.may_pair(1, close)
        self.xdotool(["mousemove", close[0], close[1], "sleep", 0.02, "mousedown", 1, "sleep", 0.03,
                      "mouseup", 1, "sleep", 0.03])
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--window", required=True)
    parser.add_argument("--board", required=True, help="the board's background picture")
    parser.add_argument("--form", required=True, help="the folder of the window's pictures")
    parser.add_argument("--bells", required=True, help="the bell watcher's output")
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--events", type=int, default=300)
    parser.add_argument("--leave-when-read", action="store_true",
                        help="leave the window only once the program shows it has read the press")
    options = parser.parse_args()
    sys.exit(Soak(options).run())


if __name__ == "__main__":
    main()
