#!/usr/bin/python3
"""The board as the checks see it: an independent Life on the cut-cornered board, and the
colony read back off a screenshot of the window.

    board.py life CELLS STEPS          the colony after STEPS generations
    board.py read WINDOW.png BOARD.jpg what the board panel shows
    board.py crop WINDOW.png NAME      a digest of one region (label, status) of the window
    board.py looks WINDOW.png PICTURE X Y  "yes" if the window shows PICTURE at (X, Y), else "no"
    board.py view WINDOW.png BOARD.jpg FORM_DIR  the view state, then what it was told by
    board.py --serve                   the same for the browser checks (tests/web/board.mjs), one
                                       JSON request a line on stdin, one JSON answer a line on stdout

CELLS is a list of "column,row" (1-based) separated by spaces; "-" is the empty colony. Colonies
are printed the same way, sorted by column, then row.
"""
import base64
import hashlib
import json
import os
import sys

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from places import RECTS, box, cell_rect  # noqa: E402  (the window's places, shared with the shell)

COLUMNS, ROWS = 38, 22
BOARD_AT = RECTS["board"][:2]      # the board panel's top-left corner in the window
BOARD_SIZE = RECTS["board"][2:]
LIVE = (0x20, 0x2D, 0x72)  # every pixel of the creature sprite
# How far a pixel of the window may be from the same pixel of a picture the program shows, in grey
# levels of their difference: the rounding between the program's JPEG decode and the decode of the
# picture the window is compared against, by PIL here ("ours") or by Chromium for the browser checks.
TOLERANCE = {"ours": 8, "browser": 8}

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


def differing(a, b, decoded="ours"):
    """Where two pictures of one size differ by more than the decoders' rounding: 255 there, else 0."""
    limit = TOLERANCE[decoded]
    return ImageChops.difference(image(a), image(b)).convert("L").point(lambda v: 255 if v > limit else 0)


def read(window_png, board_jpg, decoded="ours"):
    """Prints "hidden" when the board panel is not on screen; otherwise the live cells, after
    "alert" when the alert is up. Fails with "garbled" when a cell is neither the creature nor the
    board's background, or the board around the cells is not the background. decoded says who
    decoded the board's background (TOLERANCE)."""
    screen = image(window_png)
    board = screen.crop(BOARD_AT + (BOARD_AT[0] + BOARD_SIZE[0], BOARD_AT[1] + BOARD_SIZE[1]))
    differs = differing(board, board_jpg, decoded)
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


def looks(window_png, picture_file, x, y, decoded="ours"):
    """Whether the window shows a picture at (x, y), within the decoders' rounding (a thousandth of
    its pixels may differ)."""
    picture = image(picture_file)
    region = image(window_png).crop((x, y, x + picture.width, y + picture.height))
    differs = differing(region, picture, decoded)
    return "yes" if differs.histogram()[255] <= picture.width * picture.height // 1000 else "no"


def view(window_png, board_jpg, form, decoded="ours"):
    """The view state the window shows: A nothing open, B board on (with its cells), C card open,
    D card open over a board that is on, "?" none of these; each is told by the board panel, the
    card and the face of the show/hide button. form is the folder of the form's pictures, or the
    pictures of the card and the show face themselves (card, show). Returns the state and what
    told it."""
    card_picture, show_picture = (
        (os.path.join(form, "Imtekst.jpg"), os.path.join(form, "ImUjawnij.jpg")) if isinstance(form, str) else form)
    window = image(window_png)
    seen = read(window, board_jpg, decoded)
    card = looks(window, card_picture, *RECTS["card"][:2], decoded)
    face = looks(window, show_picture, *RECTS["show_face"][:2], decoded)
    if seen == "hidden":
        state = {("no", "yes"): "A", ("yes", "yes"): "C", ("yes", "no"): "D"}.get((card, face), "?")
    else:
        state = f"B with {seen}" if (card, face) == ("no", "no") else "?"
    return state, (seen, card, face)


def life(text, generations):
    """The colony written as text after some generations."""
    cells = parse(text)
    for _ in range(generations):
        cells = step(cells)
    return show(cells)


def serve(requests, answers):
    """Answers the browser checks' requests, one JSON object a line, in order; the first line out
    is the board's size, {"columns", "rows"}. A picture in a request is {"width", "height", "rgba"
    (RGBA bytes in base64, rows top to bottom)}, with "keep": N to keep it for later requests, which
    then name it {"kept": N}. The pictures the window is compared against are the browser's decodes.
    Each answer is {"ok": result} or {"error": what went wrong}.

        {"op": "life", "colony": CELLS, "generations": N}     the colony after N generations
        {"op": "read", "window": P, "board": P}               what the board panel shows
        {"op": "view", "window": P, "board": P, "card": P, "show": P}  {"state", "told"}
        {"op": "differing", "a": P, "b": P}                   how many pixels differ beyond rounding
    """
    kept = {}

    def picture(given):
        if "kept" in given:
            return kept[given["kept"]]
        rgba = base64.b64decode(given["rgba"])
        made = Image.frombytes("RGBA", (given["width"], given["height"]), rgba).convert("RGB")
        if "keep" in given:
            kept[given["keep"]] = made
        return made

    def answer(request):
        op = request["op"]
        if op == "life":
            return life(request["colony"], request["generations"])
        if op == "read":
            return read(picture(request["window"]), picture(request["board"]), "browser")
        if op == "view":
            form = picture(request["card"]), picture(request["show"])
            state, (seen, card, face) = view(picture(request["window"]), picture(request["board"]), form, "browser")
            return {"state": state, "told": f"board {seen}, card {card}, show face {face}"}
        if op == "differing":
            return differing(picture(request["a"]), picture(request["b"]), "browser").histogram()[255]
        raise ValueError(f"no request {op!r}")

    print(json.dumps({"columns": COLUMNS, "rows": ROWS}), file=answers, flush=True)
    for line in requests:
        try:
            reply = {"ok": answer(json.loads(line))}
        except Exception as error:  # noqa: BLE001  (told to the check, which fails with it)
            reply = {"error": f"{type(error).__name__}: {error}"}
        print(json.dumps(reply), file=answers, flush=True)


def main(argv):
    if len(argv) == 2 and argv[1] == "--serve":
        serve(sys.stdin, sys.stdout)
    elif len(argv) == 4 and argv[1] == "life":
        print(life(argv[2], int(argv[3])))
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
