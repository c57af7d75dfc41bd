"""The soak's browser side: the page's window in Chromium, through the driver process
tests/web/soak_driver.mjs (pointer input through the browser's own pipeline, time stamped here; the
window's pixels from the page's screenshots; the beeps the page counts; its JS heap). It is the X
side (soak_screen.py's Screen) with the page in the X server's place and its desk for the screen:
screen points are desk pixels, which the driver maps to the page's CSS pixels. The page is opened
at device pixel ratio 1 on a desk the X soak's screen's size, with the mouse; or, touch, as a
phone's screen at ratio 3 with one finger. Either way the window is shown at scale 1, one desk
pixel a window pixel."""
import json
import os
import subprocess
import time

from PIL import Image

from soak_model import WINDOW_SIZE, Mismatch
from soak_screen import Screen

DRIVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "soak_driver.mjs")
# The Node that runs the driver (CMake gives the one it found), and the Chromium it starts
# (PELZUNY_CHROMIUM, read by the driver; Debian's /usr/bin/chromium unless told).
NODE = os.environ.get("PELZUNY_NODE", "node")


class DriverError(OSError):
    """The driver could not do what it was asked (the browser gone, say), or has ended."""


class Skipped(Exception):
    """The driver ended before the page was up because the browser or its npm packages are missing."""


class PressStamps:
    """The presses' times as this side stamped them, for soak.py as the X side's press watcher
    gives the server's."""

    def __init__(self):
        self.stamps = []

    def times(self, count):
        """The time stamps of the next count presses made, in the order they were made."""
        if len(self.stamps) < count:
            raise Mismatch(f"{count} presses asked for, {len(self.stamps)} made")
        taken, self.stamps = self.stamps[:count], self.stamps[count:]
        return taken


class Page(Screen):
    """The program's window on the page. origin is the window's top-left corner on the desk as
    last read; points given to the methods are in window pixels, as on the X side."""

    def __init__(self, page, artifacts, touch=False):
        self.process = subprocess.Popen([NODE, DRIVER, "--page", page, "--artifacts", artifacts]
                                        + (["--touch"] if touch else []),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        ready = self.process.stdout.readline().split()
        if not ready or ready[0] != "ready":
            status = self.process.wait()
            if status == 77:
                raise Skipped()
            raise DriverError(f"the page's driver ended with status {status} before the page was up")
        self.screen_size = (int(ready[1]), int(ready[2]))
        if int(ready[3]) != 1:
            raise DriverError(f"the page shows the window at scale {ready[3]}; the soak's points are for scale 1")
        super().__init__(pid=None, window=None)
        self.time_ms = 0           # the time stamp of the last input
        self.watcher = PressStamps()

    def ask(self, line):
        """One command to the driver; its answer."""
        try:
            self.process.stdin.write(line + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            raise DriverError(f"the page's driver has ended (status {self.process.wait()})") from None
        answer = self.process.stdout.readline()
        if not answer:
            raise DriverError(f"the page's driver ended (status {self.process.wait()}) at: {line}")
        answer = answer.rstrip("\n")
        if answer.startswith("error "):
            raise DriverError(f"the page's driver, at \"{line}\": {answer[6:]}")
        return answer

    def quit(self):
        """Ends the driver, which ends the browser; a driver that does not end is killed."""
        if self.process.poll() is None:
            try:
                self.process.stdin.write("quit\n")
                self.process.stdin.close()
            except BrokenPipeError:
                pass
            try:
                self.process.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    # --- input ---------------------------------------------------------------------------------
    def stamp(self):
        """The time stamp of an input made now: the system's clock in ms, never before the last.
        The page pairs presses into double-clicks by these stamps, as the X server's times pair
        the Linux program's, so a press sent late on a busy machine is stamped late too."""
        self.time_ms = max(self.time_ms, int(time.time() * 1000))
        return self.time_ms

    def xdotool(self, steps):
        """Carries out the X side's input, xdotool's words (mousemove x y, mousedown b, mouseup b,
        sleep s; points on the desk), each input sent as it comes and stamped then. A finger (the
        driver's touch) comes down at the last move's point and lifts where it is."""
        words = list(steps)
        while words:
            word = words.pop(0)
            if word == "mousemove":
                x, y = words.pop(0), words.pop(0)
                self.ask(f"move {x} {y} {self.stamp()}")
            elif word in ("mousedown", "mouseup"):
                button, ms = words.pop(0), self.stamp()
                self.ask(f"{'press' if word == 'mousedown' else 'release'} {button} {ms}")
                if word == "mousedown":
                    self.watcher.stamps.append(ms)
            elif word == "sleep":
                time.sleep(float(words.pop(0)))
            else:
                raise ValueError(f"no input {word!r}")

    def part_clicked(self, x, y):
        """The window point a key on the access layer's part at window point (x, y) clicks (its
        middle), or None where the layer has no part."""
        screen = self.screen(x, y)
        answer = self.ask(f"part {screen[0]} {screen[1]}")
        return None if answer == "none" else tuple(int(v) for v in answer.split())

    def key_click(self, x, y):
        """The part at window point (x, y) focused by the keyboard and clicked by Enter, stamped
        now, as a press the watcher hears; False when the part went before the keys reached it
        (and nothing was clicked)."""
        screen, ms = self.screen(x, y), self.stamp()
        if self.ask(f"keyclick {screen[0]} {screen[1]} {ms}") != "ok":
            return False
        self.watcher.stamps.append(ms)
        return True

    # --- reading the page ----------------------------------------------------------------------
    def state(self):
        return json.loads(self.ask("state"))

    def geometry(self):
        return tuple(self.state()["window"])

    def grab(self):
        with Image.open(self.ask("shot")) as shot:
            image = shot.convert("RGB")
        if image.size != WINDOW_SIZE:
            raise DriverError(f"the window's picture came {image.size[0]} x {image.size[1]}")
        self.shot = image
        return image

    def popup_shown(self):
        return self.state()["tooltip"]

    # --- the program ---------------------------------------------------------------------------
    def program_alive(self):
        """Whether the page still runs the program. An error the page reported is a failure of its
        own, told as the page told it."""
        state = self.state()
        if state["errors"]:
            raise Mismatch("the page reported: " + "; ".join(state["errors"]))
        return state["state"] == "running"

    def beeps(self):
        return int(self.ask("beeps"))

    def memory_figures(self):
        """The page's JS heap in use after a garbage collection, in kB, and no peak."""
        used, _ = self.ask("memory").split()
        return int(used) / 1024, None

    def ended(self, timeout):
        """Waits until the page says the program has ended; raises Mismatch if it does not."""
        self.wait_for("the page to show the program's end", lambda: self.state()["state"] == "ended", timeout)
        errors = self.state()["errors"]
        if errors:
            raise Mismatch("the page reported: " + "; ".join(errors))
