"""The soak's model of the window: what it must be doing, from the pointer input alone (which control
each press reaches, which presses make clicks, the view state, the colony and its generation), and
the rules by which the system under each build pairs presses into double-clicks. Every driver of
the soak (the X one, soak.py, for the Linux and the Windows program) shares it with the event mix
(soak_mix.py)."""
import collections

import board
from places import POINTS, RECTS, cell_of, in_placement_area, inside

NEXT = RECTS["next"]
CLEAR = RECTS["clear"]
SHOW_HIDE = RECTS["hide_face"]     # the hide face; the show face covers all of it but column 18
SHOW_FACE = RECTS["show_face"]
RULES = RECTS["rules"]
BOARD_PANEL = RECTS["board"]
CARD = RECTS["card"]
STATUS = RECTS["status"]
STRIP = RECTS["strip"]
MINIMISE = RECTS["minimise"]
CLOSE = RECTS["close"]
WHOLE = RECTS["window"]
WINDOW_SIZE = WHOLE[2:]

# The generation label, in board pixels: its left edge and height are fixed, its width grows with
# the number and depends on the font. Presses go only to the part every caption covers
# (board_label_press, inside LABEL_SURE) or well clear of where it may reach.
LABEL_SURE = RECTS["board_label_sure"]
LABEL_UNSURE = RECTS["board_label_unsure"]
LABEL_PRESS = RECTS["board_label_press"]
# Where the alert stands while it is up: presses made while an alert may still be pending stay off
# it, since whether the program handles them before or after the alert's pause decides whether
# they meet it.
ALERT_AREA = RECTS["board_alert_area"]

CLOSE_POINT = POINTS["close"]
BACKGROUND_POINT = POINTS["background"]
SHOW_POINT = POINTS["show"]
STRIP_POINT = POINTS["strip"]


class Mismatch(Exception):
    """The window or the program is not what the model says."""


# How each build's program is told of double-clicks: which press is the second of one, from the
# presses as the system stamped them. One rule a build, named by the soak's --double-click option
# (checks/soak.sh chooses it from the build under test); every rule also starts over after a
# double-click (a third quick press is a press of its own) and pairs a press only with the press of
# any button just before it.
#   limit_ms    the double-click time
#   inclusive   whether a press made exactly limit_ms after the one before still pairs
#   distance    how far, in screen pixels either way, the second press may lie from the first
DoubleClickRule = collections.namedtuple("DoubleClickRule", "limit_ms inclusive distance")
DOUBLE_CLICK_RULES = {
    # The SDL backend's rule, IsSecondPress of platform/backend/DoubleClick.h, over the X server's
    # times of the presses (the browser's backend applies it too, over the page's time stamps).
    "backend": DoubleClickRule(limit_ms=500, inclusive=True, distance=2),
    # Wine's, which the Windows program leaves double-clicks to (its window class asks for them):
    # the same button on the same window within the double-click time, strictly (500 ms by default),
    # and strictly within half the SM_CXDOUBLECLK x SM_CYDOUBLECLK rectangle (4 x 4 by default) of
    # the first press either way: at most a pixel. Wine stamps an X press with the server's time
    # less an offset to its own clock, set at the first event it reads and only ever raised, when
    # an event seems to come from its future (read sooner after it was made than any before): the
    # interval Wine sees between two presses is the server's, or shorter by what the offset rose
    # in between, which can only tell for presses near the limit (the soak keeps its presses far
    # from it and counts those within NEAR_MS of it). Every press of the soak reaches the main
    # window (the tooltip lets the pointer's messages through), so "the same window" always holds.
    "wine": DoubleClickRule(limit_ms=500, inclusive=False, distance=1),
}


class DoubleClicks:
    """The presses in the order they were made, and which of them the system pairs into
    double-clicks by one of DOUBLE_CLICK_RULES."""

    NEAR_MS = 5   # a press this close to the limit may pair either way under Wine's clock offset

    def __init__(self, rule):
        self.name = rule
        self.rule = DOUBLE_CLICK_RULES[rule]
        self.last = None    # (button, screen x, screen y, system ms, second of a double-click)
        self.near_limit = 0  # presses made within NEAR_MS of the double-click time after the one before

    def press(self, button, point, ms):
        """Whether this press, at screen point (x, y) and the system's time ms (which may wrap at
        2^32), is the second of a double-click; remembers it."""
        rule = self.rule
        second = False
        if self.last:
            pbutton, px, py, pms, psecond = self.last
            elapsed = (ms - pms) % (1 << 32)
            in_time = elapsed <= rule.limit_ms if rule.inclusive else elapsed < rule.limit_ms
            near = abs(point[0] - px) <= rule.distance and abs(point[1] - py) <= rule.distance
            second = not psecond and pbutton == button and in_time and near
            if pbutton == button and near and abs(elapsed - rule.limit_ms) <= self.NEAR_MS:
                self.near_limit += 1
        self.last = (button, point[0], point[1], ms, second)
        return second

    def may_pair(self, button, point):
        """Whether a press now at this screen point could be the second of a double-click with the
        last one, were it made quickly enough."""
        if not self.last:
            return False
        pbutton, px, py, _, psecond = self.last
        return (not psecond and pbutton == button and abs(px - point[0]) <= self.rule.distance
                and abs(py - point[1]) <= self.rule.distance)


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
