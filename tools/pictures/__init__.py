"""The pictures Pelzuny carries and shows on the desktop, one module per picture.

tools/make_pictures.py drives them: it asks every picture module for its stored bytes, checks
them (tools/check_pictures.py) and writes them.  Each module offers build(): an embedded
picture's returns {path under assets/: bytes}, desktop_icons' {size: PNG bytes} for the sizes
asked, preview's {path: bytes} drawn from the embedded pictures, and windows_icon's
{path: bytes} put together from MAINICON and the desktop's icons.  The modules use the
checks' description of the pictures (check_pictures) and the window's face (make_font) from
tools/, which the driver puts on the module path.

    drawing        what several pictures draw with: colours, fonts, ferns, relief, lettering,
                   the JPEG form
    board          TloPlansza, the board's paper and frame
    sprite         Robal, one living cell
    beetle         the beetle of every icon, described once
    program_icon   MAINICON, the window's 32-pixel icon
    desktop_icons  the icon theme's icons, one drawing per size
    windows_icon   ui/pelzuny.ico, the Windows executable's icon group: MAINICON's 32 pixels and
                   the desktop's drawings at the other sizes Windows shows
    window         ImTlo, the window's background
    card           Imtekst, the rules card
    buttons        the five button pictures
    preview        docs/preview.png, the window as the program shows it
"""
