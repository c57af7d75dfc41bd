#!/usr/bin/python3
"""The picture checks pass the committed assets and catch each fault that would break the program.

Run: /usr/bin/python3 tests/assets/check_pictures_test.py   (exit status 0 when all hold)
"""

import io
import os
import struct
import sys

from PIL import Image, ImageDraw

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_pictures as chk  # noqa: E402

FILES, EXTRA = chk.read_assets(os.path.join(ROOT, "assets"))


def encode(img, subsampling=0, progressive=False, version=b"\x01\x02"):
    out = io.BytesIO()
    img.save(out, "JPEG", quality=97, subsampling=subsampling, progressive=progressive)
    data = bytearray(out.getvalue())
    data[11:13] = version
    return bytes(data)


def repaint(name, paint):
    """The picture decoded, painted on, and stored again the way the generator stores it."""
    img = chk.decode(FILES[name])
    paint(img, ImageDraw.Draw(img))
    return encode(img, 2 if name == "form/Imtekst.jpg" else 0)


def patch(name, offset, fmt, value):
    data = bytearray(FILES[name])
    struct.pack_into(fmt, data, offset, value)
    return bytes(data)


def cell_box(column, row):
    x, y = chk.cell_origin(column, row)
    return (x, y, x + 12, y + 12)


def uncut(img, d):
    # Cell (34, 1) made to look whole: white inside, a full grid square round it.
    d.rectangle(cell_box(34, 1), fill=(255, 255, 255))
    d.rectangle((480, 18, 494, 32), outline=(20, 20, 20))


def shift_close_mark(img, d):
    img.paste(img.crop((672, 3, 688, 20)), (673, 3))


BOARD, WINDOW, CARD = "rcdata/TloPlansza.jpg", "form/ImTlo.jpg", "form/Imtekst.jpg"
# (what goes wrong, picture, faulty bytes, words a fault must contain; None: no fault)
CASES = [
    ("board stored again unchanged", BOARD, lambda: repaint(BOARD, lambda i, d: None), None),
    ("window stored again unchanged", WINDOW, lambda: repaint(WINDOW, lambda i, d: None), None),
    ("JFIF 1.01 header", BOARD, lambda: encode(chk.decode(FILES[BOARD]), version=b"\x01\x01"),
     "JFIF version"),
    ("progressive JPEG", WINDOW, lambda: encode(chk.decode(FILES[WINDOW]), progressive=True),
     "SOF0"),
    ("board with halved chroma", BOARD, lambda: encode(chk.decode(FILES[BOARD]), 2),
     "sampling"),
    ("rules card at full chroma", CARD, lambda: encode(chk.decode(FILES[CARD]), 0),
     "sampling"),
    ("board a pixel short", BOARD, lambda: encode(chk.decode(FILES[BOARD]).crop((0, 0, 577, 354))),
     "want (578, 354)"),
    ("sprite at 96 dpi", chk.SPRITE, lambda: patch(chk.SPRITE, 24, "<i", 3780), "header"),
    ("sprite with one pixel off", chk.SPRITE, lambda: patch(chk.SPRITE, 40 + 40 * 6 + 18, "B", 0),
     "168 of 169"),
    ("icon image height 32", chk.ICON, lambda: patch(chk.ICON, 22 + 8, "<i", 32), "image header"),
    ("icon at 4 bpp", chk.ICON, lambda: patch(chk.ICON, 12, "<H", 4), "entry"),
    ("dirty cell", BOARD, lambda: repaint(BOARD, lambda i, d: d.point((290, 155), (150, 150, 150))),
     "cell (20, 10) inside"),
    ("grid line broken", BOARD, lambda: repaint(BOARD, lambda i, d: d.point((32, 200), (255, 255, 255))),
     "cell (1, 14) inside"),
    ("frame over a cell", BOARD, lambda: repaint(BOARD, lambda i, d: d.rectangle(cell_box(33, 1), fill=(128, 128, 128))),
     "cell (33, 1) inside"),
    ("corner cell left whole", BOARD, lambda: repaint(BOARD, uncut), "(34, 1) outside the outline looks whole"),
    ("close mark a pixel right", WINDOW, lambda: repaint(WINDOW, shift_close_mark), "close mark spans"),
    ("status ground marked", WINDOW, lambda: repaint(WINDOW, lambda i, d: d.point((300, 530), (170, 170, 170))),
     "status ground"),
    ("title strip too short", WINDOW, lambda: repaint(WINDOW, lambda i, d: d.rectangle((560, 3, 585, 20), fill=(255, 255, 255))),
     "title strip"),
    ("inner frame opened", WINDOW, lambda: repaint(WINDOW, lambda i, d: d.line((7, 300, 7, 310), fill=(255, 255, 255))),
     "inner frame"),
    ("ink at a button's edge", "form/ImNastepne.jpg",
     lambda: repaint("form/ImNastepne.jpg", lambda i, d: d.point((154, 10), (0, 0, 0))), "edge pixel"),
]


def main():
    failures = []
    faults = chk.check_all(FILES)
    if faults or EXTRA:
        failures.append("committed assets: %s" % (faults + EXTRA))
    for what, name, make, words in CASES:
        faults = chk.check_file(name, make())
        if words is None and faults or words is not None and not any(words in f for f in faults):
            failures.append("%s: expected a fault with %r, got %s" % (what, words, faults))
    for failure in failures:
        print("FAIL", failure)
    print("%d cases, %d failed" % (len(CASES) + 1, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
