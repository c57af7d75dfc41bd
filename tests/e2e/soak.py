#!/usr/bin/python3
"""A long, seeded run of a fast person's pointer input against a model of the window.

Started by soak.sh, which brings up the X server, the window manager, the program and a bell
watcher; this script drives the program through XTest (xdotool), keeps its own model of what the
window must show (soak_model.py: the view state, the colony stepped by board.py's independent Life,
the generation number, which control each press reaches and which presses make clicks), and at
checkpoints waits until the program has handled every input made so far, then compares the screen
with the model (soak_screen.py reads it). It ends the program by the close hot spot; soak.sh checks
the exit status.

    soak.py --pid PID --window ID --board BOARD.jpg --form FORM_DIR --bells BELLS_FILE
            --presses PRESSES_FILE --artifacts DIR [--seed N] [--events N] [--leave-when-read]

Input goes on while the program is held by the board's alert, as a person's would: the model
handles it afterwards in the order it was made, as the program must. Which presses pair into
double-clicks the model decides by the program's own rule from the times the X server gave them
(read from a press watcher beside the program), not from the pauses this script asked for: a busy
machine may hold one of its commands past the double-click time. Every random choice comes
from the seed, so a failure is replayed by running again with the seed it prints.
"""
import argparse
import collections
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board  # noqa: E402  (the checks' own Life and screen reading)
from places import CELLS, POINTS, RECTS, cell_of, cell_rect, in_placement_area, inside  # noqa: E402
from soak_model import (  # noqa: E402
    ALERT_AREA, BACKGROUND_POINT, BOARD_PANEL, CARD, CLEAR, CLOSE_POINT, LABEL_PRESS, LABEL_UNSURE, NEXT,
    RULES, SHOW_FACE, SHOW_HIDE, SHOW_POINT, STATUS, STRIP, WINDOW_SIZE, Model)
from soak_screen import SCREEN, Mismatch, Screen, bells  # noqa: E402


def cell_press_corner(column, row):
    """The window pixel a pixel above and left of cell (column, row)'s picture."""
    x, y, _, _ = cell_rect(column, row)
    return BOARD_PANEL[0] + x - 1, BOARD_PANEL[1] + y - 1


class PressClock:
    """The presses as the X server stamped them, from the press watcher's lines "press <button>
    <ms>", in the order this script made them; and the program's double-click rule over them."""

    LIMIT_MS = 500
    DISTANCE = 2

    def __init__(self, path):
        self.file = open(path)
        self.partial = ""   # the start of a line the watcher has not finished writing
        self.heard = collections.deque()  # server times read and not yet taken
        self.taken = 0
        self.last = None    # (button, screen x, screen y, server ms, second of a double-click)
        self.unpaired = 0   # presses sent as one quick run that the server's times kept apart

    def times(self, count):
        """The server's times of the next count presses, once the watcher has heard them. Reads
        on from where the last call stopped."""
        deadline = time.monotonic() + 30
        while len(self.heard) < count:
            text = self.partial + self.file.read()
            *lines, self.partial = text.split("\n")
            self.heard.extend(int(line.split()[2]) for line in lines if line.startswith("press "))
            if len(self.heard) >= count:
                break
            if time.monotonic() > deadline:
                raise Mismatch(f"the press watcher heard {self.taken + len(self.heard)} presses, "
                               f"{self.taken + count} were made")
            time.sleep(0.01)
        self.taken += count
        return [self.heard.popleft() for _ in range(count)]

    def press(self, button, point, ms):
        """Whether this press is the second of a double-click; remembers it."""
        second = False
        if self.last:
            pbutton, px, py, pms, psecond = self.last
            second = (not psecond and pbutton == button and (ms - pms) % (1 << 32) <= self.LIMIT_MS
                      and abs(point[0] - px) <= self.DISTANCE and abs(point[1] - py) <= self.DISTANCE)
        self.last = (button, point[0], point[1], ms, second)
        return second


class Soak(Screen):
    """The run: the events, chosen from the seed, and the checkpoints."""

    def __init__(self, options):
        super().__init__(options.pid, options.window)
        self.options = options
        self.rng = random.Random(options.seed)
        self.model = Model()
        self.events = 0
        self.log = collections.deque(maxlen=20)
        self.last_press = None     # (button, screen x, screen y, second, time sent)
        self.clock = PressClock(options.presses)
        self.alert_pending = False
        self.checkpoints = 0
        self.labels = {}           # generation number -> digest of the label, learnt on first sight
        self.status_blank = None
        self.memory_seen = []      # (event, VmRSS kB, VmHWM kB)
        self.drags = self.drags_as_aimed = 0
        self.kinds = collections.Counter()
        self.views_seen = collections.Counter()
        self.burst = 0             # clicks on the next-generation button still to come in a row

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
        previous_ms = 0
        for i, ms in enumerate(self.clock.times(count)):
            # Presses of one command are meant 80 ms apart at one point, each pairing with the one
            # before unless that was itself the second of a double-click; the server's times say
            # whether they did.
            meant = i > 0 and not second
            second = self.clock.press(button, point, ms)
            if meant and not second:
                self.clock.unpaired += 1
                done.append(f"(press {i + 1} came {ms - previous_ms} ms after the one before: no double-click)")
            previous_ms = ms
            done.append(self.model.press(x, y, button, second))
            rx, ry = release_at if (i == count - 1 and release_at) else (x, y)
            done.append(self.model.release(rx, ry, button))
        self.note_press(button, point, second, time.monotonic())
        if any(d.startswith("alert") for d in done):
            self.alert_pending = True
        return ", ".join(d for d in done if d)

    # --- choosing places ---------------------------------------------------------------------
    def allowed(self, x, y, press):
        bx, by = x - BOARD_PANEL[0], y - BOARD_PANEL[1]
        if inside(LABEL_UNSURE, bx, by) and not inside(LABEL_PRESS, bx, by):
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
            return self.presses(*SHOW_POINT, 1, 1) + " (the show face, instead of leaving the window)"
        # From a checkpoint, so that what the board shows next can only come from this press.
        self.checkpoint("before leaving the window")
        x, y = self.point("cell")
        point, outside = self.screen(x, y), self.screen(*to)
        self.may_pair(1, point)
        self.xdotool(["mousemove", point[0], point[1], "sleep", 0.02, "mousedown", 1, "sleep", 0.03])
        second = self.clock.press(1, point, self.clock.times(1)[0])
        self.note_press(1, point, second, time.monotonic())
        done = self.model.press(x, y, 1, second)
        expected = board.show(self.model.colony)
        self.wait_for(f"the press at ({x},{y}) to show ({expected})",
                      lambda: board.read(self.grab(), self.options.board) == expected, 30)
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
        second = self.clock.press(1, start, self.clock.times(1)[0])
        self.note_press(1, start, second, time.monotonic())
        self.model.press(sx, sy, 1, second)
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

    def checkpoint(self, why):
        self.settle()
        image = self.shot
        model = self.model
        _, seen = board.view(image, self.options.board, self.options.form)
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
        while bells(self.options.bells) < model.alerts and time.monotonic() < deadline:
            time.sleep(0.05)
        if bells(self.options.bells) != model.alerts:
            raise Mismatch(f"{bells(self.options.bells)} bells rung for {model.alerts} alerts")
        self.alerts_checked = model.alerts
        self.alert_pending = False
        self.checkpoints += 1
        self.views_seen[model.view()] += 1
        memory = self.memory()
        self.memory_seen.append((self.events, memory["VmRSS"], memory["VmHWM"]))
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
        self.presses(*SHOW_POINT, 1, 1)    # the show face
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
        start, end = self.memory_seen[0], self.memory_seen[-1]
        print(f"soak with seed {self.options.seed}: {self.events} events in {took:.0f} s, "
              f"{self.checkpoints} checkpoints, all matching the model")
        print(f"  actions: {dict(self.kinds)}")
        print(f"  views at checkpoints: {dict(self.views_seen)}; alerts (and bells): {self.model.alerts}; "
              f"drags: {self.drags}, {self.drags_as_aimed} ending where aimed; "
              f"quick presses the server's times kept apart: {self.clock.unpaired}; "
              f"highest generation seen: {max(self.labels)}")
        print(f"  memory: VmRSS {start[1] / 1024:.1f} MB at start, {end[1] / 1024:.1f} MB at the end "
              f"(lowest {min(m[1] for m in self.memory_seen) / 1024:.1f}, highest {max(m[1] for m in self.memory_seen) / 1024:.1f}); "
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
    parser.add_argument("--presses", required=True, help="the press watcher's output")
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--events", type=int, default=300)
    parser.add_argument("--leave-when-read", action="store_true",
                        help="leave the window only once the program shows it has read the press")
    options = parser.parse_args()
    sys.exit(Soak(options).run())


if __name__ == "__main__":
    main()
