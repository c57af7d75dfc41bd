"""What several pictures draw with: colours, fonts, ferns, relief and shadow, lettering, JPEG.

Every random choice comes from a seed the caller gives, so a picture is the same on every run
with the same Pillow, libjpeg-turbo and FreeType.
"""

import io
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONTS = "/usr/share/fonts/opentype/urw-base35/"
SCRIPT = FONTS + "Z003-MediumItalic.otf"
CAPITALS = FONTS + "C059-Bold.otf"
UI_FONT = FONTS + "NimbusSans-Regular.otf"

WHITE = (255, 255, 255)
OUTLINE = (12, 12, 12)


def font(path, size):
    return ImageFont.truetype(path, size)


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else int(v + 0.5)


def mix(a, b, t):
    """Colour a blended toward b by t (0..1)."""
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


# ---------------------------------------------------------------------------------------
# Ferns, relief and shadow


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


# ---------------------------------------------------------------------------------------
# The stored form of the JPEG pictures


def jpeg_bytes(img, quality, subsampling):
    """Baseline JPEG with a JFIF 1.02 header (Pillow writes 1.01; the two bytes are set) and
    Huffman tables fitted to the picture's own coefficients: the same pixels as with the
    standard's example tables, in about 15 per cent fewer bytes.

    Each picture chooses a quality high enough that no ringing from a one-pixel dark line makes
    a white cell or the white ground under a button look dirty once decoded.
    """
    out = io.BytesIO()
    img.save(out, "JPEG", quality=quality, subsampling=subsampling, optimize=True,
             progressive=False)
    data = bytearray(out.getvalue())
    assert data[:4] == b"\xff\xd8\xff\xe0" and data[6:11] == b"JFIF\0", "no JFIF header"
    data[11:13] = b"\x01\x02"
    return bytes(data)
