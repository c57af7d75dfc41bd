"""TloPlansza: the board's paper, 38 x 22 cells under a faint fern, in a bevelled grey frame."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .drawing import OUTLINE, WHITE, clamp, emboss_light, fern_mask, jpeg_bytes, mix, shadow_of

PATH = "rcdata/TloPlansza.jpg"
QUALITY = 97
GRID = (22, 22, 22)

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


def build():
    return {PATH: jpeg_bytes(draw_board(), QUALITY, 0)}
