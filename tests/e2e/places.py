"""The window's places (places.txt), read here once for every language of the whole-program checks:
board.py, the scenarios and the soak import them; the shell (places.sh) and the browser checks
(places.mjs) take them from this file's output.

    places.py --json    the places as one JSON object: {"rects": {NAME: [left, top, width, height]},
                        "points": {NAME: [x, y]}, "cells": [left, top, pitch, size]}
    places.py --shell   the places as bash assignments to E2E_RECTS, E2E_POINTS (associative
                        arrays the caller declares) and E2E_CELLS, one a line
"""
import json
import os
import shlex
import sys

RECTS = {}    # name -> (left, top, width, height)
POINTS = {}   # name -> (x, y)
CELLS = None  # (left, top, pitch, size) in board pixels


def _load():
    global CELLS
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "places.txt")) as places:
        for line in places:
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            kind, values = words[0], words[1:]
            if kind == "rect":
                RECTS[values[0]] = tuple(int(v) for v in values[1:5])
            elif kind == "point":
                POINTS[values[0]] = tuple(int(v) for v in values[1:3])
            elif kind == "cells":
                CELLS = tuple(int(v) for v in values[:4])
            else:
                raise ValueError(f"places.txt: unknown line: {line.strip()}")


_load()


def inside(rect, x, y):
    return rect[0] <= x < rect[0] + rect[2] and rect[1] <= y < rect[1] + rect[3]


def box(rect):
    """A rectangle as PIL takes it: (left, top, right, bottom), right and bottom excluded."""
    return rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]


def cell_rect(column, row):
    """Where cell (column, row) shows, in board pixels (left, top, width, height)."""
    left, top, pitch, size = CELLS
    return left + pitch * column, top + pitch * row, size, size


def cell_centre(column, row):
    """The window point at the middle of cell (column, row)."""
    x, y, size, _ = cell_rect(column, row)
    return RECTS["board"][0] + x + size // 2, RECTS["board"][1] + y + size // 2


def cell_of(bx, by):
    """The cell a press at board pixel (bx, by) names: each cell owns the pitch-wide square from one
    pixel left of and above its picture; the division truncates toward zero, as the program's."""
    left, top, pitch, _ = CELLS
    return int((bx - left + 1 - pitch) / pitch) + 1, int((by - top + 1 - pitch) / pitch) + 1


def in_placement_area(column, row):
    return inside(RECTS["placement"], column, row)


def as_json():
    return json.dumps({"rects": RECTS, "points": POINTS, "cells": CELLS}, sort_keys=True)


def as_shell():
    words = lambda values: shlex.quote(" ".join(str(v) for v in values))  # noqa: E731
    lines = [f"E2E_RECTS[{name}]={words(rect)}" for name, rect in sorted(RECTS.items())]
    lines += [f"E2E_POINTS[{name}]={words(at)}" for name, at in sorted(POINTS.items())]
    lines.append(f"E2E_CELLS={words(CELLS)}")
    return "\n".join(lines)


if __name__ == "__main__":
    if sys.argv[1:] == ["--json"]:
        print(as_json())
    elif sys.argv[1:] == ["--shell"]:
        print(as_shell())
    else:
        sys.exit(__doc__)
