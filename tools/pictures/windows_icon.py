"""The Windows program's icon group: MAINICON's own 32 x 32 picture and the desktop's drawings.

The executable carries this file as its icon resource MAINICON (ui/Pelzuny.rc.in), so that
Explorer, the taskbar and the title bar each find a picture made for their size instead of
scaling the one 32-pixel icon.  The 32 x 32 image is MAINICON's (program_icon.py's, the icon the
window itself is given), byte for byte; 16, 24 and 48 pixels are the desktop icons' drawings
(desktop_icons.py) stored as 32-bit images with their alpha, and 256 pixels is the desktop's
PNG, as Windows stores its largest icons.  Not embedded in the program: only the build's
resource compiler reads it.
"""

import io
import struct

from PIL import Image

PATH = "ui/pelzuny.ico"
SIZES = (16, 24, 32, 48, 256)
PNG_FROM = 256  # this size and larger are stored as PNG


def dib_image(rgba):
    """An icon image of 32-bit BGRA pixels, bottom-up, with the 1-bit AND mask of its
    transparent pixels (which systems without alpha use)."""
    size = rgba.size[0]
    px = rgba.load()
    mask_row = (size + 31) // 32 * 4
    colour, mask = b"", b""
    for y in range(size - 1, -1, -1):
        colour += b"".join(bytes((b, g, r, a)) for r, g, b, a in (px[x, y] for x in range(size)))
        bits = 0
        for x in range(size):
            bits = bits << 1 | (px[x, y][3] == 0)
        mask += (bits << (mask_row * 8 - size)).to_bytes(mask_row, "big")
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def icon_group(images):
    """A .ico file of the images given as (size, bits per pixel, image bytes), in that order."""
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, bpp, image in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, bpp, len(image), offset + len(data))
        data += image
    return struct.pack("<HHH", 0, 1, len(images)) + entries + data


def build(program_icon, desktop_icons):
    """program_icon: MAINICON's .ico bytes; desktop_icons: size -> PNG bytes.  Returns
    {path under the root: bytes}."""
    images = []
    for size in SIZES:
        if size == 32:
            images.append((32, 8, program_icon[22:]))  # MAINICON's one image, after its directory
        elif size >= PNG_FROM:
            images.append((size, 32, desktop_icons[size]))
        else:
            images.append((size, 32, dib_image(Image.open(io.BytesIO(desktop_icons[size])).convert("RGBA"))))
    return {PATH: icon_group(images)}
