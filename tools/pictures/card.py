"""Imtekst: the rules card, the game's rules in script on white with a faint fern behind them."""

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .drawing import OUTLINE, SCRIPT, WHITE, fern_mask, font, jpeg_bytes, shadow_of

PATH = "form/Imtekst.jpg"
QUALITY = 92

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


def build():
    return {PATH: jpeg_bytes(draw_card(), QUALITY, 2)}
