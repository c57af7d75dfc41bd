#!/usr/bin/python3
"""Checks the embedded pictures for everything the program relies on in them, the desktop's
icons for what an icon theme needs of them, and the Windows program's icon group against both.

make_pictures.py runs these checks on what it has drawn before it writes a single file;
run on its own, this script checks the files committed under assets/ and ui/desktop/icons/,
and ui/pelzuny.ico:

    /usr/bin/python3 tools/check_pictures.py [assets-folder [icons-folder]]

The checks read stored bytes the way the program does: JPEG pictures are decoded by
libjpeg-turbo (through Pillow) with its default settings, which are the program's own
(accurate integer inverse DCT, smooth chroma upsampling).  Each check returns a list of
faults in words; an empty list means the picture is fit to embed.
"""

import io
import os
import struct
import sys

from PIL import Image

# The ten pictures: path under assets/ (kind folder and resource name), pixel size,
# and for the JPEG pictures the sampling factors of Y, Cb and Cr.
FULL = ((1, 1), (1, 1), (1, 1))
HALF_CHROMA = ((2, 2), (1, 1), (1, 1))
JPEGS = {
    "rcdata/TloPlansza.jpg": ((578, 354), FULL),
    "form/ImTlo.jpg": ((720, 540), FULL),
    "form/Imtekst.jpg": ((361, 361), HALF_CHROMA),
    "form/Image1.jpg": ((113, 24), FULL),
    "form/ImUkryj.jpg": ((116, 29), FULL),
    "form/ImUjawnij.jpg": ((115, 29), FULL),
    "form/ImCzysc.jpg": ((141, 26), FULL),
    "form/ImNastepne.jpg": ((156, 25), FULL),
}
SPRITE = "bitmap/Robal.dib"
ICON = "icon/MAINICON.ico"
ALL_FILES = sorted(list(JPEGS) + [SPRITE, ICON])

# Where each button picture lies on the window, and how much of it its panel shows.
BUTTONS = {
    "form/Image1.jpg": ((587, 31), (113, 24)),
    "form/ImUkryj.jpg": ((18, 485), (116, 29)),
    "form/ImUjawnij.jpg": ((19, 485), (115, 29)),
    "form/ImCzysc.jpg": ((170, 489), (141, 25)),
    "form/ImNastepne.jpg": ((528, 490), (155, 24)),
}

SPRITE_RGB = (0x20, 0x2D, 0x72)

# Board geometry: grid lines at 18 + 14k; cell (c, r) has its 13 x 13 inside at 14c + 5.
MARGIN, PITCH, CELL = 18, 14, 13
COLUMNS, ROWS = 38, 22


def outside_outline(column, row):
    """True for the 50 cells that the board frame cuts off (two bevels and the notch)."""
    return (column <= 5 and row >= 19) or column + row >= 56 or column - row >= 33


def cell_origin(column, row):
    return PITCH * column + 5, PITCH * row + 5


# Decoded colour classes.  A grid line or outline is dark; paper, with at most the faint
# decoration on it, is light.
def is_dark(px):
    return max(px) <= 100


def is_light(px):
    return min(px) >= 200


def is_white(px):
    return min(px) >= 238


# ---------------------------------------------------------------------------------------
# Stored formats


def jpeg_fields(data):
    """Walks the marker segments up to the scan and returns what the header says."""
    fields = {"jfif": None, "sof": [], "components": [], "size": None, "dqt_8bit": True,
              "huffman": []}
    if data[:2] != b"\xff\xd8" or data[-2:] != b"\xff\xd9":
        raise ValueError("no SOI at the start or no EOI at the end")
    pos = 2
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            raise ValueError("marker expected at byte %d" % pos)
        marker = data[pos + 1]
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        body = data[pos + 4:pos + 2 + length]
        if marker == 0xE0 and body[:5] == b"JFIF\0":
            fields["jfif"] = (body[5], body[6])
        elif 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            fields["sof"].append(marker)
            precision, height, width, count = struct.unpack(">BHHB", body[:6])
            fields["precision"] = precision
            fields["size"] = (width, height)
            for i in range(count):
                cid, hv, _tq = body[6 + 3 * i:9 + 3 * i]
                fields["components"].append((cid, (hv >> 4, hv & 15)))
        elif marker == 0xDB:
            i = 0
            while i < len(body):
                pq = body[i] >> 4
                fields["dqt_8bit"] &= pq == 0
                i += 1 + (64 if pq == 0 else 128)
        elif marker == 0xC4:
            i = 0
            while i + 17 <= len(body):
                bits = tuple(body[i + 1:i + 17])
                values = bytes(body[i + 17:i + 17 + sum(bits)])
                fields["huffman"].append((body[i] >> 4, bits, values))
                i += 17 + sum(bits)
        elif marker == 0xDA:
            break
        pos += 2 + length
    return fields


_standard_huffman = []


def standard_huffman_tables():
    """The example tables of the JPEG standard (its Annex K), which libjpeg writes when it is not
    asked to fit the tables to the picture: the tables of a colour picture stored that way."""
    if not _standard_huffman:
        out = io.BytesIO()
        Image.new("RGB", (8, 8), (200, 100, 50)).save(out, "JPEG", optimize=False, progressive=False)
        _standard_huffman.extend(jpeg_fields(out.getvalue())["huffman"])
    return _standard_huffman


def check_jpeg(name, data):
    size, sampling = JPEGS[name]
    try:
        f = jpeg_fields(data)
    except ValueError as e:
        return ["%s: %s" % (name, e)]
    faults = []
    if f["jfif"] != (1, 2):
        faults.append("%s: JFIF version %s, not 1.02" % (name, f["jfif"]))
    if f["sof"] != [0xC0]:
        faults.append("%s: frame markers %s, want one baseline SOF0" % (name, f["sof"]))
    if f.get("precision") != 8 or not f["dqt_8bit"]:
        faults.append("%s: not 8-bit samples with 8-bit tables" % name)
    if f["size"] != size:
        faults.append("%s: %s pixels, want %s" % (name, f["size"], size))
    got = tuple(hv for _cid, hv in f["components"])
    if got != sampling:
        faults.append("%s: sampling %s, want %s" % (name, got, sampling))
    # Huffman tables fitted to the picture's own coefficients store the same scan in fewer bytes
    # than the standard's example tables, and decode to the same pixels.
    standard = [t for t in f["huffman"] if t in standard_huffman_tables()]
    if not f["huffman"] or standard:
        faults.append("%s: %d of %d Huffman tables are the standard's, want every one fitted to the "
                      "picture" % (name, len(standard), len(f["huffman"])))
    return faults


def decode(data):
    img = Image.open(io.BytesIO(data))
    img.load()
    return img.convert("RGB")


def dib_header():
    """The sprite's 40-byte information header, field by field."""
    return struct.pack("<IiiHHIIiiII", 40, 13, 13, 1, 24, 0, 520, 2834, 2834, 0, 0)


def check_sprite(data):
    faults = []
    if len(data) != 560:
        return ["Robal: %d bytes, want 560" % len(data)]
    if data[:40] != dib_header():
        faults.append("Robal: header %s differs from %s" % (data[:40].hex(), dib_header().hex()))
    pixels = 0
    for row in range(13):
        line = data[40 + 40 * row:80 + 40 * row]
        if line[39] != 0:
            faults.append("Robal: row %d padding byte is not zero" % row)
        for x in range(13):
            b, g, r = line[3 * x:3 * x + 3]
            pixels += (r, g, b) == SPRITE_RGB
    if pixels != 169:
        faults.append("Robal: %d of 169 pixels are #202D72" % pixels)
    return faults


def check_icon(data):
    """One 32 x 32 image: 8 bpp, 256-entry palette, 1-bit AND mask, height 64."""
    if len(data) < 22:
        return ["MAINICON: %d bytes is too short" % len(data)]
    faults = []
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    w, h, colours, _res, planes, bpp, size, offset = struct.unpack("<BBBBHHII", data[6:22])
    if (reserved, kind, count) != (0, 1, 1):
        faults.append("MAINICON: directory %s, want one icon" % ((reserved, kind, count),))
    if (w, h, colours, planes, bpp, size, offset) != (32, 32, 0, 1, 8, 2216, 22):
        faults.append("MAINICON: entry %s" % ((w, h, colours, planes, bpp, size, offset),))
    if len(data) != 22 + 2216:
        faults.append("MAINICON: %d bytes, want 2238" % len(data))
        return faults
    hdr = struct.unpack("<IiiHHIIiiII", data[22:62])
    if hdr[:6] != (40, 32, 64, 1, 8, 0):
        faults.append("MAINICON: image header %s" % (hdr,))
    and_mask = data[22 + 40 + 1024 + 1024:]
    transparent = sum(bin(b).count("1") for b in and_mask)
    if not 400 <= transparent <= 900:
        faults.append("MAINICON: %d of 1024 pixels transparent" % transparent)
    # Transparent pixels must show nothing through the XOR part: palette index of black.
    palette = data[62:62 + 1024]
    indices = data[62 + 1024:62 + 2048]
    for i in range(1024):
        row, x = divmod(i, 32)
        bit = and_mask[row * 4 + x // 8] >> (7 - x % 8) & 1
        if bit and palette[4 * indices[i]:4 * indices[i] + 3] != b"\0\0\0":
            faults.append("MAINICON: transparent pixel %d is not black in the XOR image" % i)
            break
    return faults


# ---------------------------------------------------------------------------------------
# Pixels


def check_board(img):
    """Grid lines dark, cells inside the outline whole and clean, the 50 others cut."""
    px = img.load()
    faults = []
    for (x, y), want in (((32, 25), is_dark), ((31, 25), is_light), ((33, 25), is_light),
                         ((25, 32), is_dark), ((25, 31), is_light), ((25, 33), is_light)):
        if not want(px[x, y]):
            faults.append("TloPlansza: probe (%d, %d) is %s" % (x, y, px[x, y]))
    for column in range(1, COLUMNS + 1):
        for row in range(1, ROWS + 1):
            x0, y0 = cell_origin(column, row)
            inside = [px[x, y] for x in range(x0, x0 + CELL) for y in range(y0, y0 + CELL)]
            ring = ([px[x, y] for x in range(x0 - 1, x0 + CELL + 1) for y in (y0 - 1, y0 + CELL)]
                    + [px[x, y] for x in (x0 - 1, x0 + CELL) for y in range(y0, y0 + CELL)])
            light = sum(map(is_light, inside))
            dark_ring = sum(map(is_dark, ring))
            if not outside_outline(column, row):
                if light != len(inside) or dark_ring != len(ring):
                    faults.append("TloPlansza: cell (%d, %d) inside the outline: %d of 169 "
                                  "clean, %d of 56 grid pixels dark"
                                  % (column, row, light, dark_ring))
            elif len(inside) - light < 25 and len(ring) - dark_ring < CELL:
                # Neither covered by the frame nor missing a side of its grid square:
                # it would look like a cell of the board.
                faults.append("TloPlansza: cell (%d, %d) outside the outline looks whole"
                              % (column, row))
    return faults


def dark_box(px, x0, y0, x1, y1):
    """Bounding box of the dark pixels in the window x0..x1, y0..y1 (inclusive)."""
    xs = [x for x in range(x0, x1 + 1) for y in range(y0, y1 + 1) if is_dark(px[x, y])]
    ys = [y for x in range(x0, x1 + 1) for y in range(y0, y1 + 1) if is_dark(px[x, y])]
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def check_window(img):
    """Outline, inner frame, title strip, the two marks, the status ground, button grounds."""
    px = img.load()
    faults = []

    def need(what, points, test):
        bad = [p for p in points if not test(px[p])]
        if bad:
            faults.append("ImTlo: %s: %d pixels wrong, first %s = %s"
                          % (what, len(bad), bad[0], px[bad[0]]))

    opening = range(592, 699)
    need("outline", [(x, 0) for x in range(719) if x not in opening]
         + [(x, 538) for x in range(719)] + [(0, y) for y in range(539)]
         + [(718, y) for y in range(539)], is_dark)
    need("inner frame", [(x, 22) for x in range(7, 711) if x not in opening]
         + [(x, 518) for x in range(7, 711)] + [(7, y) for y in range(22, 519)]
         + [(710, y) for y in range(22, 519)], is_dark)
    need("compartment walls", [(591, y) for y in range(23)] + [(699, y) for y in range(23)],
         is_dark)
    need("opening", [(x, y) for x in range(596, 646) for y in (0, 22)], is_light)
    # The title strip: dark grey from x 7 to 585 and y 3 to 20, white around it.
    need("title strip", [(x, y) for x in range(7, 586) for y in range(3, 21)],
         lambda p: max(p) <= 150)
    need("around the title strip", [(x, 1) for x in range(4, 589)]
         + [(3, y) for y in range(3, 21)] + [(588, y) for y in range(3, 21)], is_light)
    # The marks: the dark outline's extent is exactly their place; white inside.
    marks = (("minimise mark", (657, 18, 664, 21), (650, 12, 670, 21),
              [(x, y) for x in range(658, 664) for y in (19, 20)]),
             ("close mark", (674, 5, 686, 18), (668, 2, 692, 21), [(680, 11), (680, 12)]))
    for what, box, around, inner in marks:
        got = dark_box(px, *around)
        if got != box:
            faults.append("ImTlo: %s spans %s, want %s" % (what, got, box))
        need(what + " inside", inner, is_light)
    need("status ground", [(x, y) for x in range(8, 553) for y in range(519, 538)], is_white)
    for name, ((bx, by), (bw, bh)) in BUTTONS.items():
        need("ground under " + name, [(x, y) for x in range(bx, bx + bw)
                                      for y in range(by, by + bh)], is_white)
    return faults


def check_card(img):
    """The rules card: outline at its place, white margin, text inside."""
    px = img.load()
    faults = []
    got = dark_box(px, 0, 0, 360, 360)
    if got != (2, 2, 353, 353):
        faults.append("Imtekst: outline spans %s, want (2, 2, 353, 353)" % (got,))
    dark_text = sum(is_dark(px[x, y]) for x in range(6, 350) for y in range(6, 350))
    if dark_text < 3000:
        faults.append("Imtekst: only %d dark text pixels" % dark_text)
    return faults


def check_button(name, img):
    """White ground at every edge the panel shows, white letters outlined in black."""
    px = img.load()
    (_x, _y), (w, h) = BUTTONS[name]
    edge = ([(x, y) for x in range(w) for y in (0, h - 1)]
            + [(x, y) for x in (0, w - 1) for y in range(h)])
    faults = ["%s: edge pixel %s is %s" % (name, p, px[p]) for p in edge if not is_white(px[p])][:1]
    dark = sum(is_dark(px[x, y]) for x in range(w) for y in range(h))
    # White letter strokes: white pixels with dark pixels on both sides within three pixels.
    enclosed = sum(is_white(px[x, y]) and any(is_dark(px[x - d, y]) for d in (1, 2, 3))
                   and any(is_dark(px[x + d, y]) for d in (1, 2, 3))
                   for x in range(3, w - 3) for y in range(h))
    if dark < 150 or enclosed < 40:
        faults.append("%s: caption too faint (%d dark, %d enclosed white)" % (name, dark, enclosed))
    return faults


def check_file(name, data):
    """Every check that applies to one picture, given its path under assets/."""
    if name == SPRITE:
        return check_sprite(data)
    if name == ICON:
        return check_icon(data)
    faults = check_jpeg(name, data)
    if faults:
        return faults
    img = decode(data)
    if name == "rcdata/TloPlansza.jpg":
        return check_board(img)
    if name == "form/ImTlo.jpg":
        return check_window(img)
    if name == "form/Imtekst.jpg":
        return check_card(img)
    return check_button(name, img)


# ---------------------------------------------------------------------------------------
# The desktop's icons (ui/desktop/icons/pelzuny-<size>.png, installed into the hicolor theme)

ICON_SIZES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "desktop",
                               "icon-sizes.txt")


def read_icon_sizes(path=ICON_SIZES_FILE):
    """The icon sizes the install puts in the theme: every number on the lines that are not
    comments, in order."""
    with open(path, encoding="utf-8") as f:
        return tuple(int(word) for line in f if not line.startswith("#") for word in line.split())


DESKTOP_ICON_SIZES = read_icon_sizes()
CRISP_UP_TO = 32  # icons this small are pixel art: every pixel transparent or opaque


def desktop_icon_name(size):
    return "pelzuny-%d.png" % size


def is_yellow(px):
    return px[0] >= 190 and px[1] >= 150 and px[2] <= 110


def check_desktop_icon(size, data):
    """A square RGBA PNG of its size: transparent corners, the beetle filling the square but
    not more than half of it solid, black with yellow bands; crisp up to CRISP_UP_TO."""
    name = desktop_icon_name(size)
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return ["%s: not a PNG file" % name]
    img = Image.open(io.BytesIO(data))
    img.load()
    if img.size != (size, size) or img.mode != "RGBA":
        return ["%s: %s %s pixels, want RGBA %s" % (name, img.mode, img.size, (size, size))]
    faults = []
    px = img.load()
    corners = [(0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)]
    if any(px[c][3] for c in corners):
        faults.append("%s: a corner is not transparent" % name)
    box = img.getchannel("A").getbbox()
    if box is None or max(box[2] - box[0], box[3] - box[1]) < size * 0.85:
        faults.append("%s: the beetle spans %s, too little of the square" % (name, box))
    pixels = list(img.getdata())
    solid = [p for p in pixels if p[3] >= 128]
    if not 0.2 * len(pixels) <= len(solid) <= 0.6 * len(pixels):
        faults.append("%s: %d of %d pixels solid" % (name, len(solid), len(pixels)))
    yellow = sum(map(is_yellow, solid))
    dark = sum(max(p[:3]) <= 60 for p in solid)
    if yellow < 0.08 * len(solid) or dark < 0.4 * len(solid):
        faults.append("%s: %d yellow and %d black of %d solid pixels, not a black beetle "
                      "with yellow bands" % (name, yellow, dark, len(solid)))
    if size <= CRISP_UP_TO:
        soft = sum(0 < p[3] < 255 for p in pixels)
        if soft:
            faults.append("%s: %d half-transparent pixels in an icon this small" % (name, soft))
    return faults


def check_desktop_icons(icons):
    """icons: size -> PNG bytes.  Returns every fault found."""
    missing = [desktop_icon_name(s) for s in DESKTOP_ICON_SIZES if s not in icons]
    if missing:
        return ["missing: %s" % ", ".join(missing)]
    return [fault for size in DESKTOP_ICON_SIZES for fault in check_desktop_icon(size, icons[size])]


def read_desktop_icons(folder):
    icons, extra = {}, []
    names = {desktop_icon_name(s): s for s in DESKTOP_ICON_SIZES}
    for entry in sorted(os.listdir(folder)):
        if entry in names:
            with open(os.path.join(folder, entry), "rb") as f:
                icons[names[entry]] = f.read()
        else:
            extra.append(entry)
    return icons, extra


# ---------------------------------------------------------------------------------------
# The Windows program's icon group (ui/pelzuny.ico, its resource MAINICON)

WINDOWS_ICON_SIZES = (16, 24, 32, 48, 256)


def read_icon_group(data):
    """The images of a .ico file: [(width, height, bits per pixel, image bytes)], or a fault."""
    if len(data) < 6 or struct.unpack("<HHH", data[:6])[:2] != (0, 1):
        return "not an icon file"
    count = struct.unpack("<H", data[4:6])[0]
    images = []
    for i in range(count):
        entry = data[6 + 16 * i:22 + 16 * i]
        if len(entry) < 16:
            return "entry %d is cut off" % i
        w, h, _colours, _res, _planes, bpp, size, offset = struct.unpack("<BBBBHHII", entry)
        if offset + size > len(data):
            return "image %d lies past the end" % i
        images.append((w or 256, h or 256, bpp, data[offset:offset + size]))
    return images


def check_windows_icon(data, program_icon, desktop_icons):
    """Every size Windows shows, smallest first: at 32 pixels MAINICON's own image byte for
    byte, at the others the desktop icon of that size, pixel for pixel (as 32-bit images with
    alpha and their AND mask, the largest as the desktop's PNG itself)."""
    images = read_icon_group(data)
    if isinstance(images, str):
        return ["pelzuny.ico: " + images]
    sizes = tuple(w for w, _h, _bpp, _image in images)
    if sizes != WINDOWS_ICON_SIZES or any(w != h for w, h, _bpp, _image in images):
        return ["pelzuny.ico: sizes %s, want %s" % ([(w, h) for w, h, _b, _i in images], WINDOWS_ICON_SIZES)]
    faults = []
    for size, _h, bpp, image in images:
        if size == 32:
            if (bpp, image) != (8, program_icon[22:]):
                faults.append("pelzuny.ico: the 32-pixel image is not MAINICON's")
            continue
        want = Image.open(io.BytesIO(desktop_icons[size])).convert("RGBA")
        if image[:8] == b"\x89PNG\r\n\x1a\n":
            got = Image.open(io.BytesIO(image)).convert("RGBA")
        else:
            got = Image.open(io.BytesIO(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size % 256,
                                                                                   size % 256, 0, 0, 1, bpp,
                                                                                   len(image), 22) + image))
            got.load()
            got = got.convert("RGBA")
        if bpp != 32 or got.size != (size, size) or list(got.getdata()) != list(want.getdata()):
            faults.append("pelzuny.ico: the %d-pixel image is not the desktop's %s" % (size, desktop_icon_name(size)))
    return faults


def check_all(files):
    """files: path under assets/ -> bytes.  Returns every fault found."""
    missing = [n for n in ALL_FILES if n not in files]
    if missing:
        return ["missing: %s" % ", ".join(missing)]
    return [fault for name in ALL_FILES for fault in check_file(name, files[name])]


def read_assets(folder):
    files, extra = {}, []
    for kind in sorted(os.listdir(folder)):
        path = os.path.join(folder, kind)
        if not os.path.isdir(path) or kind == "font":
            continue  # the window's face is tools/make_font.py's, checked there
        for entry in sorted(os.listdir(path)):
            name = kind + "/" + entry
            if name in ALL_FILES:
                with open(os.path.join(path, entry), "rb") as f:
                    files[name] = f.read()
            else:
                extra.append(name)
    return files, extra


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    icon_folder = (sys.argv[2] if len(sys.argv) > 2
                   else os.path.join(here, "..", "ui", "desktop", "icons"))
    files, extra = read_assets(folder)
    icons, extra_icons = read_desktop_icons(icon_folder)
    faults = (check_all(files) + ["not a picture of the program: %s" % n for n in extra]
              + check_desktop_icons(icons) + ["not an icon of the program: %s" % n for n in extra_icons])
    if not faults:
        with open(os.path.join(here, "..", "ui", "pelzuny.ico"), "rb") as f:
            faults += check_windows_icon(f.read(), files[ICON], icons)
    for fault in faults:
        print(fault)
    print("%d pictures and %d icons checked, %d faults" % (len(files), len(icons), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
