#!/usr/bin/python3
"""The board as the checks see it: an independent Life on the cut-cornered board, and the
colony read back off a screenshot of the window.

    board.py life CELLS STEPS          the colony after STEPS generations
    board.py read WINDOW.png BOARD.jpg what the board panel shows
    board.py crop WINDOW.png NAME      a digest of one region (label, status) of the window
    board.py looks WINDOW.png PICTURE X Y  "yes" if the window shows PICTURE at (X, Y), else "no"
    board.py view WINDOW.png BOARD.jpg FORM_DIR  the view state, then what it was told by

CELLS is a list of "column,row" (1-based) separated by spaces; "-" is the empty colony. Colonies
are printed the same way, sorted by column, then row.
"""
import hashlib
import os
import sys

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from places import RECTS, box, cell_rect  # noqa: E402  (the window's places, shared with the shell)

COLUMNS, ROWS = 38, 22
BOARD_AT = RECTS["board"][:2]      # the board panel's top-left corner in the window
BOARD_SIZE = RECTS["board"][2:]
LIVE = (0x20, 0x2D, 0x72)  # every pixel of the creature sprite
TOLERANCE = 8              # decoder rounding between the program's JPEG decode and ours

# Rectangles in board pixels (left, top, right, bottom; right and bottom excluded).
LABEL = box(RECTS["board_label"])
ALERT = box(RECTS["board_alert"])

# Regions of the window that `crop` digests.
REGIONS = {
    "label": (BOARD_AT[0] + LABEL[0], BOARD_AT[1] + LABEL[1],
              BOARD_AT[0] + LABEL[2], BOARD_AT[1] + LABEL[3]),
    "status": box(RECTS["status"]),
}


def image(source):
    """A picture as RGB, from a file (a path or an open file) or from a picture already read."""
    if isinstance(source, Image.Image):
        return source.convert("RGB")
    return Image.open(source).convert("RGB")


def outside(column, row):
    """The cells cut off by the board's frame never hold a creature."""
    return column - row >= 33 or column + row >= 56 or (column <= 5 and row >= 19)


def parse(text):
    cells = set()
    for item in text.split():
        if item != "-":
            column, row = item.split(",")
            cells.add((int(column), int(row)))
    return cells


def show(cells):
    return " ".join(f"{c},{r}" for c, r in sorted(cells)) or "-"


def step(cells):
    counts = {}
    for c, r in cells:
        for dc in (-1, 0, 1):
            for dr in (-1, 0, 1):
                if dc or dr:
                    counts[(c + dc, r + dr)] = counts.get((c + dc, r + dr), 0) + 1
    return {
        (c, r)
        for (c, r), n in counts.items()
        if 1 <= c <= COLUMNS and 1 <= r <= ROWS and not outside(c, r)
        and (n == 3 or (n == 2 and (c, r) in cells))
    }


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def alert_shown(board):
    """Red text on an opaque white line."""
    line = board.crop(ALERT)
    colours = line.getcolors(line.width * line.height)
    white = sum(n for n, colour in colours if colour == (255, 255, 255))
    red = sum(n for n, colour in colours if colour == (255, 0, 0))
    return white > line.width * line.height // 2 and red >= 50


def read(window_png, board_jpg):
    """Prints "hidden" when the board panel is not on screen; otherwise the live cells, after
    "alert" when the alert is up. Fails with "garbled" when a cell is neither the creature nor the
    board's background, or the board around the cells is not the background."""
    screen = image(window_png)
    board = screen.crop(BOARD_AT + (BOARD_AT[0] + BOARD_SIZE[0], BOARD_AT[1] + BOARD_SIZE[1]))
    background = Image.open(board_jpg).convert("RGB")
    differs = ImageChops.difference(board, background).convert("L").point(lambda v: 255 if v > TOLERANCE else 0)
    alert = alert_shown(board)

    # Everything but the cells, the label and (when it is up) the alert must be the background.
    # Mostly different is another picture (the board is hidden); slightly different is a fault.
    mask = Image.new("L", BOARD_SIZE, 255)
    hidden_parts = [LABEL] + ([ALERT] if alert else [])
    for rect in hidden_parts:
        mask.paste(0, rect)
    for column in range(1, COLUMNS + 1):
        for row in range(1, ROWS + 1):
            mask.paste(0, box(cell_rect(column, row)))
    frame = ImageChops.multiply(differs, mask)
    wrong = frame.histogram()[255]
    total = mask.histogram()[255]
    if wrong > total // 2:
        return "hidden"
    if wrong:
        return f"garbled: {wrong} pixels around the cells differ from the board, within {frame.getbbox()}"

    live, garbled = set(), []
    for column in range(1, COLUMNS + 1):
        for row in range(1, ROWS + 1):
            rect = box(cell_rect(column, row))
            if any(overlaps(rect, part) for part in hidden_parts):
                continue
            square = board.crop(rect)
            if square.getcolors(1) == [(169, LIVE)]:
                live.add((column, row))
            elif differs.crop(rect).getbbox():
                garbled.append(f"{column},{row}")
    if garbled:
        return "garbled: cells neither creature nor background: " + " ".join(garbled)
    return ("alert " if alert else "") + show(live)


def crop(window_png, name):
    region = image(window_png).crop(REGIONS[name])
    return hashlib.sha1(region.tobytes()).hexdigest()[:16]


def looks(window_png, picture_file, x, y):
    picture = Image.open(picture_file).convert("RGB")
    region = image(window_png).crop((x, y, x + picture.width, y + picture.height))
    differs = ImageChops.difference(region, picture).convert("L").point(lambda v: 255 if v > TOLERANCE else 0)
    return "yes" if differs.histogram()[255] <= picture.width * picture.height // 1000 else "no"


def view(window_png, board_jpg, form):
    """The view state the window shows: A nothing open, B board on (with its cells), C card open,
    D card open over a board that is on, "?" none of these; each is told by the board panel, the
    card and the face of the show/hide button. Returns the state and what told it."""
    seen = read(window_png, board_jpg)
    card = looks(window_png, os.path.join(form, "Imtekst.jpg"), *RECTS["card"][:2])
    face = looks(window_png, os.path.join(form, "ImUjawnij.jpg"), *RECTS["show_face"][:2])
    if seen == "hidden":
        state = {("no", "yes"): "A", ("yes", "yes"): "C", ("yes", "no"): "D"}.get((card, face), "?")
    else:
        state = f"B with {seen}" if (card, face) == ("no", "no") else "?"
    return state, (seen, card, face)


def main(argv):
    if len(argv) == 4 and argv[1] == "life":
        cells = parse(argv[2])
        for _ in range(int(argv[3])):
            cells = step(cells)
        print(show(cells))
    elif len(argv) == 4 and argv[1] == "read":
        print(read(argv[2], argv[3]))
    elif len(argv) == 4 and argv[1] == "crop":
        print(crop(argv[2], argv[3]))
    elif len(argv) == 5 and argv[1] == "view":
        state, (seen, card, face) = view(argv[2], argv[3], argv[4])
        print(state)
        print(f"board {seen}, card {card}, show face {face}")
    elif len(argv) == 6 and argv[1] == "looks":
        print(looks(argv[2], argv[3], int(argv[4]), int(argv[5])))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
