"""The five button pictures: each caption in white script with a black outline, on white."""

from PIL import Image, ImageFilter

import check_pictures as chk

from .drawing import SCRIPT, WHITE, font, jpeg_bytes, shadow_of, text_mask, tracked_width

QUALITY = 95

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


def draw_button(name):
    text, size = BUTTON_CAPTIONS[name]
    # The panel shows only the part of the picture that fits it; centre the caption there.
    (_x, _y), shown = chk.BUTTONS[name]
    img = Image.new("RGB", size, WHITE)
    img.paste(outlined_caption(shown, text, CAPTION_SIZE), (0, 0))
    return img


def build():
    return {name: jpeg_bytes(draw_button(name), QUALITY, 0) for name in BUTTON_CAPTIONS}
