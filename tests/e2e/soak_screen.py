"""The soak's screen helpers: the program's window and process as the soak sees them, pointer input
through xdotool, screenshots of the window and what board.py reads off them, waiting."""
import subprocess
import time

from PIL import ImageGrab

import board
from soak_model import WINDOW_SIZE, Mismatch

SCREEN = (1280, 1024)


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs).stdout


class Screen:
    """The program's window on the screen. origin is the window's top-left corner as last read;
    points given to the methods are in window pixels."""

    def __init__(self, pid, window):
        self.pid = pid
        self.window = window
        self.origin = (0, 0)
        self.shot = None           # the last screenshot of the window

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

    def move(self, x, y):
        point = self.screen(x, y)
        self.xdotool(["mousemove", point[0], point[1]])

    # --- reading the screen ------------------------------------------------------------------
    def grab(self):
        left, top = self.origin
        image = ImageGrab.grab(bbox=(left, top, left + WINDOW_SIZE[0], top + WINDOW_SIZE[1]))
        self.shot = image
        return image

    @staticmethod
    def digest(image, region):
        return board.crop(image, region)

    def popup_shown(self):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid)],
                             capture_output=True, text=True).stdout.split()
        return any(i != self.window for i in ids)

    @staticmethod
    def wait_for(what, condition, timeout):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise Mismatch(f"timed out after {timeout:.0f} s waiting for {what}")
            time.sleep(0.03)

    def window_at_rest(self):
        before = self.geometry()[:2]
        time.sleep(0.2)
        now = self.geometry()[:2]
        self.origin = now
        return now == before

    # --- the program's process -----------------------------------------------------------------
    def program_alive(self):
        try:
            with open(f"/proc/{self.pid}/stat") as stat:
                return stat.read().split(") ")[-1][0] != "Z"
        except FileNotFoundError:
            return False

    def memory(self):
        """The program's VmRSS and VmHWM, in kB."""
        values = {}
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0])
        return values


def bells(bells_file):
    """How many bells the bell watcher has written to its file."""
    with open(bells_file) as lines:
        return sum(1 for line in lines if line.strip() == "bell")
