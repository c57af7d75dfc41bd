"""The beetle of every icon, described once: the window's icon and the desktop's icons draw it.

A black beetle with yellow bands across its wing cases, salmon eyes and white gleams, head up in
a 512-unit design square (centre 256, 256).  Ellipses are given as centre and radii, legs and
feelers as polylines of one side, mirrored about x = 256 for the other.  An icon says what it
can show at its size in a Detail; parts() turns that into the shapes to draw, bottom first.  How
the shapes become pixels (turned, fitted, smoothed or crisp) is each icon's own.
"""

import math
from dataclasses import dataclass

from .drawing import WHITE

BLACK = (10, 10, 12)
YELLOW = (246, 204, 32)
SALMON = (247, 150, 122)

WING_CASES = (256, 326, 94, 130)  # ellipse centre x, y, radius x, y
WING_INSIDE = (256, 325, 74, 111)  # where the yellow bands show
SHIELD = (256, 183, 72, 43)
SHIELD_BAR = (256, 179, 50, 11)
HEAD = (256, 113, 46, 37)
EYES = ((217, 108, 13, 14), (295, 108, 13, 14))
FLECK = (290, 159, 12, 9)  # a salmon fleck on the shield, above the bar and right of the middle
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
KNEE = 0.8  # a knee's radius, in leg widths


def band_spans(count):
    """count yellow bands across the wing cases: (top, bottom) in design units, with black of
    the same width between them and at both ends."""
    _cx, cy, _rx, ry = WING_INSIDE
    top, bottom = cy - ry, cy + ry
    step = (bottom - top) / (2 * count + 1)
    return tuple((top + (2 * i + 1) * step, top + (2 * i + 2) * step) for i in range(count))


@dataclass(frozen=True)
class Detail:
    """What one icon shows of the beetle.

    leg is a leg's width in pixels of that icon (feelers, feet and the seam are drawn in
    proportion); bands are the yellow bands' spans; eyes is how much larger than drawn an eye
    is (on the smallest icons an eye must fill a whole pixel), 0 for none.
    """

    leg: float
    bands: tuple
    eyes: float = 1.0
    bar: bool = False  # the yellow bar across the shield
    fleck: bool = False
    gleams: bool = False
    seam: bool = False  # between the wing cases
    feet: bool = False
    clubs: bool = False  # the finest detail: knees, clubbed feelers, a glint in each eye


@dataclass(frozen=True)
class Part:
    """One shape: kind "ellipse" (geometry: centre x, y, radius x, y), "line" (points, width in
    icon pixels), "knee" (a disc: centre point, radius in icon pixels) or "bands" (spans)."""

    kind: str
    colour: tuple
    geometry: object
    width: float = 0.0


def mirrored(points):
    return [(512 - x, y) for x, y in points]


def parts(detail):
    """The shapes that make the beetle of detail, bottom first."""
    leg = detail.leg
    out = []
    for points in LEGS + (FEET if detail.feet else []):
        width = leg if points in LEGS else leg * 0.7
        out.append(Part("line", BLACK, points, width))
        out.append(Part("line", BLACK, mirrored(points), width))
    if detail.clubs:
        for points in LEGS:
            for knee in (points[1], mirrored(points)[1]):
                out.append(Part("knee", BLACK, knee, leg * KNEE))
    for points in (FEELER, mirrored(FEELER)):
        out.append(Part("line", BLACK, points, leg * (0.8 if detail.clubs else 1.0)))
    if detail.clubs:
        out.append(Part("ellipse", BLACK, CLUB))
        out.append(Part("ellipse", BLACK, (512 - CLUB[0],) + CLUB[1:]))
    out.append(Part("ellipse", BLACK, WING_CASES))
    out.append(Part("bands", YELLOW, detail.bands))
    if detail.seam:
        out.append(Part("line", BLACK, [(256, 214), (256, 452)], leg * 0.45))
    out.append(Part("ellipse", BLACK, SHIELD))
    if detail.bar:
        out.append(Part("ellipse", YELLOW, SHIELD_BAR))
    out.append(Part("ellipse", BLACK, HEAD))
    if detail.eyes:
        grow = detail.eyes
        for x, y, rx, ry in EYES:
            out.append(Part("ellipse", SALMON, (x, y, rx * grow, ry * grow)))
            if detail.clubs:
                out.append(Part("ellipse", WHITE, (x - 4, y - 5, 4, 4)))
    if detail.fleck:
        out.append(Part("ellipse", SALMON, FLECK))
    if detail.gleams:
        for gleam in GLEAMS:
            out.append(Part("ellipse", WHITE, gleam))
    return out


def ellipse_points(cx, cy, rx, ry, count=96):
    """An ellipse as a polygon, for a drawing that turns it."""
    return [(cx + rx * math.cos(2 * math.pi * i / count), cy + ry * math.sin(2 * math.pi * i / count))
            for i in range(count)]


def band_shape(top, bottom):
    """A band as a polygon, for a drawing that turns it: the strip between top and bottom cut
    to WING_INSIDE."""
    cx, cy, rx, ry = WING_INSIDE
    left, right = [], []
    steps = 24
    for i in range(steps + 1):
        y = top + (bottom - top) * i / steps
        half = rx * math.sqrt(max(0.0, 1 - ((y - cy) / ry) ** 2))
        left.append((cx - half, y))
        right.append((cx + half, y))
    return left + right[::-1]


def ellipse_box(cx, cy, rx, ry):
    """An ellipse's bounding box (x0, y0, x1, y1), for a drawing that keeps the design's axes."""
    return (cx - rx, cy - ry, cx + rx, cy + ry)


def outline(part):
    """The points a part covers, bands aside: a polyline, a polygon or a knee's centre."""
    if part.kind == "ellipse":
        return ellipse_points(*part.geometry)
    if part.kind == "knee":
        return [part.geometry]
    return part.geometry if part.kind == "line" else []
