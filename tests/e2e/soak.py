#!/usr/bin/python3
"""A long, seeded run of a fast person's pointer input against a model of the window: the driver
of every build, through X for the Linux program and for the Windows program under Wine, and
through the browser for the page.

Through X it is started by checks/soak.sh, which brings up the X server, the window manager, the
program and watchers of the display's bells and presses. With --page it opens the page itself, in
Chromium through tests/web/soak_driver.mjs (soak_page.py). Either way this script takes its actions
from the event mix (soak_mix.py), carries them out (through XTest, xdotool; or through the
browser's own input pipeline), keeps the model of what the window must show (soak_model.py: the
view state, the colony stepped by board.py's independent Life, the generation number, which
control each press reaches and which presses make clicks), and at checkpoints waits until the
program has handled every input made so far, then compares the window's pixels with the model
(soak_screen.py reads the X screen, soak_page.py the page's) and the beeps heard with the model's
alerts. It ends the program by the close hot spot; checks/soak.sh checks the exit status, and
with --page this script waits for the page to show the end.

    soak.py --pid PID --window ID --board BOARD.jpg --form FORM_DIR --bells BELLS_FILE
            --presses PRESSES_FILE --artifacts DIR [--seed N] [--events N]
            [--double-click backend|wine] [--leave-when-read]
    soak.py --page SITE_DIR|URL --board BOARD.jpg --form FORM_DIR --artifacts DIR [--seed N]
            [--events N] [--leave-when-read] [--touch | --keys]

Input goes on while the program is held by the board's alert, as a person's would: the model
handles it afterwards in the order it was made, as the program must. Which presses pair into
double-clicks the model decides by the rule of the system that pairs them for the program under
test (--double-click: the SDL backend's own, or Wine's; soak_model.py states both) from the times
the X server gave them (read from a press watcher beside the program), not from the pauses this
script asked for: a busy machine may hold one of its commands past the double-click time. Wine
rings the display's bell for the Windows program's MessageBeep, so the bell watcher counts the
alerts' beeps of both programs. Every random choice comes from the seed, so a failure is replayed
by running again with the seed it prints.

The page pairs presses into double-clicks by the backend's own rule over the time stamps of its
pointer events, which this script gives them (the system's clock as each input is sent); it counts
its beeps itself (window.pelzunyPage.beeps), and its memory is the page's JS heap, read after a
garbage collection. A page that reports an error fails the run. With the browser or the browser
checks' npm packages missing, the run is skipped (status 77).

With --touch the page is a phone's (soak_page.py) and one finger gives all of the pointer input: it
comes down where a press is made, moves while it is down and lifts for the release. The mix then
leaves out what a finger cannot do (soak_mix.py's TOUCH_LEFT_OUT: hovering, the right and middle
buttons), and the wait at a checkpoint cannot rest a pointer on the close hot spot for its tooltip
(a finger's press puts tooltips away, and its lift takes the pointer out of the window): the finger
nudges the window by its title strip instead, and back, and the window moves only once the
program has handled the press and the move, after every input made before them.

With --keys the page's single left clicks on the window's parts are made by the keyboard through
the page's access layer wherever a key clicks what the mouse would (PageSoak.key_point).
"""
import argparse
import collections
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board  # noqa: E402  (the checks' own Life and screen reading)
from places import cell_of  # noqa: E402
from soak_mix import Drag, LeaveWhenRead, Mix, Move, Record  # noqa: E402
from soak_model import (  # noqa: E402
    BACKGROUND_POINT, BOARD_PANEL, CLOSE_POINT, DOUBLE_CLICK_RULES, SHOW_POINT, STRIP_POINT, WINDOW_SIZE, DoubleClicks,
    Mismatch,
    Model)
from soak_page import Page, Skipped  # noqa: E402
from soak_screen import SCREEN, Screen, bells  # noqa: E402


# How far the finger's wait at a checkpoint moves the window along the screen, and back.
NUDGE = 8


class PressWatcher:
    """The presses as the X server stamped them, from the press watcher's lines "press <button>
    <ms>", in the order this script made them."""

    def __init__(self, path):
        self.file = open(path)
        self.partial = ""   # the start of a line the watcher has not finished writing
        self.heard = collections.deque()  # server times read and not yet taken
        self.taken = 0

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


class Soak:
    """The run: the mix's actions carried out on the program, and the checkpoints. A side of the
    run (XSoak, PageSoak) adds the screen and input of the program under test: soak_screen.py's
    Screen calls, the presses' times (watcher.times(count)), the beeps heard (beeps()) and the
    program's memory (memory_figures(): kB, and a peak or None, as the record names them)."""

    def __init__(self, options, screen_size, memory_names):
        self.options = options
        self.model = Model()
        self.mix = Mix(options.seed, self.model, screen_size, options.leave_when_read, options.touch)
        self.record = Record(options.seed, options.events, *memory_names)
        self.events = 0
        self.double_clicks = DoubleClicks(options.double_click)
        self.last_sent = 0.0       # when the last presses were sent (time.monotonic())
        self.status_blank = None

    def may_pair(self, button, point):
        """Keeps a press that could make a double-click with the last one apart from it by well over
        the double-click time, so that only the presses meant as one do."""
        if self.double_clicks.may_pair(button, point):
            wait = 0.7 - (time.monotonic() - self.last_sent)
            if wait > 0:
                time.sleep(wait)

    def pressed(self, button, point, ms):
        """Tells the rule of a press the watcher heard; whether it is the second of a double-click."""
        second = self.double_clicks.press(button, point, ms)
        self.last_sent = time.monotonic()
        return second

    def presses(self, x, y, button, count, release_at=None):
        """count quick presses and releases of a button at window point (x, y), one command, so
        that they pair into double-clicks as a person's would; the last release may be made
        elsewhere (release_at, window coordinates, possibly outside the window)."""
        keyed = self.key_point(x, y) if button == 1 and count == 1 and release_at is None else None
        if keyed:
            x, y = keyed
        point = self.screen(x, y)
        self.may_pair(button, point)
        if not (keyed and self.key_click(x, y)):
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
        for i, ms in enumerate(self.watcher.times(count)):
            # Presses of one command are meant 80 ms apart at one point, each pairing with the one
            # before unless that was itself the second of a double-click; the server's times say
            # whether they did.
            meant = i > 0 and not second
            second = self.pressed(button, point, ms)
            if meant and not second:
                self.record.unpaired += 1
                done.append(f"(press {i + 1} came {ms - previous_ms} ms after the one before: no double-click)")
            previous_ms = ms
            done.append(self.model.press(x, y, button, second))
            rx, ry = release_at if (i == count - 1 and release_at) else (x, y)
            done.append(self.model.release(rx, ry, button))
        return ", ".join(d for d in done if d)

    def key_point(self, x, y):
        """Where a left click at window point (x, y) is made by the keyboard instead, when this side
        does that: the point the key clicks, or None. Through X, never."""
        return None

    # --- the actions ---------------------------------------------------------------------------
    def act(self, action):
        """Carries out one of the mix's actions; returns its description with what it did."""
        if isinstance(action, Move):
            self.move(action.x, action.y)
            return action.what
        if isinstance(action, Drag):
            return f"{action.what}: {self.drag(action)}"
        if isinstance(action, LeaveWhenRead):
            return f"{action.what}: {self.leave_when_read(action)}"
        if action.slow:
            first = self.presses(action.x, action.y, action.button, 1)
            return f"{action.what}: {first}; {self.presses(action.x, action.y, action.button, 1)}"
        return f"{action.what}: {self.presses(action.x, action.y, action.button, action.count, action.release_at)}"

    def leave_when_read(self, action):
        """A left press on a cell, from a checkpoint; the pointer leaves the window and the button
        is released there once the board shows the cell toggled."""
        self.checkpoint("before leaving the window")
        x, y = action.x, action.y
        point, outside = self.screen(x, y), self.screen(*action.release_at)
        self.may_pair(1, point)
        self.xdotool(["mousemove", point[0], point[1], "sleep", 0.02, "mousedown", 1, "sleep", 0.03])
        second = self.pressed(1, point, self.watcher.times(1)[0])
        done = self.model.press(x, y, 1, second)
        expected = board.show(self.model.colony)
        self.wait_for(f"the press at ({x},{y}) to show ({expected})",
                      lambda: board.read(self.grab(), self.options.board) == expected, 30)
        self.xdotool(["mousemove", outside[0], outside[1], "sleep", 0.03, "mouseup", 1, "sleep", 0.03])
        return done + self.model.release(*action.release_at, 1)

    def drag(self, action):
        """Drags the window by its title strip, from a checkpoint, so that the window is where it
        was last seen; afterwards the window's place is read anew."""
        self.checkpoint("before a drag")
        sx, sy, target, count = action.x, action.y, action.target, len(action.pauses)
        start = self.screen(sx, sy)
        self.may_pair(1, start)
        steps = ["mousemove", start[0], start[1], "sleep", 0.02, "mousedown", 1, "sleep", 0.05]
        for i, pause in enumerate(action.pauses, 1):
            px = start[0] + (target[0] + sx - start[0]) * i // count
            py = start[1] + (target[1] + sy - start[1]) * i // count
            steps += ["mousemove", px, py, "sleep", pause]
        steps += ["mouseup", 1, "sleep", 0.03]
        self.xdotool(steps)
        second = self.pressed(1, start, self.watcher.times(1)[0])
        self.model.press(sx, sy, 1, second)
        self.model.release(sx, sy, 1)
        self.record.drags += 1
        self.await_idle(moved=True)
        if self.origin == target:
            self.record.drags_as_aimed += 1
        left, top = self.origin
        width, height = self.mix.screen_size
        if not (0 <= left <= width - WINDOW_SIZE[0] and 0 <= top <= height - WINDOW_SIZE[1]):
            raise Mismatch(f"after the drag towards {target} the window is at {self.origin}, "
                           "partly off the screen")
        return f"the window is at {self.origin}"

    def await_idle(self, moved=False):
        """Waits until the program has handled every input made so far. The close hot spot's
        tooltip shows only once the pointer has rested on it, which no other input does: when it
        is up, everything before the move there has been handled. Then the pointer goes to the
        background and the status line goes blank: the shot of that is the screen to compare.
        After a drag, the window may still move until the program has read the release, so its
        place is read again until the tooltip comes where it was looked for."""
        if not self.program_alive():
            raise Mismatch("the program has ended")
        # Each alert made since the last checkpoint (the mix counts them) holds the program for 2 s.
        timeout = 30 + 2.5 * (self.model.alerts - self.mix.alerts_checked)
        if self.options.touch:
            self.nudge(moved, timeout)
            self.grab()
            return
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

    def nudge(self, moved, timeout):
        """The finger's wait until the program has handled every input made so far: it comes down
        on the title strip and moves NUDGE pixels along it (towards the middle of the screen) and
        back, a step at a time, until the window follows; then it goes to where it was when the
        program read the press, and lifts: the window is back where it was. A drag follows the
        pointer's latest place, read at the press and at each move, so a press the program reads
        late (after an alert's pause) finds the finger moved already, and the moves made until then
        move nothing: the window is NUDGE pixels either way of its place once it follows, which
        tells where the finger was at the press. After a drag the window's place is read once it
        has come to rest, and read again should the nudge not take it from there."""
        width = self.mix.screen_size[0]
        for attempt in range(20):
            if moved:
                self.wait_for("the window to come to rest", self.window_at_rest, timeout)
            origin = self.origin
            step = NUDGE if origin[0] + NUDGE <= width - WINDOW_SIZE[0] else -NUDGE
            start = self.screen(*STRIP_POINT)
            self.may_pair(1, start)
            self.xdotool(["mousemove", *start, "mousedown", 1])
            self.model.press(*STRIP_POINT, 1, self.pressed(1, start, self.watcher.times(1)[0]))
            finger, place = start[0], origin
            deadline = time.monotonic() + (10 if moved else timeout)
            while place == origin and time.monotonic() < deadline:
                finger = start[0] + step if finger == start[0] else start[0]
                self.xdotool(["mousemove", finger, start[1]])
                # The finger's pace: a few readings of the window's place between two steps.
                for _ in range(3):
                    place = self.geometry()[:2]
                    if place != origin:
                        break
                    time.sleep(0.03)
            pressed_at = finger - (place[0] - origin[0])
            followed = place[1] == origin[1] and place != origin and pressed_at in (start[0], start[0] + step)
            if not (followed or moved):
                raise Mismatch(f"the window at {origin} did not follow a finger nudging it {step} pixels along "
                               f"(in {timeout:.0f} s it came to {place})")
            self.xdotool(["mousemove", pressed_at if followed else start[0], start[1], "sleep", 0.02,
                          "mouseup", 1, "sleep", 0.03])
            self.model.release(*STRIP_POINT, 1)
            if followed:
                self.wait_for(f"the window back at {origin}", lambda: self.geometry()[:2] == origin, timeout)
                return
        raise Mismatch(f"the window did not follow the finger's nudge in {attempt + 1} tries")

    def checkpoint(self, why):
        self.await_idle()
        image = self.shot
        model = self.model
        _, seen = board.view(image, self.options.board, self.options.form)
        label = self.digest(image, "label") if model.board_shown() else None
        # The beeps may be counted a moment after the screen shows the alert: the bell watcher is
        # an X client of its own (the page counts its beeps as it sounds them).
        deadline = time.monotonic() + 10
        while self.beeps() < model.alerts and time.monotonic() < deadline:
            time.sleep(0.05)
        self.record.compare(model, seen, label, self.beeps())
        self.mix.checkpointed()
        print(self.record.checkpoint(self.events, why, model, *self.memory_figures()), flush=True)

    # --- the run -------------------------------------------------------------------------------
    def start(self):
        self.origin = self.geometry()[:2]
        if not self.options.touch:
            self.move(*BACKGROUND_POINT)
            time.sleep(0.3)
            self.status_blank = self.digest(self.grab(), "status")
        self.checkpoint("at start")
        self.presses(*SHOW_POINT, 1, 1)    # the show face
        self.record.log.append("#0 click the show face: board on")
        self.checkpoint("board shown")

    def fail(self, problem):
        if self.shot is not None:
            self.shot.save(os.path.join(self.options.artifacts, "mismatch.png"))
        for line in self.record.failure(self.events, problem, self.model, "mismatch.png"):
            print(line, file=sys.stderr)

    def run(self):
        began = time.monotonic()
        try:
            self.start()
            self.mix.start()
            while self.events < self.options.events:
                self.events += 1
                description = self.act(self.mix.next_action(self.origin))
                self.record.log.append(f"#{self.events} {description}")
                last = self.events == self.options.events
                if self.mix.checkpoint_due(last):
                    self.checkpoint("final" if last else "scheduled")
                time.sleep(self.mix.pause())
        except Mismatch as problem:
            self.fail(str(problem))
            return 1
        except (subprocess.CalledProcessError, OSError) as problem:
            # A helper failing (the X server gone, the program ended) still tells where.
            self.fail(f"{problem} {getattr(problem, 'stderr', '') or ''}".strip())
            return 1
        for line in self.record.summary(time.monotonic() - began, self.model, self.mix, self.double_clicks):
            print(line)
        # The end, by the close hot spot as a person would; soak.sh expects a clean exit.
        close = self.screen(*CLOSE_POINT)
        self.may_pair(1, close)
        self.xdotool(["mousemove", close[0], close[1], "sleep", 0.02, "mousedown", 1, "sleep", 0.03,
                      "mouseup", 1, "sleep", 0.03])
        return 0


class XSoak(Soak, Screen):
    """The run through X: the program's window on the X server, the display's bells as the bell
    watcher counts them, the presses' times as the press watcher hears them."""

    def __init__(self, options):
        Screen.__init__(self, options.pid, options.window)
        Soak.__init__(self, options, SCREEN, ("VmRSS", "VmHWM"))
        self.watcher = PressWatcher(options.presses)

    def beeps(self):
        return bells(self.options.bells)

    def memory_figures(self):
        memory = self.memory()
        return memory["VmRSS"], memory["VmHWM"]


class PageSoak(Soak, Page):
    """The run through the browser: the page's window, its beeps and its JS heap (soak_page.py)."""

    def __init__(self, options):
        Page.__init__(self, options.page, options.artifacts, options.touch)
        Soak.__init__(self, options, self.screen_size, ("JS heap", None))
        self.keyed = 0   # the left clicks made by the keyboard, with --keys

    def key_point(self, x, y):
        """With --keys, a single left click on a part of the page's access layer is that part
        focused by the keyboard and Enter pressed on it, which clicks the part's middle: where the
        model has the middle reach what (x, y) reaches (the same control, on the board the same
        cell), the middle, which the model takes as the press's point (the double-click rule pairs
        presses by their points). Quick runs of clicks, and presses released elsewhere, stay the
        mouse's."""
        if not self.options.keys:
            return None
        middle = self.part_clicked(x, y)
        if middle is None or self.model.hit(*middle) != self.model.hit(x, y):
            return None
        if self.model.hit(x, y) in ("board", "label") and cell_of(x - BOARD_PANEL[0], y - BOARD_PANEL[1]) != cell_of(
                middle[0] - BOARD_PANEL[0], middle[1] - BOARD_PANEL[1]):
            return None
        return middle

    def key_click(self, x, y):
        """The key's click (soak_page.py), counted; False when the part went meanwhile, and the
        mouse clicks there instead."""
        if not Page.key_click(self, x, y):
            return False
        time.sleep(0.03)
        self.keyed += 1
        return True

    def run(self):
        try:
            status = Soak.run(self)
            if self.options.keys:
                print(f"left clicks made by the keyboard: {self.keyed}")
            if status == 0:
                # The close hot spot was clicked: the page must show the end, with no error.
                try:
                    self.ended(30)
                    print("the page shows the program's end")
                except Mismatch as problem:
                    self.fail(str(problem))
                    status = 1
            return status
        finally:
            self.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", help="the browser's build: its site folder (served on 127.0.0.1) or the "
                        "page's URL; without it the program is one on the X server, named by --pid and --window")
    parser.add_argument("--pid", type=int)
    parser.add_argument("--window")
    parser.add_argument("--board", required=True, help="the board's background picture")
    parser.add_argument("--form", required=True, help="the folder of the window's pictures")
    parser.add_argument("--bells", help="the bell watcher's output")
    parser.add_argument("--presses", help="the press watcher's output")
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--events", type=int, default=300)
    parser.add_argument("--double-click", choices=sorted(DOUBLE_CLICK_RULES), default="backend",
                        help="whose rule pairs the presses into double-clicks: the program's backend's "
                        "(SDL), or Wine's (the Windows program)")
    parser.add_argument("--leave-when-read", action="store_true",
                        help="leave the window only once the program shows it has read the press")
    parser.add_argument("--touch", action="store_true",
                        help="the page as a phone's, all of its pointer input one finger's (with --page)")
    parser.add_argument("--keys", action="store_true",
                        help="with --page: a left click on a part of the page's access layer by the keyboard "
                        "(the part focused by Tab and the arrows, then Enter) wherever it reaches what the "
                        "mouse's would")
    options = parser.parse_args()
    if options.keys and options.page is None:
        parser.error("--keys is the page's: its access layer takes the keys")
    if options.page is None:
        missing = [f"--{name}" for name in ("pid", "window", "bells", "presses") if getattr(options, name) is None]
        if missing:
            parser.error(f"the soak through X needs {', '.join(missing)}")
        if options.touch:
            parser.error("a finger's input is the page's: --touch needs --page")
        sys.exit(XSoak(options).run())
    if options.double_click != "backend":
        parser.error("the page pairs presses by the backend's rule: --double-click backend")
    # As the X checks' harness has it, a run that gathers its checks' artefacts (tests/e2e/load.sh)
    # gets them in its folder named for the test.
    if os.environ.get("E2E_ARTIFACTS_UNDER") and os.environ.get("E2E_TEST"):
        options.artifacts = os.path.join(os.environ["E2E_ARTIFACTS_UNDER"], os.environ["E2E_TEST"])
    os.makedirs(options.artifacts, exist_ok=True)
    try:
        soak = PageSoak(options)
    except Skipped:
        sys.exit(77)
    sys.exit(soak.run())


if __name__ == "__main__":
    main()
