#!/usr/bin/python3
"""Draws every picture Pelzuny carries inside it, and the preview of its window.

    /usr/bin/python3 tools/make_pictures.py          draw, check, write assets/, docs/ and
                                                     ui/desktop/icons/
    /usr/bin/python3 tools/make_pictures.py --verify draw and check; fail if assets/ or
                                                     ui/desktop/icons/ differs

Needs Debian's python3-pil and fonts-urw-base35.  Every random choice comes from a fixed
seed, so a rerun with the same Pillow, libjpeg-turbo and FreeType writes the same bytes.
The pictures are checked (tools/check_pictures.py) before anything is written: a drawing
change that breaks the board geometry, a stored format or a place the window relies on
stops the run with the fault named.

Assets are written as assets/<kind>/<Name>.<ext>; the build embeds every one of them under
its kind and name.  The desktop's icons (desktop_icons.py) go to ui/desktop/icons/, from where
they are installed, not embedded.
"""

import io
import math
import os
import random
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_pictures as chk  # noqa: E402
import desktop_icons  # noqa: E402
import make_font  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FONTS = "/usr/share/fonts/opentype/urw-base35/"
SCRIPT = FONTS + "Z003-MediumItalic.otf"
CAPITALS = FONTS + "C059-Bold.otf"
UI_FONT = FONTS + "NimbusSans-Regular.otf"

# JPEG qualities: high enough that no ringing from a one-pixel dark line makes a white
# cell or the white ground under a button look dirty once decoded.
QUALITY = {
    "rcdata/TloPlansza.jpg": 97,
    "form/ImTlo.jpg": 95,
    "form/Imtekst.jpg": 92,
    "button": 95,
}

WHITE = (255, 255, 255)
GRID = (22, 22, 22)
OUTLINE = (12, 12, 12)


def font(path, size):
    return ImageFont.truetype(path, size)


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v + 0.5)


def mix(a, b, t):
    """Colour a blended toward b by t (0..1)."""
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


# ---------------------------------------------------------------------------------------
# Shared drawing helpers


def fern_points(count, seed, stalk=True):
    """Barnsley's fern by its iterated function system: points in x -2.2..2.7, y 0..10.

    Without the stalk the frond starts at its lowest pair of leaflets.
    """
    rnd = random.Random(seed)
    x = y = 0.0
    points = []
    for i in range(count + 20):
        r = rnd.random()
        if r < 0.01:
            x, y = 0.0, 0.16 * y
        elif r < 0.86:
            x, y = 0.85 * x + 0.04 * y, -0.04 * x + 0.85 * y + 1.6
        elif r < 0.93:
            x, y = 0.2 * x - 0.26 * y, 0.23 * x + 0.22 * y + 1.6
        else:
            x, y = -0.15 * x + 0.28 * y, 0.26 * x + 0.24 * y + 0.44
        if i >= 20 and (stalk or y > 1.62 or abs(x) > 0.12):
            points.append((x, y))
    return points


def fern_mask(size, box, angle, count, seed, mirror=False, fill=3.0, stalk=True):
    """Coverage (L image of the given size) of a fern frond fitted into box.

    The frond grows along +y; angle (degrees) turns it, counter-clockwise on screen, before
    it is scaled to fill box = (x0, y0, x1, y1).  Points are splatted at twice the size and
    averaged down, so leaflets get soft edges.
    """
    pts = fern_points(count, seed, stalk)
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    turned = [((-x if mirror else x) * ca + y * sa, (-x if mirror else x) * sa - y * ca)
              for x, y in pts]
    xs = [p[0] for p in turned]
    ys = [p[1] for p in turned]
    minx, maxx, miny, maxy = min(xs), max(xs), min(ys), max(ys)
    x0, y0, x1, y1 = box
    w, h = size
    sx = (x1 - x0 + 1) * 2 / (maxx - minx)
    sy = (y1 - y0 + 1) * 2 / (maxy - miny)
    counts = bytearray(4 * w * h)
    for x, y in turned:
        ix = int(x0 * 2 + (x - minx) * sx)
        iy = int(y0 * 2 + (y - miny) * sy)
        if 0 <= ix < 2 * w and 0 <= iy < 2 * h:
            k = iy * 2 * w + ix
            if counts[k] < 255:
                counts[k] += 1
    big = Image.frombytes("L", (2 * w, 2 * h), bytes(counts))
    big = big.point(lambda c: min(255, int(c * 255 / fill)))
    return big.resize(size, Image.BOX)


def emboss_light(mask, radius):
    """Relief lighting of a height mask, light from the top left: 128 is flat."""
    h = mask.filter(ImageFilter.GaussianBlur(radius))
    return ImageChops.subtract(ImageChops.offset(h, -1, -1), ImageChops.offset(h, 1, 1),
                               scale=1.0, offset=128)


def shadow_of(mask, dx, dy, radius):
    """A soft shadow: the mask moved down and right, blurred."""
    moved = Image.new("L", mask.size, 0)
    moved.paste(mask, (dx, dy))
    return moved.filter(ImageFilter.GaussianBlur(radius))


# ---------------------------------------------------------------------------------------
# The board background, TloPlansza

# The paper's edge in pixel centres: the outermost grid lines on the straight sides, a
# dark 45-degree line on the two bevels, and the grid lines x 88 and y 270 round the notch.
BOARD_INNER = [(18, 18), (481, 18), (550, 87), (550, 257), (481, 326), (88, 326), (88, 270),
               (18, 270)]
# The frame's black outline; beyond it on the right and below lies its shadow.
BOARD_OUTER = [(2, 2), (490, 2), (570, 82), (570, 262), (485, 347), (49, 347), (2, 300)]

FRAME_GREY = (128, 128, 126)
RIM = (138, 136, 104)


def on_paper(x, y):
    """The paper of the board: cells and grid lines, edge lines of the straight sides included.

    The top-right bevel leaves x - y <= 462 and the bottom-right x + y <= 806: one pixel
    beyond the outer corner of the last whole cell, whose grid lines thus stay whole.
    """
    return (18 <= x <= 550 and 18 <= y <= 326 and x - y <= 462 and x + y <= 806
            and not (x <= 87 and y >= 271))


def in_frame_outline(x, y):
    return (2 <= x <= 570 and 2 <= y <= 347 and x - y <= 488 and x + y <= 832
            and y - x <= 298)


def nearest_on(poly, x, y):
    """Distance from (x, y) to a closed polygon's edges, and the nearest point."""
    best = (1e9, 0.0, 0.0)
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
        cx, cy = ax + t * dx, ay + t * dy
        d = (cx - x) ** 2 + (cy - y) ** 2
        if d < best[0]:
            best = (d, cx, cy)
    return math.sqrt(best[0]), best[1], best[2]


def facing(x, y, cx, cy):
    """How much a slope tilted from (x, y) toward (cx, cy) faces the light (top left)."""
    dx, dy = cx - x, cy - y
    n = math.hypot(dx, dy) or 1.0
    return (-dx - dy) / (n * math.sqrt(2))


def frame_colour(x, y):
    do, ox, oy = nearest_on(BOARD_OUTER, x, y)
    di, ix, iy = nearest_on(BOARD_INNER, x, y)
    if do < 0.5:
        return OUTLINE
    if di < 0.5:
        return GRID
    if di < 2.5:
        # The rim: a flat lip, a shade lighter where it faces the light across the paper.
        return mix(RIM, (255, 255, 230), 0.12 * facing(x, y, 2 * x - ix, 2 * y - iy))
    v = 0.0
    if do < 4.5:
        # Outer bevel: rises from the outline, so it tilts toward the outline.
        v += 0.55 * facing(x, y, ox, oy) * (1.0 if do < 3.5 else 0.5)
    if di < 5.5:
        # Inner bevel: falls toward the paper.
        v += 0.40 * facing(x, y, ix, iy) * (1.0 if di < 4.5 else 0.5)
    # A gentle sheen across the flat of the band.
    v += 0.05 * math.sin((x + y) * 0.045)
    return mix(FRAME_GREY, WHITE, v) if v > 0 else mix(FRAME_GREY, (0, 0, 0), -v)


def draw_board():
    w, h = 578, 354
    fern = fern_mask((w, h), (30, 40, 420, 318), 55, 220000, seed=1845, fill=2.5)
    fern = fern.filter(ImageFilter.GaussianBlur(0.6))
    fern2 = fern_mask((w, h), (250, 150, 470, 314), -28, 90000, seed=1977, mirror=True,
                      fill=2.5).filter(ImageFilter.GaussianBlur(0.6))
    fern = ImageChops.lighter(fern, fern2)
    relief = emboss_light(fern, 1.0)
    outer = Image.new("L", (w, h), 0)
    ImageDraw.Draw(outer).polygon(BOARD_OUTER, fill=255, outline=255)
    shade = shadow_of(outer, 3, 3, 2.0)

    fern_px, relief_px, shade_px = fern.load(), relief.load(), shade.load()
    img = Image.new("RGB", (w, h), WHITE)
    px = img.load()
    for y in range(h):
        for x in range(w):
            if on_paper(x, y):
                if (x - 18) % 14 == 0 or (y - 18) % 14 == 0:
                    px[x, y] = GRID
                else:
                    f = fern_px[x, y] / 255.0
                    lift = (relief_px[x, y] - 128) / 128.0
                    g = 255 - 30 * f + 14 * lift * f
                    px[x, y] = (clamp(g), clamp(g), clamp(g + 1))
            elif in_frame_outline(x, y):
                px[x, y] = frame_colour(x, y)
            else:
                s = shade_px[x, y] / 255.0
                px[x, y] = mix(WHITE, (150, 150, 150), s * 0.8)
    return img


# ---------------------------------------------------------------------------------------
# The sprite, Robal


def sprite_dib():
    """13 x 13, every pixel #202D72: the DIB without its file header, rows bottom-up."""
    r, g, b = chk.SPRITE_RGB
    row = bytes((b, g, r)) * 13 + b"\0"
    return chk.dib_header() + row * 13


# ---------------------------------------------------------------------------------------
# The icon, MAINICON

BEETLE_BLACK = (10, 10, 12)
BEETLE_YELLOW = (246, 204, 32)
SALMON = (247, 150, 122)


def draw_beetle():
    """The beetle drawn sixteen times too large, head up; returns RGBA 512 x 512."""
    big = Image.new("RGBA", (512, 512), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    k = BEETLE_BLACK + (255,)
    width = 16
    legs = [[(206, 196), (150, 172), (126, 118)],
            [(192, 270), (124, 272), (98, 330)],
            [(204, 352), (140, 392), (128, 458)]]
    for leg in legs:
        d.line(leg, fill=k, width=width, joint="curve")
        d.line([(512 - x, y) for x, y in leg], fill=k, width=width, joint="curve")
    for side in (1, -1):
        d.line([(256 + side * 16, 96), (256 + side * 28, 62), (256 + side * 42, 36),
                (256 + side * 64, 16)], fill=k, width=width, joint="curve")
    # Wing cases, striped across in yellow.
    d.ellipse((162, 196, 350, 456), fill=k)
    stripes = Image.new("L", big.size, 0)
    sd = ImageDraw.Draw(stripes)
    for y0 in (236, 302, 368):
        sd.rectangle((0, y0, 512, y0 + 34), fill=255)
    inner = Image.new("L", big.size, 0)
    ImageDraw.Draw(inner).ellipse((182, 214, 330, 436), fill=255)
    stripes = ImageChops.multiply(stripes, inner)
    big.paste(Image.new("RGBA", big.size, BEETLE_YELLOW + (255,)), (0, 0), stripes)
    # Shield with a yellow bar across it, then the head.
    d.ellipse((184, 140, 328, 226), fill=k)
    d.ellipse((206, 168, 306, 190), fill=BEETLE_YELLOW + (255,))
    d.ellipse((210, 76, 302, 150), fill=k)
    # Highlights: salmon eyes and a salmon fleck on the shield, white gleams on the
    # shoulder and the wing case.
    d.ellipse((204, 94, 230, 122), fill=SALMON + (255,))
    d.ellipse((282, 94, 308, 122), fill=SALMON + (255,))
    d.ellipse((278, 150, 302, 168), fill=SALMON + (255,))
    d.ellipse((204, 148, 228, 170), fill=WHITE + (255,))
    d.ellipse((196, 240, 214, 262), fill=WHITE + (255,))
    return big


def draw_icon():
    """32 x 32 RGB picture and its opacity (list of 1024 booleans, rows top-down).

    The beetle is turned so that its head points to the upper right and scaled to leave
    a pixel free on every side.
    """
    turned = draw_beetle().rotate(-45, resample=Image.BICUBIC, expand=True)
    turned = turned.crop(turned.getbbox())
    scale = 30 * 16 / float(max(turned.size))
    turned = turned.resize((int(turned.size[0] * scale), int(turned.size[1] * scale)),
                           Image.LANCZOS)
    big = Image.new("RGBA", (512, 512), (0, 0, 0, 0))
    big.paste(turned, ((512 - turned.size[0]) // 2, (512 - turned.size[1]) // 2))
    small = big.convert("RGBa").resize((32, 32), Image.BOX).convert("RGBA")
    img = Image.new("RGB", (32, 32), (0, 0, 0))
    opaque = []
    spx, ipx = small.load(), img.load()
    for y in range(32):
        for x in range(32):
            r, g, b, a = spx[x, y]
            opaque.append(a >= 100)
            if a >= 100:
                ipx[x, y] = (r, g, b)
    return img, opaque


def icon_bytes(img, opaque):
    """A .ico file: one 32 x 32 image, 8 bits per pixel, 256 colours, 1-bit AND mask."""
    colours = sorted({img.getpixel((i % 32, i // 32)) for i in range(1024) if opaque[i]})
    if len(colours) > 255:
        q = img.quantize(colors=255, method=Image.MEDIANCUT)
        img = q.convert("RGB")
        colours = sorted({img.getpixel((i % 32, i // 32)) for i in range(1024) if opaque[i]})
    # Index 0 is black: transparent pixels use it so that the XOR part adds nothing.
    palette = [(0, 0, 0)] + [c for c in colours if c != (0, 0, 0)]
    index = {c: i for i, c in enumerate(palette)}
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    pal += b"\0" * (1024 - len(pal))
    xor, mask = b"", b""
    for y in range(31, -1, -1):
        xor += bytes(index[img.getpixel((x, y))] if opaque[y * 32 + x] else 0
                     for x in range(32))
        bits = 0
        for x in range(32):
            bits = bits << 1 | (not opaque[y * 32 + x])
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 8, 0, 1024 + 128, 0, 0, 256, 0)
    image = header + pal + xor + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 8,
                                                      len(image), 22) + image


# ---------------------------------------------------------------------------------------
# Lettering


def text_mask(size, xy, text, fnt, grow=0, tracking=0):
    """Coverage of text drawn with its top-left ink at xy.

    grow thickens the strokes, tracking adds space after every letter (both in pixels).
    """
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    left, top, _r, _b = fnt.getbbox(text)
    x, y = xy[0] - left, xy[1] - top
    if not tracking:
        d.text((x, y), text, font=fnt, fill=255, stroke_width=grow, stroke_fill=255)
        return m
    for c in text:
        d.text((x, y), c, font=fnt, fill=255, stroke_width=grow, stroke_fill=255)
        x += fnt.getlength(c) + tracking
    return m


def tracked_width(text, fnt, tracking):
    return sum(fnt.getlength(c) for c in text) + tracking * (len(text) - 1)


def outlined_caption(size, text, font_size):
    """White script letters with a black outline and a soft grey shadow, on white.

    Drawn four times too large and reduced, so the outline stays an even, smooth pixel.
    The inked part, shadow included, is centred in size.
    """
    k = 4
    w, h = size
    fnt = font(SCRIPT, font_size * k)
    left, top, right, bottom = fnt.getbbox(text)
    pad = 8 * k
    tracking = CAPTION_TRACKING * k
    big = (int(tracked_width(text, fnt, tracking)) + 2 * pad, bottom - top + 2 * pad)
    letters = text_mask(big, (pad, pad), text, fnt, grow=2, tracking=tracking)
    # Widened a little: the script's small letters keep open counters inside the outline.
    letters = letters.resize((int(big[0] * CAPTION_WIDEN), big[1]), Image.LANCZOS)
    ring = letters.filter(ImageFilter.MaxFilter(9))
    ix0, iy0, ix1, iy1 = ring.getbbox()
    # Shift so that the ink, with the shadow's two pixels right and one below, is centred.
    dx = (w * k - (ix1 - ix0) - 2 * k) // 2 - ix0
    dy = (h * k - (iy1 - iy0) - 1 * k) // 2 - iy0
    dx, dy = dx - dx % k, dy - dy % k
    canvas = (w * k, h * k)
    placed_letters = Image.new("L", canvas, 0)
    placed_ring = Image.new("L", canvas, 0)
    placed_letters.paste(letters, (dx, dy))
    placed_ring.paste(ring, (dx, dy))
    letters = placed_letters.resize(size, Image.BOX)
    ring = placed_ring.resize(size, Image.BOX)
    shade = shadow_of(ring, 2, 1, 0.9)
    img = Image.new("RGB", size, WHITE)
    img.paste((130, 130, 130), (0, 0), shade.point(lambda v: v * 6 // 10))
    img.paste((0, 0, 0), (0, 0), ring)
    img.paste(WHITE, (0, 0), letters)
    return img


# ---------------------------------------------------------------------------------------
# The window background, ImTlo

CLOSE_MARK = [
    "KKKK.....KKKK",
    "KWWKK...KKWWK",
    "KWWWKK.KKWWWK",
    "KKWWWKKKWWWKK",
    ".KKWWWKWWWKK.",
    "..KKWWWWWKK..",
    "...KKWWWKK...",
    "...KKWWWKK...",
    "..KKWWWWWKK..",
    ".KKWWWKWWWKK.",
    "KKWWWKKKWWWKK",
    "KWWWKK.KKWWWK",
    "KWWKK...KKWWK",
    "KKKK.....KKKK",
]
MINIMISE_MARK = [
    "KKKKKKKK",
    "KWWWWWWK",
    "KWWWWWWK",
    "KKKKKKKK",
]


def paint_mark(img, art, x0, y0):
    """A pixel-drawn mark, white in a black outline, with a soft shadow down-right."""
    mask = Image.new("L", img.size, 0)
    mp = mask.load()
    for j, line in enumerate(art):
        for i, c in enumerate(line):
            if c != ".":
                mp[x0 + i, y0 + j] = 255
    img.paste((140, 140, 140), (0, 0), shadow_of(mask, 1, 1, 0.9).point(lambda v: v * 7 // 10))
    px = img.load()
    for j, line in enumerate(art):
        for i, c in enumerate(line):
            if c != ".":
                px[x0 + i, y0 + j] = OUTLINE if c == "K" else WHITE


def bevelled_bar(img, box, face_top, face_bottom):
    """A dark bar with a black edge, lit along its top and left, shaded bottom and right."""
    x0, y0, x1, y1 = box
    d = ImageDraw.Draw(img)
    for y in range(y0 + 1, y1):
        t = (y - y0 - 1) / max(1, y1 - y0 - 2)
        d.line((x0 + 1, y, x1 - 1, y), fill=mix(face_top, face_bottom, t))
    d.line((x0 + 1, y0 + 1, x1 - 1, y0 + 1), fill=(132, 132, 134))
    d.line((x0 + 1, y0 + 1, x0 + 1, y1 - 1), fill=(122, 122, 124))
    d.line((x0 + 2, y1 - 1, x1 - 1, y1 - 1), fill=(34, 34, 34))
    d.line((x1 - 1, y0 + 2, x1 - 1, y1 - 1), fill=(34, 34, 34))
    d.rectangle(box, outline=(24, 24, 24))


TITLE_WIDEN = 1.5


def fitted_text(size, box, text, path, tracking):
    """Text with a little extra space between letters, its ink scaled to fill box exactly."""
    k = 4
    fnt = font(path, 17 * k)
    _left, top, _right, bottom = fnt.getbbox(text)
    big = text_mask((int(tracked_width(text, fnt, tracking * k)) + 8 * k, bottom - top + 8 * k),
                    (4 * k, 4 * k), text, fnt, tracking=tracking * k)
    big = big.crop(big.getbbox())
    x0, y0, x1, y1 = box
    mask = Image.new("L", size, 0)
    mask.paste(big.resize((x1 - x0 + 1, y1 - y0 + 1), Image.LANCZOS), (x0, y0))
    return mask


def title_mask(size, box):
    """PELZUNY in bold serif capitals, widened and spaced to fill box exactly."""
    x0, y0, x1, y1 = box
    fnt = font(CAPITALS, 180)
    boxes = [fnt.getbbox(c) for c in "PELZUNY"]
    top = min(b[1] for b in boxes)
    scale = (y1 - y0 + 1) / float(max(b[3] for b in boxes) - top)
    letters = []
    for c, (left, t, right, bottom) in zip("PELZUNY", boxes):
        m = Image.new("L", (right - left, bottom - t), 0)
        ImageDraw.Draw(m).text((-left, -t), c, font=fnt, fill=255)
        size_1x = (int(round(m.size[0] * scale * TITLE_WIDEN)), int(round(m.size[1] * scale)))
        letters.append((m.resize(size_1x, Image.LANCZOS), int(round((t - top) * scale))))
    gap = (x1 - x0 + 1 - sum(m.size[0] for m, _dy in letters)) / (len(letters) - 1)
    mask = Image.new("L", size, 0)
    x = float(x0)
    for m, dy in letters:
        mask.paste(m, (int(round(x)), y0 + dy))
        x += m.size[0] + gap
    return mask


def embossed_title(img):
    """PELZUNY in embossed grey capitals, and the subtitle in script below it."""
    w, h = img.size
    mask = title_mask((w, h), (18, 34, 429, 65))
    light = emboss_light(mask, 0.8)
    shade = shadow_of(mask, 2, 2, 1.2)
    mp, lp, sp = mask.load(), light.load(), shade.load()
    px = img.load()
    for y in range(28, 74):
        for x in range(12, 440):
            a = mp[x, y] / 255.0
            s = sp[x, y] / 255.0
            base = mix(px[x, y], (150, 150, 150), s * 0.55 * (1 - a))
            lit = (lp[x, y] - 128) / 128.0
            face = (170, 170, 170)
            face = mix(face, WHITE, lit * 2.4) if lit > 0 else mix(face, (64, 64, 64), -lit * 2.2)
            px[x, y] = mix(base, face, a)
    smask = fitted_text((w, h), (155, 68, 276, 84), "\u201eGame of Life\u201d", SCRIPT, 1.2)
    img.paste((170, 170, 170), (0, 0), shadow_of(smask, 1, 1, 0.7).point(lambda v: v // 2))
    img.paste((48, 48, 48), (0, 0), smask)


def embossed_fern(img, box):
    """A large fern frond in light relief, its shading faintly blue-green."""
    w, h = img.size
    fern = fern_mask((w, h), box, 62, 420000, seed=1970, fill=2.0, stalk=False)
    fern = fern.filter(ImageFilter.MaxFilter(3)).filter(ImageFilter.GaussianBlur(0.7))
    light = emboss_light(fern, 1.3)
    fp, lp = fern.load(), light.load()
    px = img.load()
    x0, y0, x1, y1 = box
    for y in range(y0 - 4, y1 + 5):
        for x in range(x0 - 4, x1 + 5):
            a = fp[x, y] / 255.0
            lit = (lp[x, y] - 128) / 128.0
            c = mix(WHITE, (236, 239, 239), a)
            if lit > 0:
                c = mix(c, WHITE, min(1.0, lit * 2.0))
            else:
                c = mix(c, (160, 178, 176), min(1.0, -lit * 1.6))
            px[x, y] = c


def draw_window():
    w, h = 720, 540
    img = Image.new("RGB", (w, h), WHITE)
    d = ImageDraw.Draw(img)
    # The inner frame's shadow falls inside its top and left sides.
    lines = Image.new("L", (w, h), 0)
    ld = ImageDraw.Draw(lines)
    ld.line((7, 22, 591, 22), fill=255)
    ld.line((7, 22, 7, 518), fill=255)
    shade = shadow_of(lines, 2, 2, 1.6)
    inside = Image.new("L", (w, h), 0)
    ImageDraw.Draw(inside).rectangle((8, 23, 709, 517), fill=255)
    img.paste((150, 150, 150), (0, 0), ImageChops.multiply(shade, inside).point(
        lambda v: v * 8 // 10))

    embossed_fern(img, (37, 113, 549, 383))
    embossed_title(img)

    # Outline of the window, open above the marks; the last row and column stay white.
    d.line((0, 0, 591, 0), fill=OUTLINE)
    d.line((699, 0, 718, 0), fill=OUTLINE)
    d.line((0, 0, 0, 538), fill=OUTLINE)
    d.line((718, 0, 718, 538), fill=OUTLINE)
    d.line((0, 538, 718, 538), fill=OUTLINE)
    # Inner frame, open between the title compartment and the tab.
    d.line((7, 22, 591, 22), fill=OUTLINE)
    d.line((699, 22, 718, 22), fill=OUTLINE)
    d.line((7, 22, 7, 518), fill=OUTLINE)
    d.line((710, 22, 710, 518), fill=OUTLINE)
    d.line((7, 518, 710, 518), fill=OUTLINE)
    # The title compartment's wall and the tab at the far right.
    d.line((591, 0, 591, 22), fill=OUTLINE)
    d.line((699, 0, 699, 22), fill=OUTLINE)
    bevelled_bar(img, (7, 3, 585, 20), (104, 104, 106), (62, 62, 64))
    bevelled_bar(img, (702, 3, 715, 19), (104, 104, 106), (62, 62, 64))

    paint_mark(img, MINIMISE_MARK, 657, 18)
    paint_mark(img, CLOSE_MARK, 674, 5)
    return img


# ---------------------------------------------------------------------------------------
# The rules card, Imtekst

RULES_TITLE = "Symulacja kolonii organizmów Conway'a"
# Paragraphs of (indent, line) pairs, broken where the card's width needs it.
RULES = [
    [(0, "Życie przebiega w kolejnych cyklach (pokoleniach)"),
     (0, "zgodnie z następującymi regułami:")],
    [(0, "- W pustej komórce powstaje życie, jeśli sąsiaduje"),
     (1, "ona z dokładnie trzema organizmami")],
    [(0, "- Jeśli organizm ma:"),
     (1, "- tylko jednego sąsiada lub nie ma żadnego,"),
     (2, "to umiera z samotności"),
     (1, "- dwóch lub trzech sąsiadów, to ma się dobrze"),
     (2, "(pozostaje przy życiu)"),
     (1, "- więcej niż trzech sąsiadów, to umiera"),
     (2, "z powodu zatłoczenia")],
    [(0, "Sąsiadować komórka może bokiem lub wierzchołkiem.")],
    [(0, "Zostań stwórcą i sam wybierz warunki początkowe:"),
     (0, "ile ich będzie i gdzie staną Twoje \u201epelzuny\u201d.")],
]
INK = (30, 28, 34)


def draw_card():
    w = h = 361
    img = Image.new("RGB", (w, h), WHITE)
    card = Image.new("L", (w, h), 0)
    ImageDraw.Draw(card).rectangle((2, 2, 353, 353), fill=255)
    shade = shadow_of(card, 3, 3, 1.8)
    img.paste((140, 140, 140), (0, 0), ImageChops.subtract(shade, card).point(
        lambda v: v * 7 // 10))
    # A very faint fern behind the text.
    fern = fern_mask((w, h), (150, 150, 340, 340), 28, 120000, seed=2024, mirror=True,
                     fill=2.0).filter(ImageFilter.GaussianBlur(0.8))
    img.paste((244, 245, 245), (0, 0), fern)
    ImageDraw.Draw(img).rectangle((2, 2, 353, 353), outline=OUTLINE)

    tfnt = font(SCRIPT, 20)
    bfnt = font(SCRIPT, 17)
    line, para = 18, 6
    lines = sum(len(p) for p in RULES)
    block = 26 + lines * line + (len(RULES) - 1) * para
    ink = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(ink)
    y = (356 - block) // 2
    tw = d.textlength(RULES_TITLE, font=tfnt)
    d.text(((356 - tw) / 2, y), RULES_TITLE, font=tfnt, fill=255)
    y += 28
    for paragraph in RULES:
        for indent, text in paragraph:
            d.text((15 + 14 * indent, y), text, font=bfnt, fill=255)
            y += line
        y += para
    img.paste(INK, (0, 0), ink)
    return img


# ---------------------------------------------------------------------------------------
# The five button pictures

BUTTON_CAPTIONS = {
    "form/Image1.jpg": ("O pelzunach", (113, 24)),
    "form/ImUkryj.jpg": ("Ukryj planszę", (116, 29)),
    "form/ImUjawnij.jpg": ("Pokaż planszę", (115, 29)),
    "form/ImCzysc.jpg": ("Wyczyść planszę", (141, 26)),
    "form/ImNastepne.jpg": ("Następne pokolenie", (156, 25)),
}
CAPTION_SIZE = 17
CAPTION_WIDEN = 1.08
CAPTION_TRACKING = 0.6


def draw_button(name):
    text, size = BUTTON_CAPTIONS[name]
    # The panel shows only the part of the picture that fits it; centre the caption there.
    (_x, _y), shown = chk.BUTTONS[name]
    img = Image.new("RGB", size, WHITE)
    img.paste(outlined_caption(shown, text, CAPTION_SIZE), (0, 0))
    return img


# ---------------------------------------------------------------------------------------
# Stored forms


def jpeg_bytes(img, quality, subsampling):
    """Baseline JPEG with a JFIF 1.02 header (Pillow writes 1.01; the two bytes are set)."""
    out = io.BytesIO()
    img.save(out, "JPEG", quality=quality, subsampling=subsampling, optimize=False,
             progressive=False)
    data = bytearray(out.getvalue())
    assert data[:4] == b"\xff\xd8\xff\xe0" and data[6:11] == b"JFIF\0", "no JFIF header"
    data[11:13] = b"\x01\x02"
    return bytes(data)


def build_assets():
    """Draws and encodes the ten pictures: path under assets/ -> bytes."""
    assets = {
        "rcdata/TloPlansza.jpg": jpeg_bytes(draw_board(), QUALITY["rcdata/TloPlansza.jpg"], 0),
        "bitmap/Robal.dib": sprite_dib(),
        "icon/MAINICON.ico": icon_bytes(*draw_icon()),
        "form/ImTlo.jpg": jpeg_bytes(draw_window(), QUALITY["form/ImTlo.jpg"], 0),
        "form/Imtekst.jpg": jpeg_bytes(draw_card(), QUALITY["form/Imtekst.jpg"], 2),
    }
    for name in BUTTON_CAPTIONS:
        assets[name] = jpeg_bytes(draw_button(name), QUALITY["button"], 0)
    return assets


# ---------------------------------------------------------------------------------------
# The preview: the window as the program shows it

DESKTOP = (74, 96, 112)
COLONY = [(9, 5), (10, 6), (8, 7), (9, 7), (10, 7),          # a glider
          (16, 8), (17, 8), (18, 8),                         # a blinker
          (24, 5), (25, 5), (24, 6), (25, 6),                # a block
          (13, 13), (14, 12), (14, 14), (15, 12), (15, 14), (16, 13),  # a beehive
          (22, 13), (23, 13), (21, 14), (22, 14), (22, 15)]  # an R-pentomino


def compose_window(assets, board_shown):
    """The 719 x 539 window: background, buttons, and the board or the rules card."""
    pic = {name: chk.decode(data) for name, data in assets.items() if name.endswith(".jpg")}
    win = pic["form/ImTlo.jpg"].crop((0, 0, 719, 539))
    for name in ("form/Image1.jpg", "form/ImUkryj.jpg", "form/ImUjawnij.jpg",
                 "form/ImCzysc.jpg", "form/ImNastepne.jpg"):
        if board_shown and name == "form/ImUjawnij.jpg":
            continue  # while the board is shown the button offers to hide it
        (x, y), (w, h) = chk.BUTTONS[name]
        win.paste(pic[name].crop((0, 0, w, h)), (x, y))
    # The texts in the window's own face, where the program puts them.
    if board_shown:
        board = pic["rcdata/TloPlansza.jpg"].copy()
        bd = ImageDraw.Draw(board)
        for column, row in COLONY:
            x, y = chk.cell_origin(column, row)
            bd.rectangle((x, y, x + 12, y + 12), fill=chk.SPRITE_RGB)
        make_font.draw_text(board, 253, 333, "Pokolenie: 1", (255, 255, 0))
        win.paste(board, (71, 98))
        hint = "Klikając w planszę możesz ustawić na niej pelzuny"
    else:
        win.paste(pic["form/Imtekst.jpg"], (243, 96))
        hint = "Kliknij, by zamknąć to okno"
    make_font.draw_text(win, 8, 520, hint, (0, 0, 0))
    return win


def taskbar_button(canvas, assets, x, y):
    """The program's taskbar button: its icon and the application title."""
    d = ImageDraw.Draw(canvas)
    d.rectangle((x, y, x + 150, y + 39), fill=(96, 118, 134), outline=(130, 150, 164))
    icon = Image.open(io.BytesIO(assets["icon/MAINICON.ico"]))
    icon.load()
    canvas.paste(icon.convert("RGBA"), (x + 4, y + 4), icon.convert("RGBA"))
    d.text((x + 44, y + 12), "Pelzuny", font=font(UI_FONT, 13), fill=WHITE)


def build_previews(assets):
    """docs/preview.png: the window with a small colony on the board, below it the window
    with the rules card open, and the program's taskbar button beneath."""
    canvas = Image.new("RGB", (719 + 32, 2 * 539 + 48 + 48), DESKTOP)
    canvas.paste(compose_window(assets, True), (16, 16))
    canvas.paste(compose_window(assets, False), (16, 539 + 32))
    ImageDraw.Draw(canvas).rectangle((0, 2 * 539 + 48, 751, 2 * 539 + 96), fill=(48, 62, 74))
    taskbar_button(canvas, assets, 4, 2 * 539 + 52)
    buf = io.BytesIO()
    canvas.save(buf, "PNG", optimize=True)
    return {"docs/preview.png": buf.getvalue()}


def build_desktop_icons():
    """The desktop's icons as PNG files: size -> bytes."""
    icons = {}
    for size, img in desktop_icons.draw_desktop_icons().items():
        buf = io.BytesIO()
        img.save(buf, "PNG", optimize=True)
        icons[size] = buf.getvalue()
    return icons


def main():
    verify = "--verify" in sys.argv[1:]
    assets = build_assets()
    icons = build_desktop_icons()
    icon_folder = os.path.join(ROOT, "ui", "desktop", "icons")
    faults = chk.check_all(assets) + chk.check_desktop_icons(icons)
    if faults:
        for fault in faults:
            print("fault:", fault)
        print("nothing written")
        return 1
    if verify:
        on_disk, extra = chk.read_assets(os.path.join(ROOT, "assets"))
        differ = [n for n in assets if on_disk.get(n) != assets[n]] + extra
        icons_on_disk, extra_icons = chk.read_desktop_icons(icon_folder)
        differ += [chk.desktop_icon_name(s) for s in icons if icons_on_disk.get(s) != icons[s]]
        differ += extra_icons
        for name in differ:
            print("differs from the drawing:", name)
        return 1 if differ else 0
    previews = build_previews(assets)
    for name, data in sorted(assets.items()) + sorted(previews.items()):
        path = os.path.join(ROOT, "assets", name) if name in assets else os.path.join(ROOT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("%-24s %7d bytes" % (name, len(data)))
    os.makedirs(icon_folder, exist_ok=True)
    for size, data in sorted(icons.items()):
        with open(os.path.join(icon_folder, chk.desktop_icon_name(size)), "wb") as f:
            f.write(data)
        print("%-24s %7d bytes" % ("ui/desktop/icons/" + chk.desktop_icon_name(size), len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
