#!/usr/bin/python3
"""The pixel parity check's screen side (checks/parity.sh): waiting, in one process, until a
rectangle of the screen shows a state and has stayed still, and comparing two walks' pictures.

    parity.py serve
        Reads watch commands from stdin, one a line, its words separated by tabs, and answers
        each on stdout; one process serves a whole check, so that no capture waits for Python
        to start. A command:
            OUT.png X Y W H SCALE [condition...]
        Answered "ready" once the rectangle (screen pixels) has been grabbed the first time, so
        that the caller acts only then. Grabbed over and over after that; saved to OUT.png once
        the window's own pixels (the grab sampled down by SCALE) meet every condition and the
        grab has not changed for a while, or at once when it is the expected picture; then
        answered "status <digest>" (the status line saved, for a window's rectangle) and "done".
        Answered "failed <what it saw last>" after the timeout. The conditions:
            --board CELLS        board.py's reading of the board panel ("hidden", "-", cells...)
                                 against the board's background picture, --board-picture FILE
            --status DIGEST      the status line's digest (board.py crop)
            --status-not DIGEST  anything but that digest on the status line
            --tooltip            a tooltip: mostly a pale box, with some dark text
            --expected FILE      the picture the other program showed in this state
            --still SECONDS      how long the grab must stay the same (0.3 unless told)
            --timeout SECONDS    (30 unless told)
    parity.py compare FIRST_DIR SECOND_DIR OUT_DIR STATE...
        Compares STATE.png of the two folders; for each that differs prints one line and keeps
        both pictures and one of the differing pixels (red over a faded copy of the first) in
        OUT_DIR as STATE-first.png, STATE-second.png, STATE-diff.png ("/" in a state becomes
        "-").
"""
import argparse
import ctypes
import os
import sys
import time

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import board  # noqa: E402  (the screen reading the other checks use)


class XImage(ctypes.Structure):
    """Xlib's XImage, as far as the pixels: the fields before its functions."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Reads a rectangle of the X screen, and only that: PIL's grab reads the whole screen each
    time, which on a large, busy screen takes longer than the alert stays up."""

    def __init__(self):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the display")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def grab(self, left, top, width, height):
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        pointer = self.x11.XGetImage(self.display, self.root, left, top, width, height, all_planes, z_pixmap)
        if not pointer:
            raise SystemExit(f"cannot read {width}x{height}+{left}+{top} of the screen")
        image = pointer.contents
        if image.bits_per_pixel != 32 or image.byte_order != 0:
            raise SystemExit(f"a screen of {image.bits_per_pixel} bits a pixel, byte order {image.byte_order}")
        # 32-bit pixels on a 24-bit screen, least significant byte first: blue, green, red, unused.
        data = ctypes.string_at(image.data, image.bytes_per_line * height)
        picture = Image.frombuffer("RGB", (width, height), data, "raw", "BGRX", image.bytes_per_line, 1).copy()
        self.x11.XFree(image.data)
        self.x11.XFree(ctypes.cast(pointer, ctypes.c_void_p))
        return picture


def own_pixels(grab, scale):
    """The window's own pixels: every SCALE-th screen pixel, as the harness's shots sample them."""
    if scale == 1:
        return grab
    return grab.resize((grab.width // scale, grab.height // scale), Image.NEAREST)


def about_window(args):
    return args.board is not None or args.status is not None or args.status_not is not None


def unmet(grab, scale, args):
    """What the grab shows against the conditions: None when it meets them all, else a note."""
    notes = []
    if args.tooltip:
        grey = own_pixels(grab, scale).convert("L")
        light = sum(grey.point(lambda v: 255 if v > 191 else 0).histogram()[255:])
        dark = sum(grey.point(lambda v: 255 if v < 102 else 0).histogram()[255:])
        if light * 2 < grey.width * grey.height or dark < 20:
            notes.append(f"no tooltip yet ({light} light and {dark} dark pixels of {grey.width * grey.height})")
    if not about_window(args):
        return "; ".join(notes) or None
    window = own_pixels(grab, scale)
    if args.board is not None:
        seen = board.read(window, args.board_picture)
        if seen != args.board:
            notes.append(f"board {seen}")
    if args.status is not None or args.status_not is not None:
        digest = board.crop(window, "status")
        if (args.status is not None and digest != args.status) or digest == args.status_not:
            notes.append(f"status {digest}")
    return "; ".join(notes) or None


def watch(args, screen):
    expected = Image.open(args.expected).convert("RGB").tobytes() if args.expected else None
    deadline = time.monotonic() + args.timeout
    ready = False
    last, since, seen = None, 0.0, "nothing"
    while time.monotonic() < deadline:
        grab = screen.grab(args.x, args.y, args.width, args.height)
        now = time.monotonic()
        if not ready:
            print("ready", flush=True)
            ready = True
        pixels = grab.tobytes()
        if pixels != last:
            last, since = pixels, now
        seen = unmet(grab, args.scale, args)
        if (expected is not None and pixels == expected) or (seen is None and now - since >= args.still):
            grab.save(args.out)
            if about_window(args):
                print("status", board.crop(own_pixels(grab, args.scale), "status"), flush=True)
            print("done", flush=True)
            return
        time.sleep(0.02)
    print(f"failed: last seen: {seen or 'the state, not yet still'}", flush=True)


def serve():
    parser = argparse.ArgumentParser(prog="parity.py serve")
    parser.add_argument("out")
    for name in ("x", "y", "width", "height", "scale"):
        parser.add_argument(name, type=int)
    parser.add_argument("--board")
    parser.add_argument("--board-picture")
    parser.add_argument("--status")
    parser.add_argument("--status-not")
    parser.add_argument("--tooltip", action="store_true")
    parser.add_argument("--expected")
    parser.add_argument("--still", type=float, default=0.3)
    parser.add_argument("--timeout", type=float, default=30)
    screen = Screen()
    for line in sys.stdin:
        watch(parser.parse_args(line.rstrip("\n").split("\t")), screen)
    return 0


def compare(first_dir, second_dir, out_dir, states):
    os.makedirs(out_dir, exist_ok=True)
    for state in states:
        first = Image.open(os.path.join(first_dir, state + ".png")).convert("RGB")
        second = Image.open(os.path.join(second_dir, state + ".png")).convert("RGB")
        if first.size == second.size and first.tobytes() == second.tobytes():
            continue
        stem = os.path.join(out_dir, state.replace("/", "-"))
        first.save(stem + "-first.png")
        second.save(stem + "-second.png")
        if first.size != second.size:
            print(f"{state}: {first.width}x{first.height} against {second.width}x{second.height}")
            continue
        # A pixel differs when any of its channels does, by however little.
        red, green, blue = ImageChops.difference(first, second).split()
        differs = ImageChops.lighter(ImageChops.lighter(red, green), blue).point(lambda v: 255 if v else 0)
        count = differs.histogram()[255]
        faded = Image.blend(first, Image.new("RGB", first.size, (255, 255, 255)), 0.7)
        faded.paste((255, 0, 0), mask=differs)
        faded.save(stem + "-diff.png")
        left, top, right, bottom = differs.getbbox()
        print(f"{state}: {count} pixels differ, within {right - left}x{bottom - top}+{left}+{top}")
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == "serve":
        return serve()
    if len(argv) >= 5 and argv[1] == "compare":
        return compare(argv[2], argv[3], argv[4], argv[5:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
