#!/usr/bin/python3
"""Draws every picture Pelzuny carries inside it, its desktop icons, the Windows program's icon
group and its window's preview.

    /usr/bin/python3 tools/make_pictures.py          draw, check, write assets/, docs/,
                                                     ui/desktop/icons/ and ui/pelzuny.ico
    /usr/bin/python3 tools/make_pictures.py --verify draw and check; fail if anything written
                                                     would differ from what is committed

Needs Debian's python3-pil and fonts-urw-base35.  Every random choice comes from a fixed
seed, so a rerun with the same Pillow, libjpeg-turbo and FreeType writes the same bytes.
The pictures are checked (tools/check_pictures.py) before anything is written: a drawing
change that breaks the board geometry, a stored format or a place the window relies on
stops the run with the fault named.

Each picture is drawn by its own module in tools/pictures/.  Assets are written as
assets/<kind>/<Name>.<ext>; the build embeds every one of them under its kind and name.  The
desktop's icons go to ui/desktop/icons/, at the sizes ui/desktop/icon-sizes.txt lists, from
where they are installed, not embedded.  The Windows program's icon group, ui/pelzuny.ico,
is MAINICON's 32-pixel picture beside the desktop's drawings at the other sizes Windows shows;
the Windows build's resource compiler puts it in the executable.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_pictures as chk  # noqa: E402
from pictures import (board, buttons, card, desktop_icons, preview, program_icon, sprite, window,  # noqa: E402
                      windows_icon)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ICON_FOLDER = "ui/desktop/icons"
EMBEDDED = (board, sprite, program_icon, window, card, buttons)


def build():
    """Everything the generator writes: assets (path under assets/ -> bytes), the desktop's
    icons (size -> bytes), and the preview and the Windows program's icon group (path under
    the root -> bytes)."""
    assets = {}
    for picture in EMBEDDED:
        assets.update(picture.build())
    icons = desktop_icons.build(chk.DESKTOP_ICON_SIZES)
    others = preview.build(assets)
    others.update(windows_icon.build(assets[program_icon.PATH], icons))
    return assets, icons, others


def files_of(assets, icons, others):
    """Path under the root -> bytes, for everything that is written."""
    files = {os.path.join("assets", name): data for name, data in assets.items()}
    files.update({os.path.join(ICON_FOLDER, chk.desktop_icon_name(size)): data
                  for size, data in icons.items()})
    files.update(others)
    return files


def read(path):
    try:
        with open(os.path.join(ROOT, path), "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def main():
    verify = "--verify" in sys.argv[1:]
    assets, icons, others = build()
    faults = (chk.check_all(assets) + chk.check_desktop_icons(icons)
              + chk.check_windows_icon(others[windows_icon.PATH], assets[chk.ICON], icons))
    if faults:
        for fault in faults:
            print("fault:", fault)
        print("nothing written")
        return 1
    files = files_of(assets, icons, others)
    if verify:
        _on_disk, extra = chk.read_assets(os.path.join(ROOT, "assets"))
        _icons_on_disk, extra_icons = chk.read_desktop_icons(os.path.join(ROOT, ICON_FOLDER))
        differ = sorted(path for path, data in files.items() if read(path) != data)
        differ += [os.path.join("assets", name) for name in extra]
        differ += [os.path.join(ICON_FOLDER, name) for name in extra_icons]
        for path in differ:
            print("differs from the drawing:", path)
        print("%d files drawn, %d differ" % (len(files), len(differ)))
        return 1 if differ else 0
    for path, data in sorted(files.items()):
        os.makedirs(os.path.dirname(os.path.join(ROOT, path)), exist_ok=True)
        with open(os.path.join(ROOT, path), "wb") as f:
            f.write(data)
        print("%-34s %7d bytes" % (path, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
