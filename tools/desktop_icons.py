"""Draws the program's icons for the desktop's icon theme, one drawing per size.

make_pictures.py calls draw_desktop_icons() and writes the result to ui/desktop/icons/; those
files are installed into the hicolor theme and are not embedded in the program (the window's
own icon is MAINICON, drawn in make_pictures.py).

The beetle is the one of MAINICON: black, with yellow bands across its wing cases, salmon eyes,
head to the upper right.  It is described once, head up, in a 512-unit design square; each
size then chooses what it can show (ICON_DETAIL) and how thick a leg is in its own pixels, and
the parts are turned and fitted at that size.  No size is a scaled copy of another: a 16-pixel
beetle has two bands and thick legs, a 256-pixel one has feet, clubbed feelers, the seam
between its wing cases, shading and a shadow.

Up to 32 pixels the icon is drawn crisp, the way small icons are drawn by hand: every pixel
is either transparent or takes the colour that covers most of it, so no leg fades into a grey
smear.  From 48 pixels on, edges are smoothed.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SIZES = (16, 24, 32, 48, 64, 128, 256)

BLACK = (10, 10, 12)
YELLOW = (246, 204, 32)
SALMON = (247, 150, 122)
WHITE = (255, 255, 255)

# Per size: crisp pixels or smoothed edges; the free margin and a leg's width, both in pixels
# of the icon; the number of yellow bands; which details show (eyes: how much larger than
# drawn, 0 for none).
ICON_DETAIL = {
    16: dict(crisp=True, margin=0.0, leg=1.25, bands=2, eyes=1.6, bar=False, gleams=False,
             seam=False, feet=False, clubs=False, shade=False),
    24: dict(crisp=True, margin=0.5, leg=1.4, bands=2, eyes=1.2, bar=False, gleams=False,
             seam=False, feet=False, clubs=False, shade=False),
    32: dict(crisp=True, margin=1.0, leg=1.6, bands=3, eyes=1.0, bar=True, gleams=True,
             seam=False, feet=False, clubs=False, shade=False),
    48: dict(crisp=False, margin=2.0, leg=2.2, bands=3, eyes=1.0, bar=True, gleams=True,
             seam=False, feet=False, clubs=False, shade=True),
    64: dict(crisp=False, margin=2.5, leg=2.6, bands=3, eyes=1.0, bar=True, gleams=True,
             seam=True, feet=True, clubs=False, shade=True),
    128: dict(crisp=False, margin=5.0, leg=4.2, bands=3, eyes=1.0, bar=True, gleams=True,
              seam=True, feet=True, clubs=True, shade=True),
    256: dict(crisp=False, margin=10.0, leg=7.5, bands=3, eyes=1.0, bar=True, gleams=True,
              seam=True, feet=True, clubs=True, shade=True),
}

# The beetle head up in design units (512 square, centre 256, 256).
WING_CASES = (256, 326, 94, 130)      # ellipse centre x, y, radius x, y
WING_INSIDE = (256, 325, 74, 111)     # where the yellow bands show
SHIELD = (256, 183, 72, 43)
SHIELD_BAR = (256, 179, 50, 11)
HEAD = (256, 113, 46, 37)
EYES = ((217, 108, 13, 14), (295, 108, 13, 14))
GLEAMS = ((216, 159, 12, 11), (205, 251, 9, 11))
LEGS = [[(206, 196), (150, 172), (126, 118)],
        [(192, 270), (124, 272), (98, 330)],
        [(204, 352), (140, 392), (128, 458)]]
# Each foot continues its leg's last segment a little and bends outwards.
FEET = [[(126, 118), (118, 96), (104, 86)],
        [(98, 330), (88, 352), (72, 360)],
        [(128, 458), (124, 480), (110, 494)]]
FEELER = [(272, 96), (284, 62), (298, 36), (320, 16)]
CLUB = (325, 14, 13, 9)
KNEE = 0.8       # a knee's radius, in leg widths


def mirrored(points):
    return [(512 - x, y) for x, y in points]


def ellipse_points(cx, cy, rx, ry, count=96):
    return [(cx + rx * math.cos(2 * math.pi * i / count), cy + ry * math.sin(2 * math.pi * i / count))
            for i in range(count)]


def beetle_parts(detail):
    """The parts to draw, bottom first: ("shape", colour, points), ("line", colour, points,
    width in icon pixels), ("knee", colour, [centre], radius in icon pixels) or ("bands",
    colour, spans)."""
    leg = detail["leg"]
    parts = []
    for points in LEGS + (FEET if detail["feet"] else []):
        width = leg if points in LEGS else leg * 0.7
        parts.append(("line", BLACK, points, width))
        parts.append(("line", BLACK, mirrored(points), width))
    if detail["clubs"]:  # the fine detail: knees and clubbed feelers
        for points in LEGS:
            for x, y in (points[1], mirrored(points)[1]):
                parts.append(("knee", BLACK, [(x, y)], leg * KNEE))
    for points in (FEELER, mirrored(FEELER)):
        parts.append(("line", BLACK, points, leg * (0.8 if detail["clubs"] else 1.0)))
    if detail["clubs"]:
        parts.append(("shape", BLACK, ellipse_points(*CLUB)))
        parts.append(("shape", BLACK, mirrored(ellipse_points(*CLUB))))
    parts.append(("shape", BLACK, ellipse_points(*WING_CASES)))
    parts.append(("bands", YELLOW, band_spans(detail["bands"])))
    if detail["seam"]:
        parts.append(("line", BLACK, [(256, 214), (256, 452)], leg * 0.45))
    parts.append(("shape", BLACK, ellipse_points(*SHIELD)))
    if detail["bar"]:
        parts.append(("shape", YELLOW, ellipse_points(*SHIELD_BAR)))
    parts.append(("shape", BLACK, ellipse_points(*HEAD)))
    if detail["eyes"]:
        grow = detail["eyes"]  # on the smallest icons an eye must fill a whole pixel
        for x, y, rx, ry in EYES:
            parts.append(("shape", SALMON, ellipse_points(x, y, rx * grow, ry * grow)))
            if detail["clubs"]:
                parts.append(("shape", WHITE, ellipse_points(x - 4, y - 5, 4, 4)))
    if detail["gleams"]:
        for gleam in GLEAMS:
            parts.append(("shape", WHITE, ellipse_points(*gleam)))
    return parts


def band_spans(count):
    """The yellow bands across the wing cases: (top, bottom) in design units, with black of
    the same width between them and at both ends."""
    _cx, cy, _rx, ry = WING_INSIDE
    top, bottom = cy - ry, cy + ry
    step = (bottom - top) / (2 * count + 1)
    return [(top + (2 * i + 1) * step, top + (2 * i + 2) * step) for i in range(count)]


def band_shape(top, bottom):
    """A yellow band as a polygon: the strip between top and bottom cut to WING_INSIDE."""
    cx, cy, rx, ry = WING_INSIDE
    left, right = [], []
    steps = 24
    for i in range(steps + 1):
        y = top + (bottom - top) * i / steps
        half = rx * math.sqrt(max(0.0, 1 - ((y - cy) / ry) ** 2))
        left.append((cx - half, y))
        right.append((cx + half, y))
    return left + right[::-1]


class Fit:
    """Turns design units into pixels of a canvas `scale` times the icon: head to the upper
    right (45 degrees clockwise), the whole beetle centred with the margin free."""

    def __init__(self, size, detail, scale):
        self.scale = scale
        self.angle = math.radians(45)
        turned = []
        widest = 0.0
        for part in beetle_parts(detail):
            points = part[2] if part[0] != "bands" else []
            turned += [self.turn(p) for p in points]
            if part[0] in ("line", "knee"):
                widest = max(widest, part[3])
        xs = [p[0] for p in turned]
        ys = [p[1] for p in turned]
        room = size - 2 * detail["margin"] - widest
        self.units = min(room / (max(xs) - min(xs)), room / (max(ys) - min(ys)))
        self.centre = ((max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2)
        self.size = size

    def turn(self, point):
        x, y = point[0] - 256, point[1] - 256
        c, s = math.cos(self.angle), math.sin(self.angle)
        return (x * c - y * s, x * s + y * c)

    def __call__(self, point):
        x, y = self.turn(point)
        k = self.units * self.scale
        half = self.size * self.scale / 2
        return (half + (x - self.centre[0]) * k, half + (y - self.centre[1]) * k)


def paint(size, detail, scale, lines=True):
    """The beetle at `scale` times the icon size, RGBA, and the mask of its wing cases."""
    fit = Fit(size, detail, scale)
    canvas = Image.new("RGBA", (size * scale, size * scale), (0, 0, 0, 0))
    d = ImageDraw.Draw(canvas)
    wings = Image.new("L", canvas.size, 0)
    for part in beetle_parts(detail):
        kind, colour = part[0], part[1] + (255,)
        if kind == "shape":
            d.polygon([fit(p) for p in part[2]], fill=colour)
            if part[2] == ellipse_points(*WING_CASES):
                ImageDraw.Draw(wings).polygon([fit(p) for p in part[2]], fill=255)
        elif kind == "knee":
            x, y = fit(part[2][0])
            r = part[3] * scale
            d.ellipse((x - r, y - r, x + r, y + r), fill=colour)
        elif kind == "bands":
            for top, bottom in part[2]:
                d.polygon([fit(p) for p in band_shape(top, bottom)], fill=colour)
        elif lines:
            width = part[3] * scale
            points = [fit(p) for p in part[2]]
            d.line(points, fill=colour, width=max(1, int(round(width))), joint="curve")
            if not detail["crisp"]:  # round ends on smooth icons
                r = width / 2
                for x, y in (points[0], points[-1]):
                    d.ellipse((x - r, y - r, x + r, y + r), fill=colour)
    return canvas, wings


def crisp(size, detail, scale):
    """Pixel art: legs and feelers as one-pixel lines drawn at the icon's own size, then every
    pixel the body's shapes cover at least half of in the colour covering most of it."""
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    fit = Fit(size, detail, 1)
    d = ImageDraw.Draw(out)
    for part in beetle_parts(detail):
        if part[0] == "line":
            points = [tuple(int(math.floor(c)) for c in fit(p)) for p in part[2]]
            d.line(points, fill=part[1] + (255,), width=max(1, int(part[3])))
    canvas, _wings = paint(size, detail, scale, lines=False)
    pixels = canvas.load()
    o = out.load()
    half = scale * scale / 2
    for y in range(size):
        for x in range(size):
            votes = {}
            covered = 0
            for sy in range(y * scale, (y + 1) * scale):
                for sx in range(x * scale, (x + 1) * scale):
                    r, g, b, a = pixels[sx, sy]
                    if a:
                        covered += 1
                        votes[(r, g, b)] = votes.get((r, g, b), 0) + 1
            if covered >= half:
                # Ties go to the lighter colour, so that a thin band or an eye survives.
                colour = max(votes, key=lambda c: (votes[c], sum(c)))
                o[x, y] = colour + (255,)
    return out


def shaded(canvas, wings, size, scale):
    """Light from the upper left: a soft gleam on the wing cases and on the head end, the
    lower right of the wing cases darker, and a shadow under the beetle to the lower right."""
    w = canvas.size[0]
    # A round gleam centred up and left of the wing cases' middle, cut to the wing cases.
    gleam = Image.radial_gradient("L").resize((w // 2, w // 2), Image.BICUBIC)
    gleam = gleam.point(lambda v: max(0, 150 - v) * 255 // 150)
    light = Image.new("L", canvas.size, 0)
    light.paste(gleam, (int(w * 0.22), int(w * 0.26)))
    light = ImageChops.multiply(light, wings).point(lambda v: v * 38 // 100)
    dark = Image.new("L", canvas.size, 0)
    dark.paste(gleam, (int(w * 0.40), int(w * 0.44)))
    dark = ImageChops.multiply(dark, wings).point(lambda v: v * 45 // 100)
    alpha = canvas.getchannel("A")
    canvas = canvas.copy()
    canvas.paste(Image.new("RGBA", canvas.size, (0, 0, 0, 255)), (0, 0), dark)
    canvas.paste(Image.new("RGBA", canvas.size, WHITE + (255,)), (0, 0), light)
    canvas.putalpha(alpha)
    # The shadow: the silhouette moved down and right, blurred, under the beetle.
    shift = max(1, int(w * 0.018))
    moved = Image.new("L", canvas.size, 0)
    moved.paste(alpha, (shift, int(shift * 1.5)))
    moved = moved.filter(ImageFilter.GaussianBlur(w * 0.012)).point(lambda v: v * 40 // 100)
    out = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    out.putalpha(moved)
    out.alpha_composite(canvas)
    return out


def draw_desktop_icon(size):
    """The icon at one size: RGBA, size x size."""
    detail = ICON_DETAIL[size]
    if detail["crisp"]:
        return crisp(size, detail, 16)
    scale = 4
    canvas, wings = paint(size, detail, scale)
    if detail["shade"]:
        canvas = shaded(canvas, wings, size, scale)
    return canvas.convert("RGBa").resize((size, size), Image.BOX).convert("RGBA")


def draw_desktop_icons():
    """size -> RGBA picture, for every size of the icon theme."""
    return {size: draw_desktop_icon(size) for size in SIZES}
