"""docs/preview.png: the window as the program shows it, drawn from the stored pictures."""

import io

from PIL import Image, ImageDraw

import check_pictures as chk
import make_font

from .drawing import UI_FONT, WHITE, font

PATH = "docs/preview.png"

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


def build(assets):
    """The window with a small colony on the board, below it the window with the rules card
    open, and the program's taskbar button beneath; assets are the stored pictures by path."""
    canvas = Image.new("RGB", (719 + 32, 2 * 539 + 48 + 48), DESKTOP)
    canvas.paste(compose_window(assets, True), (16, 16))
    canvas.paste(compose_window(assets, False), (16, 539 + 32))
    ImageDraw.Draw(canvas).rectangle((0, 2 * 539 + 48, 751, 2 * 539 + 96), fill=(48, 62, 74))
    taskbar_button(canvas, assets, 4, 2 * 539 + 52)
    buf = io.BytesIO()
    canvas.save(buf, "PNG", optimize=True)
    return {PATH: buf.getvalue()}
