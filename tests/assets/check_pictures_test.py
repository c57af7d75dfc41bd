#!/usr/bin/python3
"""The picture checks pass the committed assets and desktop icons and catch each fault that would
break the program or its place on the desktop.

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
ICONS, EXTRA_ICONS = chk.read_desktop_icons(os.path.join(ROOT, "ui", "desktop", "icons"))


def encode(img, subsampling=0, progressive=False, version=b"\x01\x02", optimize=True):
    out = io.BytesIO()
    img.save(out, "JPEG", quality=97, subsampling=subsampling, progressive=progressive, optimize=optimize)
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


def stored_again(name, **options):
    """The picture decoded and stored again with other JPEG options."""
    return lambda: encode(chk.decode(FILES[name]), **options)


def painted(name, paint):
    return lambda: repaint(name, paint)


def dot(xy, colour):
    return lambda img, d: d.point(xy, colour)


def block(box, colour):
    return lambda img, d: d.rectangle(box, fill=colour)


def uncut(img, d):
    # Cell (34, 1) made to look whole: white inside, a full grid square round it.
    d.rectangle(cell_box(34, 1), fill=(255, 255, 255))
    d.rectangle((480, 18, 494, 32), outline=(20, 20, 20))


def shift_close_mark(img, d):
    img.paste(img.crop((672, 3, 688, 20)), (673, 3))


BOARD, WINDOW, CARD = "rcdata/TloPlansza.jpg", "form/ImTlo.jpg", "form/Imtekst.jpg"
WHITE, GREY, BLACK = (255, 255, 255), (150, 150, 150), (0, 0, 0)
# (what goes wrong, picture, faulty bytes, words a fault must contain; None: no fault)
CASES = [
    ("board stored again unchanged", BOARD, painted(BOARD, lambda i, d: None), None),
    ("window stored again unchanged", WINDOW, painted(WINDOW, lambda i, d: None), None),
    ("JFIF 1.01 header", BOARD, stored_again(BOARD, version=b"\x01\x01"), "JFIF version"),
    ("progressive JPEG", WINDOW, stored_again(WINDOW, progressive=True), "SOF0"),
    ("standard Huffman tables", WINDOW, stored_again(WINDOW, optimize=False), "4 of 4 Huffman tables"),
    ("rules card with standard tables", CARD, stored_again(CARD, subsampling=2, optimize=False),
     "Huffman tables are the standard's"),
    ("board with halved chroma", BOARD, stored_again(BOARD, subsampling=2), "sampling"),
    ("rules card at full chroma", CARD, stored_again(CARD, subsampling=0), "sampling"),
    ("board a pixel short", BOARD,
     lambda: encode(chk.decode(FILES[BOARD]).crop((0, 0, 577, 354))), "want (578, 354)"),
    ("sprite at 96 dpi", chk.SPRITE, lambda: patch(chk.SPRITE, 24, "<i", 3780), "header"),
    ("sprite with one pixel off", chk.SPRITE,
     lambda: patch(chk.SPRITE, 40 + 40 * 6 + 18, "B", 0), "168 of 169"),
    ("icon image height 32", chk.ICON, lambda: patch(chk.ICON, 22 + 8, "<i", 32), "image header"),
    ("icon at 4 bpp", chk.ICON, lambda: patch(chk.ICON, 12, "<H", 4), "entry"),
    ("dirty cell", BOARD, painted(BOARD, dot((290, 155), GREY)), "cell (20, 10) inside"),
    ("grid line broken", BOARD, painted(BOARD, dot((32, 200), WHITE)), "cell (1, 14) inside"),
    ("frame over a cell", BOARD, painted(BOARD, block(cell_box(33, 1), GREY)),
     "cell (33, 1) inside"),
    ("corner cell left whole", BOARD, painted(BOARD, uncut),
     "(34, 1) outside the outline looks whole"),
    ("close mark a pixel right", WINDOW, painted(WINDOW, shift_close_mark), "close mark spans"),
    ("status ground marked", WINDOW, painted(WINDOW, dot((300, 530), GREY)), "status ground"),
    ("title strip too short", WINDOW, painted(WINDOW, block((560, 3, 585, 20), WHITE)),
     "title strip"),
    ("inner frame opened", WINDOW, painted(WINDOW, block((7, 300, 7, 310), WHITE)),
     "inner frame"),
    ("ink at a button's edge", "form/ImNastepne.jpg",
     painted("form/ImNastepne.jpg", dot((154, 10), BLACK)), "edge pixel"),
]


def icon(size):
    img = Image.open(io.BytesIO(ICONS[size]))
    img.load()
    return img


def png(img):
    out = io.BytesIO()
    img.save(out, "PNG")
    return out.getvalue()


def icon_scaled_from(size, source):
    return lambda: png(icon(source).resize((size, size), Image.LANCZOS))


def icon_edited(size, edit):
    def make():
        img = icon(size).copy()
        edit(img)
        return png(img)
    return make


def on_ground(img):
    ground = Image.new("RGBA", img.size, (255, 255, 255, 255))
    ground.alpha_composite(img)
    img.paste(ground)


def without_bands(img):
    img.putdata([(10, 10, 12, p[3]) if chk.is_yellow(p) else p for p in img.getdata()])


def shrunk(img):
    small = img.resize((img.size[0] // 2, img.size[1] // 2), Image.LANCZOS)
    img.paste((0, 0, 0, 0), (0, 0) + img.size)
    img.paste(small, (0, 0))


# (what goes wrong, icon size, faulty PNG, words a fault must contain; None: no fault)
ICON_CASES = [
    ("256 icon stored again unchanged", 256, lambda: png(icon(256)), None),
    ("16 icon scaled down from 32", 16, icon_scaled_from(16, 32), "half-transparent"),
    ("48 icon a pixel short", 48, lambda: png(icon(48).crop((0, 0, 47, 47))), "want RGBA"),
    ("64 icon without transparency", 64, lambda: png(icon(64).convert("RGB")), "want RGBA"),
    ("128 icon on a white square", 128, icon_edited(128, on_ground), "corner"),
    ("24 icon without its bands", 24, icon_edited(24, without_bands), "yellow bands"),
    ("256 icon in a quarter of its square", 256, icon_edited(256, shrunk), "spans"),
    ("not a PNG", 32, lambda: ICONS[32][1:], "not a PNG"),
]


def main():
    failures = []
    faults = chk.check_all(FILES) + chk.check_desktop_icons(ICONS)
    if faults or EXTRA or EXTRA_ICONS:
        failures.append("committed pictures: %s" % (faults + EXTRA + EXTRA_ICONS))
    checked = [(what, words, chk.check_file(name, make())) for what, name, make, words in CASES]
    checked += [(what, words, chk.check_desktop_icon(size, make()))
                for what, size, make, words in ICON_CASES]
    checked.append(("64 icon left out", "missing: pelzuny-64.png",
                    chk.check_desktop_icons({s: data for s, data in ICONS.items() if s != 64})))
    for what, words, faults in checked:
        if words is None and faults:
            failures.append("%s: expected no fault, got %s" % (what, faults))
        elif words is not None and not any(words in f for f in faults):
            failures.append("%s: expected a fault with %r, got %s" % (what, words, faults))
    for failure in failures:
        print("FAIL", failure)
    print("%d cases, %d failed" % (len(checked) + 1, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
