"""ImTlo: the window's background, with its frames, title strip, marks, title and a fern."""

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .drawing import (CAPITALS, OUTLINE, SCRIPT, WHITE, emboss_light, fern_mask, font, jpeg_bytes,
                      mix, shadow_of, text_mask, tracked_width)

PATH = "form/ImTlo.jpg"
QUALITY = 95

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


# The window's dark lines, x0, y0, x1, y1 inclusive.
OUTLINES = [
    # Outline of the window, open above the marks; the last row and column stay white.
    (0, 0, 591, 0), (699, 0, 718, 0), (0, 0, 0, 538), (718, 0, 718, 538), (0, 538, 718, 538),
    # Inner frame, open between the title compartment and the tab.
    (7, 22, 591, 22), (699, 22, 718, 22), (7, 22, 7, 518), (710, 22, 710, 518), (7, 518, 710, 518),
    # The title compartment's wall and the tab at the far right.
    (591, 0, 591, 22), (699, 0, 699, 22),
]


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

    for line in OUTLINES:
        d.line(line, fill=OUTLINE)
    bevelled_bar(img, (7, 3, 585, 20), (104, 104, 106), (62, 62, 64))
    bevelled_bar(img, (702, 3, 715, 19), (104, 104, 106), (62, 62, 64))

    paint_mark(img, MINIMISE_MARK, 657, 18)
    paint_mark(img, CLOSE_MARK, 674, 5)
    return img


def build():
    return {PATH: jpeg_bytes(draw_window(), QUALITY, 0)}
