"""The scenarios' driver for a program on an X server: the Linux program, or the Windows program
under Wine. checks/scenario.sh brings up the X server, openbox, the check's Wine prefix and the bell
watcher (harness.sh), then runs the scenario here with their display in DISPLAY; this side starts
the program, drives it through XTest (xdotool), reads the window back from the screen (soak_screen.py)
and asks the X helpers of tests/e2e whether the pointer is grabbed."""
import os
import re
import signal
import subprocess
import time

from driver import HERE, TIMEOUT, Driver, Failure
from soak_screen import Screen, bells, run


def error_box_constants():
    """The OK button's size and its margin above the bottom of the box the program draws itself,
    as the backend's rule has them."""
    text = open(os.path.join(HERE, "..", "..", "..", "platform", "backend", "ErrorBox.h")).read()
    size = re.search(r"constexpr TSize ErrorBoxButtonSize\{(\d+), *(\d+)\}", text)
    margin = re.search(r"constexpr int ErrorBoxMargin = (\d+)", text)
    return (int(size[1]), int(size[2])), int(margin[1])


ERROR_BOX_BUTTON, ERROR_BOX_MARGIN = error_box_constants()


class XDriver(Driver):
    def __init__(self, program, bells_file, pointer_grabbed, **kwargs):
        super().__init__(**kwargs)
        self.program = program
        self.bells_file = bells_file
        self.pointer_grabbed = pointer_grabbed
        self.words = tuple(os.environ.get("PELZUNY_E2E_BUILD", "sdl").split())
        self.double_click = "wine" if self.build_is("wine") else "backend"
        self.process = None
        self.window = None
        self.last_press = 0.0      # when the last stream with a press was sent (time.monotonic())
        self.pressed_at = None     # the last press: (button, screen x, screen y)
        self.pointer = (0, 0)      # where the last move left the pointer
        self.box_window = None     # the error box's window, once seen

    # --- the program -----------------------------------------------------------------------------
    def start(self):
        """Starts the program with the pointer parked off its window; waits for its window and the
        first frame it reports. Under Wine the program also traces its button and placing messages,
        which a failing check shows."""
        self.send([("move", 5, 5)])
        env = dict(os.environ, PELZUNY_REPORT_FIRST_FRAME="1",
                   PELZUNY_TRACE_INPUT="1" if self.build_is("wine") else "0")
        os.makedirs(self.artifacts, exist_ok=True)
        self.err_path = os.path.join(self.artifacts, "program.err")
        with open(os.path.join(self.artifacts, "program.out"), "w") as out, open(self.err_path, "w") as err:
            self.process = subprocess.Popen(self.program, env=env, stdout=out, stderr=err)

        def window():
            ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Pelzuny$"],
                                 capture_output=True, text=True).stdout.split()
            return bool(ids), ids[0] if ids else "none"
        self.window = self.wait_for('the window "Pelzuny"', window)

        def first_frame():
            with open(self.err_path, errors="replace") as err:
                return any(line.startswith("first-frame ") for line in err), "no first-frame line"
        self.wait_for("the first frame", first_frame)

    def exit_status(self):
        return self.process.poll()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def hold(self):
        os.kill(self.process.pid, signal.SIGSTOP)

    def go_on(self):
        os.kill(self.process.pid, signal.SIGCONT)

    # --- the window --------------------------------------------------------------------------------
    def place(self):
        return Screen(None, self.window).geometry()[:2]

    def shot(self):
        screen = Screen(None, self.window)
        screen.origin = self.place()
        return screen.grab()

    # --- input -----------------------------------------------------------------------------------
    def send(self, steps):
        """The stream in one xdotool command, so that its pauses are the ones asked for however
        busy the machine. A press asked to come apart waits out the double-click time first when
        it could pair with the last press: of the same button, within the rule's distance of it."""
        words, pressed = [], False
        for at, step in enumerate(steps):
            kind = step[0]
            if kind == "apart":
                if self.could_pair(steps[at + 1:]):
                    # Well over the double-click time since the last press: this stream's own, or
                    # the last stream's, counted from when that was sent.
                    wait = 0.7 if pressed else 0.7 - (time.monotonic() - self.last_press)
                    if not words and wait > 0:
                        time.sleep(wait)
                    elif wait > 0:
                        words += ["sleep", f"{wait:.3f}"]
            elif kind == "move":
                words += ["mousemove", str(step[1]), str(step[2])]
                self.pointer = step[1:3]
            elif kind in ("press", "release"):
                words += ["mousedown" if kind == "press" else "mouseup", str(step[1])]
                if kind == "press":
                    pressed = True
                    self.pressed_at = (step[1], *self.pointer)
            elif kind == "sleep":
                words += ["sleep", f"{step[1]:.3f}"]
            else:
                raise ValueError(f"no input {step!r}")
        if words:
            run(["xdotool"] + words)
        if pressed:
            self.last_press = time.monotonic()

    def could_pair(self, steps):
        """Whether the next press of steps could be the second of a double-click with the last."""
        if self.pressed_at is None:
            return False
        point = self.pointer
        for step in steps:
            if step[0] == "move":
                point = step[1:3]
            elif step[0] == "press":
                button, x, y = self.pressed_at
                distance = self.rule.distance
                return step[1] == button and abs(point[0] - x) <= distance and abs(point[1] - y) <= distance
        return False

    def key(self, name):
        run(["xdotool", "key", name])

    def beeps(self):
        return bells(self.bells_file)

    def error_box(self):
        """The program's dialog window, its client area on the screen, or None."""
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                             capture_output=True, text=True).stdout.split()
        for window in ids:
            kind = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"], capture_output=True, text=True).stdout
            if window != self.window and "_NET_WM_WINDOW_TYPE_DIALOG" in kind:
                self.box_window = window
                return Screen(None, window).geometry()
        return None

    def press_error_box_ok(self):
        """The Windows program's box is the system's own: Return presses its default button, OK,
        once the box has the keyboard. The box the program draws itself: a click on its OK button,
        centred, its margin above the box's bottom edge (platform/backend/ErrorBox.h)."""
        if self.build_is("win32"):
            self.error_box_key("Return")
            return
        x, y, w, h = self.error_box()
        _, button_height = ERROR_BOX_BUTTON
        self.send([("apart",), ("move", x + w // 2, y + h - ERROR_BOX_MARGIN - (button_height + 1) // 2),
                   ("sleep", 0.05), ("press", 1), ("sleep", 0.03), ("release", 1)])

    def error_box_key(self, name):
        """A key to the box, once it has the keyboard."""
        self.error_box()
        self.wait_for("the error box to have the keyboard", lambda: (lambda active: (
            active == self.box_window, f"the active window {active}"))(
            subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip()))
        self.key(name)

    def tooltip_shown(self):
        """Another visible window of the program's than its own: its tooltip."""
        return Screen(self.process.pid, self.window).popup_shown()

    def pointer_free(self):
        return subprocess.run([self.pointer_grabbed]).returncode != 0


def failure_report(driver):
    """The program's last words on stderr, for a failing scenario."""
    try:
        with open(driver.err_path, errors="replace") as err:
            return err.readlines()[-40:]
    except (AttributeError, OSError):
        return []


__all__ = ["XDriver", "Failure", "TIMEOUT", "failure_report"]
