"""The scenarios' driver for the page: the program in Chromium, through the soak's page driver
(soak_page.py over tests/web/soak_driver.mjs), opened at device pixel ratio 1 on a desk the X
screen's size, where desk, CSS and window pixels are one. Input goes through the browser's own
pipeline with time stamps this side gives: the page pairs presses into double-clicks by them, so a
stream's pauses are its stamps' gaps however busy the machine."""
import json
import time

from driver import Driver, Failure
from soak_page import Page, Skipped

# The X keysym names the scenarios use, as the browser names the keys.
KEYS = {"Return": "Enter", "Escape": "Escape", "space": "Space"}
APART_MS = 700   # presses this far apart never pair (the rule allows 500 ms)


class PageDriver(Driver):
    words = ("web",)
    double_click = "backend"

    def __init__(self, site, **kwargs):
        super().__init__(**kwargs)
        self.site = site
        self.page = None
        self.clock = 0          # the time stamp of the last input, ms since the epoch
        self.last_press = -APART_MS

    def start(self):
        """Opens the page; the driver answers once the window shows its first frame. The pointer
        starts off the window, on the desk's corner."""
        self.page = Page(self.site, self.artifacts)
        self.send([("move", 2, 2)])

    def stop(self):
        if self.page:
            self.page.quit()

    def state(self):
        state = json.loads(self.page.ask("state"))
        if state["errors"]:
            raise Failure("the page reported: " + "; ".join(state["errors"]))
        return state

    def exit_status(self):
        """The page says "ended" once the program has ended, which it does only with status 0."""
        return 0 if self.state()["state"] == "ended" else None

    def hold(self):
        """The page's main thread busy for a second: input sent until go_on reaches it together,
        read after the hold."""
        self.page.ask("hold 1000")

    def go_on(self):
        """The page's hold ends by itself; this waits until the input sent in it has reached the page."""
        self.page.ask("go-on")

    def place(self):
        return tuple(self.state()["window"][:2])

    def shot(self):
        return self.page.grab()

    def send(self, steps):
        """Each input stamped: a stream starts at the system's clock (never before the last input)
        and each pause adds its length to the stamps, as it passes in fact too."""
        stamp = max(self.clock, int(time.time() * 1000))
        for step in steps:
            kind = step[0]
            if kind == "apart":
                stamp = max(stamp, self.last_press + APART_MS)
            elif kind == "move":
                self.page.ask(f"move {step[1]} {step[2]} {stamp}")
            elif kind in ("press", "release"):
                self.page.ask(f"{kind} {step[1]} {stamp}")
                if kind == "press":
                    self.last_press = stamp
            elif kind == "sleep":
                time.sleep(step[1])
                stamp += round(step[1] * 1000)
            else:
                raise ValueError(f"no input {step!r}")
        self.clock = stamp

    def key(self, name):
        self.page.ask(f"key {KEYS.get(name, name)}")

    def beeps(self):
        return self.page.beeps()

    def tooltip_shown(self):
        return self.state()["tooltip"]

    def error_box(self):
        box = json.loads(self.page.ask("errorbox"))
        return tuple(box["box"]) if box["shown"] else None

    def press_error_box_ok(self):
        """A click on the middle of the box's OK button."""
        x, y, w, h = json.loads(self.page.ask("errorbox"))["ok"]
        self.send([("apart",), ("move", x + w // 2, y + h // 2), ("sleep", 0.02), ("press", 1), ("sleep", 0.03),
                   ("release", 1)])

    def error_box_key(self, name):
        self.key(name)

    def pointer_free(self):
        return self.page.ask("captured") == "no"


__all__ = ["PageDriver", "Skipped"]
