"""The program's icons for the desktop's icon theme, one drawing of the beetle per size.

They are written to ui/desktop/icons/, installed into the hicolor theme and not embedded in the
program (the window's own icon is MAINICON, program_icon.py's).  The beetle is the one beetle.py
describes; each size chooses what it can show and how thick a leg is in its own pixels (ICONS),
and the parts are turned and fitted at that size.  No size is a scaled copy of another: a 16-pixel beetle has two
bands and thick legs, a 256-pixel one has feet, clubbed feelers, the seam between its wing
cases, shading and a shadow.

Up to 32 pixels the icon is drawn crisp, the way small icons are drawn by hand: every pixel
is either transparent or takes the colour that covers most of it, so no leg fades into a grey
smear.  From 48 pixels on, edges are smoothed and the beetle is shaded.
"""

import io
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import beetle
from .beetle import Detail
from .drawing import WHITE

TWO, THREE = beetle.band_spans(2), beetle.band_spans(3)
FINE = dict(bands=THREE, bar=True, gleams=True)
# Per size: crisp (pixel art) or smooth, the free margin in pixels of the icon, and what the
# beetle shows there.
ICONS = {
    16: (True, 0.0, Detail(leg=1.25, bands=TWO, eyes=1.6)),
    24: (True, 0.5, Detail(leg=1.4, bands=TWO, eyes=1.2)),
    32: (True, 1.0, Detail(leg=1.6, **FINE)),
    48: (False, 2.0, Detail(leg=2.2, **FINE)),
    64: (False, 2.5, Detail(leg=2.6, seam=True, feet=True, **FINE)),
    128: (False, 5.0, Detail(leg=4.2, seam=True, feet=True, clubs=True, **FINE)),
    256: (False, 10.0, Detail(leg=7.5, seam=True, feet=True, clubs=True, **FINE)),
}


class Fit:
    """Turns design units into pixels of a canvas `scale` times the icon: head to the upper
    right (45 degrees clockwise), the whole beetle centred with the margin free."""

    def __init__(self, size, margin, detail, scale):
        self.scale = scale
        self.angle = math.radians(45)
        turned = []
        widest = 0.0
        for part in beetle.parts(detail):
            turned += [self.turn(p) for p in beetle.outline(part)]
            if part.kind in ("line", "knee"):
                widest = max(widest, part.width)
        xs = [p[0] for p in turned]
        ys = [p[1] for p in turned]
        room = size - 2 * margin - widest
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


def paint(size, margin, detail, scale, smooth):
    """The beetle at `scale` times the icon size, RGBA, and the mask of its wing cases.

    A smooth icon gets its legs and feelers here, with round ends; a crisp one draws them
    itself at its own size.
    """
    fit = Fit(size, margin, detail, scale)
    canvas = Image.new("RGBA", (size * scale, size * scale), (0, 0, 0, 0))
    d = ImageDraw.Draw(canvas)
    wings = Image.new("L", canvas.size, 0)
    for part in beetle.parts(detail):
        colour = part.colour + (255,)
        if part.kind == "ellipse":
            points = [fit(p) for p in beetle.outline(part)]
            d.polygon(points, fill=colour)
            if part.geometry == beetle.WING_CASES:
                ImageDraw.Draw(wings).polygon(points, fill=255)
        elif part.kind == "knee":
            x, y = fit(part.geometry)
            r = part.width * scale
            d.ellipse((x - r, y - r, x + r, y + r), fill=colour)
        elif part.kind == "bands":
            for top, bottom in part.geometry:
                d.polygon([fit(p) for p in beetle.band_shape(top, bottom)], fill=colour)
        elif smooth:
            width = part.width * scale
            points = [fit(p) for p in part.geometry]
            d.line(points, fill=colour, width=max(1, int(round(width))), joint="curve")
            r = width / 2
            for x, y in (points[0], points[-1]):
                d.ellipse((x - r, y - r, x + r, y + r), fill=colour)
    return canvas, wings


def pixel_art(size, margin, detail, scale):
    """Legs and feelers as one-pixel lines drawn at the icon's own size, then every pixel the
    body's shapes, drawn `scale` times larger, cover at least half of in the colour covering
    most of it."""
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    fit = Fit(size, margin, detail, 1)
    d = ImageDraw.Draw(out)
    for part in beetle.parts(detail):
        if part.kind == "line":
            points = [tuple(int(math.floor(c)) for c in fit(p)) for p in part.geometry]
            d.line(points, fill=part.colour + (255,), width=max(1, int(part.width)))
    canvas, _wings = paint(size, margin, detail, scale, smooth=False)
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
    crisp, margin, detail = ICONS[size]
    if crisp:
        return pixel_art(size, margin, detail, 16)
    scale = 4
    canvas, wings = paint(size, margin, detail, scale, smooth=True)
    canvas = shaded(canvas, wings, size, scale)
    return canvas.convert("RGBa").resize((size, size), Image.BOX).convert("RGBA")


def build(sizes):
    """The icons at the given sizes as PNG files: size -> bytes."""
    undrawn = [size for size in sizes if size not in ICONS]
    if undrawn:
        raise ValueError("no drawing of the icon at %s pixels: give the size a row in ICONS" % undrawn)
    icons = {}
    for size in sizes:
        buf = io.BytesIO()
        draw_desktop_icon(size).save(buf, "PNG", optimize=True)
        icons[size] = buf.getvalue()
    return icons
