#!/usr/bin/python3
"""Draws the window's typeface, Pelzuny Sans, and writes it as a BDF bitmap font.

    /usr/bin/python3 tools/make_font.py            draw, check, write assets/font/ and docs/font.png
    /usr/bin/python3 tools/make_font.py --verify   draw and check; fail if assets/font/ differs

Needs only python3 (and python3-pil for the specimen picture and the rendering check).

The face is one bitmap strike: an 11-pixel character height (ascent 11, of which 8 are the
capitals and the ascenders and 6 the small letters' body), 2 pixels of descent, so a 13-pixel
line; strokes one pixel wide, no smoothing.  It covers every printable character of
windows-1250, the code page every text of the program is held in, and a hollow box for
anything else.  The program's build turns the BDF file into a glyph table it draws from.

Every glyph is drawn below as rows of '#' (ink) and '.' (paper).  A glyph's cell is as wide as
its rows plus one column of paper on the right unless given a width; its rows start at the
capital line (row 3 of the 13) unless given another top row.  Accented letters are composed
from their base letter and a mark, placed by rule, so every accent of a kind looks the same.
"""

import os
import sys
import unicodedata

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BDF_PATH = "assets/font/PelzunySans.bdf"
SPECIMEN_PATH = "docs/font.png"

ASCENT = 11      # rows above the baseline
DESCENT = 2      # rows below it
LINE = ASCENT + DESCENT
CAP_TOP = 3      # first row of a capital, a digit and an ascender
X_TOP = 5        # first row of a small letter's body
BASE = ASCENT    # first row below the baseline
FAMILY = "Pelzuny Sans"


class Glyph:
    """A cell LINE rows high and width columns wide; rows[r][c] is True for ink."""

    def __init__(self, width, rows):
        self.width = width
        self.rows = rows

    @staticmethod
    def blank(width):
        return Glyph(width, [[False] * width for _ in range(LINE)])

    def copy(self):
        return Glyph(self.width, [row[:] for row in self.rows])

    def ink_columns(self, first=0, last=LINE - 1):
        cols = [c for r in range(first, last + 1) for c in range(self.width) if self.rows[r][c]]
        return (min(cols), max(cols)) if cols else None

    def put(self, x, y, art):
        """Ink every '#' of art (rows of text) with its top-left corner at (x, y)."""
        for dy, line in enumerate(art):
            for dx, ch in enumerate(line):
                if ch == "#":
                    self.rows[y + dy][x + dx] = True

    def widened(self, width, shift=0):
        """The glyph in a cell of the given width, its ink moved right by shift."""
        out = Glyph.blank(width)
        for r in range(LINE):
            for c in range(self.width):
                if self.rows[r][c]:
                    out.rows[r][c + shift] = True
        return out


def art(text, width=None, top=CAP_TOP):
    lines = text.split()
    span = max(len(line) for line in lines)
    for line in lines:
        assert set(line) <= {"#", "."}, line
    g = Glyph.blank(width if width is not None else span + 1)
    g.put(0, top, lines)
    return g


# ---------------------------------------------------------------------------------------
# The drawn glyphs.  Capitals and digits stand on rows 3-10, small letters on rows 5-10,
# descenders reach rows 11-12.

DRAWN = {
    " ": Glyph.blank(3),
    "!": art(".# .# .# .# .# .# .. .#", 3),
    '"': art("#.# #.#", 4),
    "#": art(".#.#. .#.#. ##### .#.#. .#.#. ##### .#.#. .#.#."),
    "$": art("..#.. .###. #.#.# #.#.. .###. ..#.# #.#.# .###. ..#..", top=2),
    "%": art(".#...#. #.#.#.. .#..#.. ...#... ...#... ..#..#. ..#.#.# .#...#."),
    "&": art(".##... #..#.. #..#.. .##... #..#.# #...#. #...#. .###.#"),
    "'": art("# #", 2),
    "(": art("..# .#. .#. #.. #.. #.. #.. #.. .#. .#. ..#", 4, top=2),
    ")": art("#.. .#. .#. ..# ..# ..# ..# ..# .#. .#. #..", 4, top=2),
    "*": art("..#.. #.#.# .###. #.#.# ..#..", top=3),
    "+": art("..#.. ..#.. ##### ..#.. ..#..", top=5),
    ",": art(".# .# #.", 3, top=10),
    "-": art("####", top=7),
    ".": art(".#", 3, top=10),
    "/": art("...# ...# ..#. ..#. .#.. .#.. #... #...", 5),
    "0": art(".###. #...# #...# #...# #...# #...# #...# .###."),
    "1": art("..#.. .##.. #.#.. ..#.. ..#.. ..#.. ..#.. ..#.."),
    "2": art(".###. #...# ....# ...#. ..#.. .#... #.... #####"),
    "3": art(".###. #...# ....# ..##. ....# ....# #...# .###."),
    "4": art("...#. ..##. .#.#. #..#. #..#. ##### ...#. ...#."),
    "5": art("##### #.... #.... ####. ....# ....# #...# .###."),
    "6": art(".###. #...# #.... ####. #...# #...# #...# .###."),
    "7": art("##### ....# ...#. ...#. ..#.. ..#.. .#... .#..."),
    "8": art(".###. #...# #...# .###. #...# #...# #...# .###."),
    "9": art(".###. #...# #...# #...# .#### ....# #...# .###."),
    ":": art(".# .. .. .. .#", 3, top=6),
    ";": art(".# .. .. .. .# .# #.", 3, top=6),
    "<": art("...# ..#. .#.. #... .#.. ..#. ...#", 5, top=4),
    "=": art("##### ..... #####", top=6),
    ">": art("#... .#.. ..#. ...# ..#. .#.. #...", 5, top=4),
    "?": art(".###. #...# ....# ...#. ..#.. ..#.. ..... ..#.."),
    "@": art("..####... .#....#.. #..##.#.. #.#..##.. #.#..#.#. #.#..#.#. #..##.#.. .#....... ..#####..", 10, top=3),
    "A": art("...#... ...#... ..#.#.. ..#.#.. .#...#. .#####. #.....# #.....#"),
    "B": art("#####. #....# #....# #####. #....# #....# #....# #####."),
    "C": art(".####. #....# #..... #..... #..... #..... #....# .####."),
    "D": art("####.. #...#. #....# #....# #....# #....# #...#. ####.."),
    "E": art("##### #.... #.... ####. #.... #.... #.... #####"),
    "F": art("##### #.... #.... ####. #.... #.... #.... #...."),
    "G": art(".####. #....# #..... #..... #..### #....# #...## .###.#"),
    "H": art("#....# #....# #....# ###### #....# #....# #....# #....#"),
    "I": art("# # # # # # # #"),
    "J": art("...# ...# ...# ...# ...# ...# #..# .##."),
    "K": art("#...# #..#. #.#.. ##... ##... #.#.. #..#. #...#"),
    "L": art("#.... #.... #.... #.... #.... #.... #.... #####"),
    "M": art("#.....# ##...## ##...## #.#.#.# #.#.#.# #..#..# #..#..# #.....#"),
    "N": art("#....# ##...# #.#..# #.#..# #..#.# #..#.# #...## #....#"),
    "O": art(".####. #....# #....# #....# #....# #....# #....# .####."),
    "P": art("#####. #....# #....# #....# #####. #..... #..... #....."),
    "Q": art(".####. #....# #....# #....# #....# #..#.# #...#. .###.#"),
    "R": art("#####. #....# #....# #....# #####. #..#.. #...#. #....#"),
    "S": art(".###. #...# #.... .###. ....# ....# #...# .###."),
    "T": art("##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."),
    "U": art("#....# #....# #....# #....# #....# #....# #....# .####."),
    "V": art("#.....# #.....# .#...#. .#...#. ..#.#.. ..#.#.. ...#... ...#..."),
    "W": art("#...#...# #...#...# #...#...# .#.#.#.#. .#.#.#.#. .#.#.#.#. ..#...#.. ..#...#.."),
    "X": art("#....# #....# .#..#. ..##.. ..##.. .#..#. #....# #....#"),
    "Y": art("#...# #...# .#.#. .#.#. ..#.. ..#.. ..#.. ..#.."),
    "Z": art("###### .....# ....#. ...#.. ..#... .#.... #..... ######"),
    "[": art("### #.. #.. #.. #.. #.. #.. #.. #.. #.. ###", 4, top=2),
    "\\": art("#... #... .#.. .#.. ..#. ..#. ...# ...#", 5),
    "]": art("### ..# ..# ..# ..# ..# ..# ..# ..# ..# ###", 4, top=2),
    "^": art("..#.. .#.#. #...#", top=3),
    "_": art("######", 6, top=12),
    "`": art("#. .#", 3, top=3),
    "a": art(".###. ....# .#### #...# #...# .####", top=X_TOP),
    "b": art("#.... #.... ####. #...# #...# #...# #...# ####."),
    "c": art(".### #... #... #... #... .###", top=X_TOP),
    "d": art("....# ....# .#### #...# #...# #...# #...# .####"),
    "e": art(".###. #...# ##### #.... #...# .###.", top=X_TOP),
    "f": art("..## .#.. #### .#.. .#.. .#.. .#.. .#..", 5),
    "g": art(".#### #...# #...# #...# #...# .#### ....# .###.", top=X_TOP),
    "h": art("#.... #.... ####. #...# #...# #...# #...# #...#"),
    "i": art("# . # # # # # #"),
    "j": art(".# .. .# .# .# .# .# .# .# #.", 3),
    "k": art("#.... #.... #..#. #.#.. ##... #.#.. #..#. #...#"),
    "l": art("# # # # # # # #"),
    "m": art("###.##. #..#..# #..#..# #..#..# #..#..# #..#..#", top=X_TOP),
    "n": art("####. #...# #...# #...# #...# #...#", top=X_TOP),
    "o": art(".###. #...# #...# #...# #...# .###.", top=X_TOP),
    "p": art("####. #...# #...# #...# #...# ####. #.... #....", top=X_TOP),
    "q": art(".#### #...# #...# #...# #...# .#### ....# ....#", top=X_TOP),
    "r": art("#.## ##.. #... #... #... #...", top=X_TOP),
    "s": art(".### #... .##. ...# ...# ###.", top=X_TOP),
    "t": art(".#. ### .#. .#. .#. .#. .##", 4, top=4),
    "u": art("#...# #...# #...# #...# #...# .####", top=X_TOP),
    "v": art("#...# #...# .#.#. .#.#. ..#.. ..#..", top=X_TOP),
    "w": art("#.....# #.....# .#.#.#. .#.#.#. ..#.#.. ..#.#..", top=X_TOP),
    "x": art("#...# .#.#. ..#.. ..#.. .#.#. #...#", top=X_TOP),
    "y": art("#...# #...# #...# .#.#. .#.#. ..#.. ..#.. ##...", top=X_TOP),
    "z": art("#### ...# ..#. .#.. #... ####", top=X_TOP),
    "{": art("..# .#. .#. .#. .#. #.. .#. .#. .#. .#. ..#", 4, top=2),
    "|": art("# # # # # # # # # # #", 2, top=2),
    "}": art("#.. .#. .#. .#. .#. ..# .#. .#. .#. .#. #..", 4, top=2),
    "~": art(".##..# #..##.", top=6),
    # The rest of windows-1250 that is not a letter with a mark.
    "\u20ac": art("..###. .#...# #..... ####.. #..... ####.. .#...# ..###."),   # euro
    "\u201a": art(".# .# #.", 3, top=10),            # single low quotation mark
    "\u201e": art(".#.# .#.# #.#.", 5, top=10),      # double low quotation mark
    "\u2026": art("#...#...#", 11, top=10),          # ellipsis
    "\u2020": art("..#.. ..#.. ##### ..#.. ..#.. ..#.. ..#.. ..#.."),          # dagger
    "\u2021": art("..#.. ..#.. ##### ..#.. ..#.. ##### ..#.. ..#.."),          # double dagger
    "\u2030": art(".#...#..... #.#.#...... .#..#...... ...#....... ...#....... ..#..#...#. ..#.#.#.#.# .#...#...#."),  # per mille
    "\u2039": art("..# .#. #.. .#. ..#", 4, top=5),  # single left angle quotation mark
    "\u203a": art("#.. .#. ..# .#. #..", 4, top=5),  # single right angle quotation mark
    "\u2018": art(".# #. ##", 3),                    # left single quotation mark
    "\u2019": art("## .# #.", 3),                    # right single quotation mark
    "\u201c": art(".#.# #.#. ####", 5),              # left double quotation mark
    "\u201d": art("#### .#.# #.#.", 5),              # right double quotation mark
    "\u2022": art(".##. #### #### .##.", top=5),     # bullet
    "\u2013": art("######", 7, top=7),               # en dash
    "\u2014": art("###########", 12, top=7),         # em dash
    "\u2122": art("###.#...# .#..##.## .#..#.#.# .#..#...#", 10),  # trade mark
    "\u00a0": Glyph.blank(3),                         # no-break space
    "\u02c7": art("#.# .#.", top=3),                 # caron
    "\u02d8": art("#..# .##.", top=3),               # breve
    "\u00a4": art("#...# .###. .#.#. .###. #...#", top=4),  # currency sign
    "\u00a6": art("# # # # . . # # # #", 2, top=3),  # broken bar
    "\u00a7": art(".###. #.... .##.. #..#. #...# .#..# ..##. ....# .###.", top=3),  # section
    "\u00a8": art("#.#", top=3),                     # diaeresis
    "\u00a9": art("..####.. .#....#. #..##..# #.#....# #.#....# #..##..# .#....#. ..####..", 9),  # copyright
    "\u00ab": art("..#..# .#..#. #..#.. .#..#. ..#..#", 7, top=5),  # left double angle quotation
    "\u00ac": art("##### ....# ....#", top=6),       # not sign
    "\u00ad": art("####", top=7),                    # soft hyphen, shown as a hyphen
    "\u00ae": art("..####.. .#....#. #.###..# #.#..#.# #.###..# #.#..#.# .#....#. ..####..", 9),  # registered
    "\u00b0": art(".#. #.# .#.", 4, top=3),          # degree
    "\u00b1": art("..#.. ..#.. ##### ..#.. ..#.. ..... #####", top=4),  # plus-minus
    "\u02db": art("#. .#", 3, top=11),               # ogonek
    "\u00b4": art(".# #.", 3, top=3),                # acute accent
    "\u00b5": art("#...# #...# #...# #...# ##..# #.##. #.... #....", top=X_TOP),  # micro
    "\u00b6": art(".##### ####.# ####.# .###.# ...#.# ...#.# ...#.# ...#.# ...#.# ...#.#", top=3),  # pilcrow
    "\u00b7": art(".#", 3, top=7),                   # middle dot
    "\u00b8": art(".#. ..# ##.", 4, top=10),         # cedilla
    "\u00bb": art("#..#.. .#..#. ..#..# .#..#. #..#..", 7, top=5),  # right double angle quotation
    "\u02dd": art(".#.# #.#.", top=3),               # double acute accent
    "\u00d7": art("#...# .#.#. ..#.. .#.#. #...#", top=5),  # multiplication
    "\u00df": art(".###. #...# #...# #..#. #.#.. #..#. #...# #.##."),  # sharp s
    "\u00f7": art("..#.. ..... ##### ..... ..#..", top=5),  # division
    "\u02d9": art("#", 2, top=3),                    # dot above
    # Letters with a stroke, drawn whole: the stroke crosses the stem.
    "\u0141": art(".#.... .#.... .#.... .#.#.. .##... ##.... .#.... .#####"),  # L with stroke
    "\u0142": art(".#. .#. .#. .## ##. .#. .#. .#.", 4),                     # l with stroke
    "\u0110": art(".####.. .#...#. .#....# ####..# .#....# .#....# .#...#. .####.."),  # D with stroke
    "\u0111": art("....#. ..#### .####. #...#. #...#. #...#. #...#. .####."),  # d with stroke
}

# A box for a character the face does not have: the font's default glyph, which the program (and
# FreeType) draws for every character without one, stored as the replacement character.
MISSING = art("##### #...# #...# #...# #...# #...# #...# #####")
MISSING_CODE = 0xFFFD

# The marks, drawn over the base letter's ink centre; a mark's rows sit on rows 2-3 over a
# small letter and on rows 0-1 over a capital, each with one row of paper beneath it.
MARKS = {
    "\u0301": ([".#", "#."], 0),           # acute: shifted a column right of the centre
    "\u030c": (["#.#", ".#."], 0),         # caron
    "\u0306": (["#..#", ".##."], 0),       # breve
    "\u0302": ([".#.", "#.#"], 0),         # circumflex
    "\u0308": (["#.#"], 1),                # diaeresis: one row, low
    "\u030a": ([".#.", "#.#", ".#."], -1),  # ring: three rows, starting a row higher
    "\u030b": ([".#.#", "#.#."], 0),       # double acute
    "\u0307": (["#"], 1),                  # dot above: one pixel, low
}
# Letters whose mark sits at a place of its own rather than over the centre.
CARON_AS_APOSTROPHE = {"d", "t", "l", "L"}


def mark_column(base, mark):
    """Left column of a mark drawn over the base's ink, so that the two centres meet."""
    first, last = base.ink_columns(CAP_TOP, BASE - 1)
    width = len(mark[0])
    left = (first + last + 1 - width) // 2
    return left + 1 if mark == MARKS["\u0301"][0] and (last - first) % 2 == 0 else left


def compose(ch):
    """The glyph of a letter with a mark, from its base letter and the mark's drawing."""
    decomposed = unicodedata.decomposition(ch).split()
    base_char, mark = chr(int(decomposed[0], 16)), chr(int(decomposed[1], 16))
    capital = base_char.isupper()
    if base_char == "i":
        base = DRAWN["i"].copy()
        base.rows[CAP_TOP] = [False] * base.width  # a dotless i under the mark
    else:
        base = DRAWN[base_char].copy()

    if mark == "\u030c" and base_char in CARON_AS_APOSTROPHE:
        # A caron beside a tall letter is drawn as an apostrophe after its stem.
        _, last = base.ink_columns(CAP_TOP, CAP_TOP + 1)
        out = base.widened(max(base.width, last + 4))
        out.put(last + 2, CAP_TOP, ["#", "#"])
        return out
    if mark == "\u0328":
        # The ogonek hangs from the foot of the letter's right-hand stroke.
        _, last = base.ink_columns(BASE - 1, BASE - 1)
        base.put(last - 1, BASE, ["#.", ".#"])
        return base
    if mark == "\u0327":
        # The cedilla hangs from the middle of the letter's foot.
        first, last = base.ink_columns(BASE - 1, BASE - 1)
        middle = (first + last) // 2
        base.put(middle - 1, BASE, [".#", "##"])
        return base

    shape, drop = MARKS[mark]
    top = (0 if capital else 2) + drop
    if capital and mark == "\u030a":
        top = 0  # over a capital the ring touches the capital line: the ascent has no more room
    x = mark_column(base, shape)
    if x < 0 or x + len(shape[0]) > base.width - 1:
        shift = max(0, -x)
        base = base.widened(max(base.width, x + shift + len(shape[0]) + 1), shift)
        x += shift
    base.put(x, top, shape)
    return base


def printable_cp1250():
    """Every printable character of windows-1250: 0x20-0x7E and the defined upper half."""
    out = []
    for byte in list(range(0x20, 0x7F)) + list(range(0x80, 0x100)):
        try:
            ch = bytes([byte]).decode("cp1250")
        except UnicodeDecodeError:
            continue
        out.append(ch)
    return out


def build_face():
    """Every glyph of the face: character -> Glyph."""
    face = {}
    for ch in printable_cp1250():
        face[ch] = DRAWN[ch] if ch in DRAWN else compose(ch)
    return face


# ---------------------------------------------------------------------------------------
# Checks, run before anything is written.

# The generation counter as the window first shows it measures exactly this.
COUNTER = ("Pokolenie: 1", 59)
# Every text the window shows, which must draw without a stand-in box.
TEXTS = [
    "Pokolenie: 1", "Stawiaj pelzuny w centralnej części planszy", "Zamknij", "Minimalizuj",
    "Klikając w planszę możesz ustawić na niej pelzuny", "Kliknij, by zamknąć to okno",
    "Tu przeczytasz krótko o regułach", "Pokazuje planszę, na której możemy budować kolonię",
    "Ukrywa planszę, na której toczy się życie", 'Czyści planszę, czyli "Zacznijmy od nowa"',
    "Generuje następne pokolenie", "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ",
]


def text_width(face, text):
    return sum(face[ch].width for ch in text)


def check_face(face):
    faults = []
    for ch in printable_cp1250():
        if ch not in face:
            faults.append("no glyph for U+%04X" % ord(ch))
    for ch, g in face.items():
        if len(g.rows) != LINE or any(len(row) != g.width for row in g.rows):
            faults.append("U+%04X is not a cell %d rows high" % (ord(ch), LINE))
        elif ch not in " \u00a0" and g.ink_columns() is None:
            faults.append("U+%04X has no ink" % ord(ch))
    text, width = COUNTER
    if text_width(face, text) != width:
        faults.append("%r measures %d, not %d" % (text, text_width(face, text), width))
    # Letters that differ from their base letter only by a mark must not collide with it.
    for ch in face:
        base = unicodedata.normalize("NFD", ch)[0]
        if base != ch and base in face and face[ch].rows == face[base].rows:
            faults.append("U+%04X looks the same as %r" % (ord(ch), base))
    seen = {}
    for ch in "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ":
        key = tuple(map(tuple, face[ch].rows))
        if key in seen:
            faults.append("%r and %r look the same" % (ch, seen[key]))
        seen[key] = ch
    # Ink keeps off the column of paper that spaces a glyph from the next (rules and dashes join up).
    for ch, g in face.items():
        for r in range(LINE):
            if g.width > 0 and g.rows[r][g.width - 1] and ch not in "_\u2013\u2014":
                faults.append("U+%04X inks its right-hand spacing column" % ord(ch))
                break
    return faults


# ---------------------------------------------------------------------------------------
# BDF: the glyph-bitmap distribution format, which FreeType and the X font tools read.


def bdf_bytes(face):
    chars = sorted(face.items(), key=lambda item: ord(item[0]))
    lines = [
        "STARTFONT 2.1",
        "COMMENT Pelzuny Sans: the window face of Pelzuny, drawn by tools/make_font.py.",
        "COMMENT Licence: the same as Pelzuny's own code; see assets/font/README.md.",
        "FONT -Pelzuny-Pelzuny Sans-Medium-R-Normal--11-110-72-72-P-%d-ISO10646-1"
        % round(10 * sum(g.width for _, g in chars) / len(chars)),
        "SIZE 11 72 72",
        "FONTBOUNDINGBOX %d %d 0 %d" % (max(g.width for _, g in chars), LINE, -DESCENT),
        "STARTPROPERTIES 15",
        'FOUNDRY "Pelzuny"',
        'FAMILY_NAME "%s"' % FAMILY,
        'WEIGHT_NAME "Medium"',
        'SLANT "R"',
        'SETWIDTH_NAME "Normal"',
        "PIXEL_SIZE 11",
        "POINT_SIZE 110",
        "RESOLUTION_X 72",
        "RESOLUTION_Y 72",
        'SPACING "P"',
        'CHARSET_REGISTRY "ISO10646"',
        'CHARSET_ENCODING "1"',
        "FONT_ASCENT %d" % ASCENT,
        "FONT_DESCENT %d" % DESCENT,
        "DEFAULT_CHAR %d" % MISSING_CODE,
        "ENDPROPERTIES",
        "CHARS %d" % (len(chars) + 1),
    ]

    def glyph_lines(name, code, g):
        out = ["STARTCHAR %s" % name, "ENCODING %d" % code,
               "SWIDTH %d 0" % round(g.width * 1000 / 11), "DWIDTH %d 0" % g.width,
               "BBX %d %d 0 %d" % (g.width, LINE, -DESCENT), "BITMAP"]
        for row in g.rows:
            bits = "".join("1" if ink else "0" for ink in row)
            bits += "0" * (-len(bits) % 8)
            out.append("%0*X" % (len(bits) // 4, int(bits, 2)) if bits else "00")
        out.append("ENDCHAR")
        return out

    for ch, g in chars:
        lines += glyph_lines("uni%04X" % ord(ch), ord(ch), g)
    lines += glyph_lines("missing", MISSING_CODE, MISSING)
    lines.append("ENDFONT")
    return ("\n".join(lines) + "\n").encode("ascii")


def check_rendering(face, data):
    """The written file as FreeType draws it (through Pillow): every glyph pixel for pixel as
    drawn, on its line, and nothing but ink and paper."""
    import io
    from PIL import Image, ImageDraw, ImageFont

    font = ImageFont.truetype(io.BytesIO(data), ASCENT, layout_engine=ImageFont.Layout.BASIC)
    faults = []
    if font.getmetrics() != (ASCENT, DESCENT):
        faults.append("FreeType reads ascent and descent %s" % (font.getmetrics(),))
    for ch in printable_cp1250() + TEXTS:
        expected = sum(face[c].width for c in ch)
        if font.getlength(ch) != expected:
            faults.append("FreeType measures %r at %s, not %d" % (ch, font.getlength(ch), expected))
            continue
        img = Image.new("L", (expected + 4, LINE), 0)
        ImageDraw.Draw(img).text((0, 0), ch, font=font, fill=255)
        grey = [v for v in img.getdata() if v not in (0, 255)]
        if grey:
            faults.append("%r renders with grey pixels" % ch)
        if len(ch) == 1:
            g = face[ch]
            drawn = [[img.getpixel((c, r)) == 255 for c in range(g.width)] for r in range(LINE)]
            if drawn != g.rows:
                faults.append("U+%04X renders unlike its drawing" % ord(ch))
    return faults


# ---------------------------------------------------------------------------------------
# A specimen: the face drawn large, every glyph and the program's texts.


def draw_text(image, x, y, text, ink, face=None):
    """Draws text on a Pillow image as the program does: its line's top-left corner at (x, y),
    each pixel of a glyph ink or untouched."""
    face = face or build_face()
    for ch in text:
        g = face[ch] if ch in face else MISSING
        for r in range(LINE):
            for c in range(g.width):
                if g.rows[r][c] and 0 <= x + c < image.width and 0 <= y + r < image.height:
                    image.putpixel((x + c, y + r), ink)
        x += g.width


def specimen_png(face):
    from PIL import Image, ImageDraw
    import io

    chars = printable_cp1250()
    rows = [chars[i:i + 32] for i in range(0, len(chars), 32)]
    lines = ["".join(row) for row in rows] + [""] + TEXTS
    scale = 3
    width = max(text_width(face, line) for line in lines) + 8
    sheet = Image.new("RGB", (width, (LINE + 3) * len(lines) + 8), (255, 255, 255))
    for i, line in enumerate(lines):
        draw_text(sheet, 4, 4 + i * (LINE + 3), line, (0, 0, 0), face)
    sheet = sheet.resize((sheet.width * scale, sheet.height * scale), Image.NEAREST)
    d = ImageDraw.Draw(sheet)
    for i in range(len(lines)):
        y = (4 + i * (LINE + 3) + ASCENT) * scale
        d.line((0, y, 2, y), fill=(255, 0, 0))
    out = io.BytesIO()
    sheet.save(out, "PNG", optimize=True)
    return out.getvalue()


def main():
    verify = "--verify" in sys.argv[1:]
    face = build_face()
    faults = check_face(face)
    if faults:
        for fault in faults:
            print("fault:", fault)
        print("nothing written")
        return 1
    data = bdf_bytes(face)
    faults = check_rendering(face, data)
    if faults:
        for fault in faults:
            print("fault:", fault)
        print("nothing written")
        return 1
    path = os.path.join(ROOT, BDF_PATH)
    if verify:
        with open(path, "rb") as f:
            same = f.read() == data
        if not same:
            print("differs from the drawing:", BDF_PATH)
        return 0 if same else 1
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("%-28s %7d bytes" % (BDF_PATH, len(data)))
    png = specimen_png(face)
    with open(os.path.join(ROOT, SPECIMEN_PATH), "wb") as f:
        f.write(png)
    print("%-28s %7d bytes" % (SPECIMEN_PATH, len(png)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
