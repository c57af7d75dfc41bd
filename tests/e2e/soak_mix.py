"""The soak's event mix and its record: what a fast person does next, chosen from the seed and the
model alone, and the lines a run prints (its checkpoints, its summary, its failure). A driver (the
X one, soak.py) carries each action out on the program under test, tells the model what it did, and
compares the screen with the model at the checkpoints the mix asks for; the same seed makes the
same actions for every driver and every build, as long as the model goes the same way."""
import collections
import random

import board
from places import CELLS, POINTS, RECTS, cell_of, cell_rect, in_placement_area, inside
from soak_model import (
    ALERT_AREA, BOARD_PANEL, CARD, CLEAR, LABEL_PRESS, LABEL_UNSURE, NEXT, RULES, SHOW_FACE, SHOW_HIDE,
    SHOW_POINT, STATUS, STRIP, WINDOW_SIZE, Mismatch)

# One action; points are window pixels (the window's top-left corner is (0, 0)), and may lie off the
# window where a release or a move is made outside it.
#   Presses       count quick presses and releases of a button at (x, y), as one run so that they
#                 pair into double-clicks as a person's would; the last release at release_at when
#                 that is not None. slow: two such single presses, kept apart by well over the
#                 double-click time (count is then 2).
#   Move          the pointer to (x, y), no button held
#   Drag          the window by its title strip from (x, y) towards the screen point target (where
#                 the window's corner is aimed), the pointer moving in len(pauses) steps, each
#                 followed by that pause in seconds; starts from a checkpoint
#   LeaveWhenRead a left press on a cell at (x, y), then, once the screen shows it read, the
#                 pointer leaves and the button is released at release_at, off the window; starts
#                 from a checkpoint
# what: the action as the run's log tells it, before what the model did.
Presses = collections.namedtuple("Presses", "what x y button count release_at slow")
Move = collections.namedtuple("Move", "what x y")
Drag = collections.namedtuple("Drag", "what x y target pauses")
LeaveWhenRead = collections.namedtuple("LeaveWhenRead", "what x y release_at")

# How often each kind of action comes, and where presses go: the mix of every driver.
ACTIONS = [("click", 62), ("double", 8), ("triple", 2), ("apart", 7), ("hover", 16), ("drag", 1.5),
           ("slow_pair", 1), ("leave", 1)]
PRESS_KINDS = [("cell", 30), ("next", 24), ("off_area", 2), ("label", 2), ("clear", 2), ("show_face", 5),
               ("hide_column", 1), ("rules", 4), ("card", 2), ("background", 4), ("status", 1), ("strip", 1)]
BUTTONS = [(1, 6), (3, 2), (2, 1)]   # left, right, middle
# A finger is the left button, and cannot hover: the touch mix has no moves with no button held and
# presses only the left button (a finger's press still moves the pointer first, to where it comes
# down).
TOUCH_LEFT_OUT = ("hover",)
BURST_CHANCE = 0.03                  # before each action: a run of 3 to 15 clicks on next begins
CHECKPOINT_EVERY = (10, 30)          # events between checkpoints, drawn anew after each
PAUSE = (0.05, 0.15)                 # seconds between two events
DRAG_MARGIN = 10                     # a drag aims the window at least this far inside the screen


def cell_press_corner(column, row):
    """The window pixel a pixel above and left of cell (column, row)'s picture."""
    x, y, _, _ = cell_rect(column, row)
    return BOARD_PANEL[0] + x - 1, BOARD_PANEL[1] + y - 1


class Mix:
    """The actions of one run, from its seed. The driver calls start() once the run's opening
    checkpoints are made, then for each event next_action() (once the one before has been carried
    out and told to the model), checkpoint_due() after carrying it out and pause() before the next;
    and checkpointed() after every checkpoint it makes."""

    def __init__(self, seed, model, screen_size, leave_when_read=False, touch=False):
        """screen_size: the screen's (width, height) in pixels, where drags aim and releases off
        the window go. touch: what one finger does (TOUCH_LEFT_OUT)."""
        self.rng = random.Random(seed)
        # The scheduled checkpoints come from a stream of their own, so that they fall after the
        # same events for every mix of one seed (the mouse's and the finger's).
        self.schedule = random.Random(f"checkpoints {seed}")
        self.model = model
        self.screen_size = screen_size
        self.leave_when_read = leave_when_read
        self.actions = [(name, weight) for name, weight in ACTIONS if not (touch and name in TOUCH_LEFT_OUT)]
        self.buttons = BUTTONS[:1] if touch else BUTTONS
        self.burst = 0             # clicks on the next-generation button still to come in a row
        self.alerts_checked = 0    # the model's alerts at the last checkpoint, which the driver's waits allow for
        self.kinds = collections.Counter()
        self.until_checkpoint = None

    # --- when ----------------------------------------------------------------------------------
    def start(self):
        """The run begins (after its checkpoints at the start): the first scheduled checkpoint is
        drawn."""
        self.until_checkpoint = self.schedule.randint(*CHECKPOINT_EVERY)

    def checkpoint_due(self, last):
        """Whether a scheduled checkpoint comes after the event just made (always after the last)."""
        self.until_checkpoint -= 1
        if self.until_checkpoint > 0 and not last:
            return False
        self.until_checkpoint = self.schedule.randint(*CHECKPOINT_EVERY)
        return True

    def pause(self):
        return self.rng.uniform(*PAUSE)

    def checkpointed(self):
        self.alerts_checked = self.model.alerts

    # --- where ---------------------------------------------------------------------------------
    def allowed(self, x, y, press):
        bx, by = x - BOARD_PANEL[0], y - BOARD_PANEL[1]
        if inside(LABEL_UNSURE, bx, by) and not inside(LABEL_PRESS, bx, by):
            return False
        # Presses made while an alert may still be pending stay off where it stands: whether the
        # program handles them before or after its pause decides whether they meet it.
        if press and self.model.alerts > self.alerts_checked and inside(ALERT_AREA, bx, by):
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
                area, pitch = RECTS["placement"], CELLS[2]
                column = rng.randint(area[0], area[0] + area[2] - 1)
                row = rng.randint(area[1], area[1] + area[3] - 1)
                # Anywhere in the pitch-wide square the cell owns, from a pixel above and left of
                # its picture.
                left, top = cell_press_corner(column, row)
                x, y = left + rng.randint(0, pitch - 1), top + rng.randint(0, pitch - 1)
            elif kind == "off_area":
                bx, by = rng.randrange(BOARD_PANEL[2]), rng.randrange(BOARD_PANEL[3])
                if in_placement_area(*cell_of(bx, by)):
                    continue
                x, y = bx + BOARD_PANEL[0], by + BOARD_PANEL[1]
            elif kind == "label":
                x = BOARD_PANEL[0] + rng.randint(LABEL_PRESS[0], LABEL_PRESS[0] + LABEL_PRESS[2] - 1)
                y = BOARD_PANEL[1] + rng.randint(LABEL_PRESS[1], LABEL_PRESS[1] + LABEL_PRESS[3] - 1)
            elif kind == "hide_column":
                x, y = POINTS["hide_column"][0], rng.randint(SHOW_HIDE[1], SHOW_HIDE[1] + SHOW_HIDE[3] - 1)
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

    def outside_window(self, origin):
        """A point on the screen beside the window whose corner is at origin, in window pixels."""
        left, top = origin
        while True:
            sx, sy = self.rng.randrange(self.screen_size[0]), self.rng.randrange(self.screen_size[1])
            if not inside((left - 5, top - 5, WINDOW_SIZE[0] + 10, WINDOW_SIZE[1] + 10), sx, sy):
                return sx - left, sy - top

    def press_kind(self):
        kinds, weights = zip(*PRESS_KINDS)
        return self.rng.choices(kinds, weights)[0]

    def button(self):
        buttons, weights = zip(*self.buttons)
        return self.rng.choices(buttons, weights)[0]

    # --- what ----------------------------------------------------------------------------------
    def next_action(self, origin):
        """The next action of a fast person, the window's corner being at screen point origin."""
        rng = self.rng
        model = self.model
        # Now and then a person steps the colony several times in a row, which also takes the
        # generation label past the numbers a toggle keeps resetting it to.
        if self.burst == 0 and rng.random() < BURST_CHANCE:
            self.burst = rng.randint(3, 15)
        if self.burst > 0:
            self.burst -= 1
            self.kinds["step"] += 1
            x, y = self.point("next")
            return Presses(f"click at ({x},{y}) on {model.hit(x, y)}", x, y, 1, 1, None, False)
        actions, weights = zip(*self.actions)
        action = rng.choices(actions, weights)[0]
        # While the board is away, a person mostly brings it back.
        if model.view() != "B" and action == "click" and rng.random() < 0.3:
            kind = "show_face" if not model.board_on else rng.choice(["card", "rules", "background"])
        else:
            kind = self.press_kind()
        self.kinds[action] += 1
        if action == "hover":
            x, y = self.point(rng.choice(["anywhere", kind]), press=False)
            return Move(f"move to ({x},{y}) over {model.hit(x, y)}", x, y)
        if action == "drag":
            return self.drag()

        x, y = self.point(kind)
        button = self.button()
        over = model.hit(x, y)
        if action in ("click", "double", "triple"):
            count = {"click": 1, "double": 2, "triple": 3}[action]
            return Presses(f"{action} button {button} at ({x},{y}) on {over}", x, y, button, count, None, False)
        if action == "slow_pair":
            return Presses(f"two clicks 0.7 s apart, button {button} at ({x},{y}) on {over}", x, y, button, 2,
                           None, True)
        # A press here and the release elsewhere: the left button on the strip would drag the
        # window, which drag() does with its own checks; other buttons on the strip are released
        # where they were pressed, since without the capture the strip would not see the release.
        if over == "strip":
            return Presses(f"press and release button {button} on the strip at ({x},{y})", x, y, button, 1, None,
                           False)
        if action == "leave":
            return self.leave(x, y, over, origin)
        to = self.point(self.press_kind(), press=False)
        return Presses(f"press button {button} at ({x},{y}) on {over}, release at {to} over {model.hit(*to)}",
                       x, y, button, 1, to, False)

    def leave(self, x, y, over, origin):
        """A left press, then the pointer leaves the window and the button is released there:
        the pressed control keeps the pointer, so the release reaches it, and makes no click.
        The release outside may come before the program has read the press, as when a fast
        person meets a busy program; the press must still end there. With leave_when_read the
        pointer leaves only once the program shows that it has read the press (a press on a
        cell, from a checkpoint: the cell toggled)."""
        to = self.outside_window(origin)
        if not self.leave_when_read:
            return Presses(f"press button 1 at ({x},{y}) on {over}, release at {to} outside the window", x, y, 1, 1,
                           to, False)
        if not self.model.board_shown():
            return Presses("the show face, instead of leaving the window", *SHOW_POINT, 1, 1, None, False)
        # The driver makes a checkpoint first, so that what the board shows next can only come
        # from this press.
        self.checkpointed()
        x, y = self.point("cell")
        return LeaveWhenRead(f"press button 1 at ({x},{y}), seen read, release at {to} outside the window", x, y, to)

    def drag(self):
        """Drags the window by its title strip to a random place on the screen, with the pointer
        moving in a few fast steps. The driver starts it from a checkpoint, so that the window is
        where it was last seen, and reads the window's place anew afterwards."""
        self.checkpointed()
        rng = self.rng
        sx, sy = self.point("strip")
        width, height = self.screen_size
        target = (rng.randrange(DRAG_MARGIN, width - WINDOW_SIZE[0] - DRAG_MARGIN),
                  rng.randrange(DRAG_MARGIN, height - WINDOW_SIZE[1] - DRAG_MARGIN))
        pauses = [round(rng.uniform(0.01, 0.04), 3) for _ in range(rng.randint(2, 8))]
        return Drag(f"drag from ({sx},{sy}) in {len(pauses)} steps towards {target}", sx, sy, target, pauses)


class Record:
    """What a run tells: a line a checkpoint, and at the end the summary (or the failure). memory and
    peak: the names of the program's memory figures the driver reads (a process's VmRSS and VmHWM;
    a driver without a peak passes None for it); the figures are in kB."""

    def __init__(self, seed, events, memory="VmRSS", peak="VmHWM"):
        self.seed = seed
        self.events = events
        self.memory_name = memory
        self.peak_name = peak
        self.checkpoints = 0
        self.views_seen = collections.Counter()
        self.memory_seen = []      # (event, memory kB, peak kB or None)
        self.drags = self.drags_as_aimed = 0
        self.unpaired = 0          # presses sent as one quick run that the system's times kept apart
        self.log = collections.deque(maxlen=20)
        self.labels = {}           # generation number -> digest of the label, learnt on first sight

    def checkpoint(self, event, why, model, memory_kb, peak_kb=None):
        self.checkpoints += 1
        self.views_seen[model.view()] += 1
        self.memory_seen.append((event, memory_kb, peak_kb))
        return (f"checkpoint {self.checkpoints} after event {event} ({why}): view {model.view()}, "
                f"{len(model.colony)} live cells, generation {model.generation}, {model.alerts} alerts; "
                f"{self.memory_name} {memory_kb / 1024:.1f} MB")

    def compare(self, model, seen, label, beeps):
        """Holds what a checkpoint saw to the model: seen is board.view's reading of the screen
        (what the board shows, whether the rules card and the show face are shown), label the
        digest of the generation label when the board is shown, beeps how many alerts the system
        has sounded. Raises Mismatch."""
        expected = (board.show(model.colony) if model.board_shown() else "hidden",
                    "yes" if model.text else "no", "no" if model.board_on else "yes")
        names = ("board", "rules card shown", "show face shown")
        differ = [f"{n}: expected {e}, seen {s}" for n, e, s in zip(names, expected, seen) if e != s]
        if differ:
            raise Mismatch(f"view {model.view()}: " + "; ".join(differ))
        # The label's number cannot be read off the screen, so each number's look is learnt when
        # it is first seen (1 at the start): a count that strays from the model's (a step missed
        # or made twice, a toggle or clear that does not restart it) shows as one number looking
        # two ways or two numbers looking alike.
        if model.board_shown():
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
        if beeps != model.alerts:
            raise Mismatch(f"{beeps} beeps sounded for {model.alerts} alerts")

    def summary(self, took, model, mix, double_clicks):
        """The closing lines of a run that matched the model throughout."""
        start, end = self.memory_seen[0], self.memory_seen[-1]
        figures = [m[1] for m in self.memory_seen]
        peak = f"; {self.peak_name} {end[2] / 1024:.1f} MB" if end[2] is not None else ""
        return [
            f"soak with seed {self.seed}: {self.events} events in {took:.0f} s, {self.checkpoints} checkpoints, "
            "all matching the model",
            f"  actions: {dict(mix.kinds)}",
            f"  views at checkpoints: {dict(self.views_seen)}; alerts (and beeps): {model.alerts}; "
            f"drags: {self.drags}, {self.drags_as_aimed} ending where aimed; "
            f"double-clicks by the {double_clicks.name} rule; quick presses the system's times kept apart: "
            f"{self.unpaired}; presses within {double_clicks.NEAR_MS} ms of the double-click time: "
            f"{double_clicks.near_limit}; highest generation seen: {max(self.labels)}",
            f"  memory: {self.memory_name} {start[1] / 1024:.1f} MB at start, {end[1] / 1024:.1f} MB at the end "
            f"(lowest {min(figures) / 1024:.1f}, highest {max(figures) / 1024:.1f}){peak}",
        ]

    def failure(self, event, problem, model, screen_file):
        """The lines that tell a mismatch, and how to replay it."""
        lines = [f"MISMATCH with seed {self.seed} at event {event} of {self.events}: {problem}",
                 f"the model: view {model.view()}, generation {model.generation}, colony {board.show(model.colony)}",
                 "the last events:"]
        lines += ["  " + line for line in self.log]
        lines += [f"the screen last read: {screen_file} among the run's files (kept in $E2E_ARTIFACTS when set)",
                  f"to replay: add --seed {self.seed} --events {self.events}"]
        return lines

