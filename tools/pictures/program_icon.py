"""MAINICON: the window's 32-pixel icon, the beetle head to the upper right, stored as a .ico."""

import struct

from PIL import Image, ImageChops, ImageDraw

from . import beetle

PATH = "icon/MAINICON.ico"
DRAWN = 16  # the beetle is drawn this many times too large: a design unit is a pixel

# Three bands at a steady pitch, their own rows rather than band_spans(3): the embedded icon
# keeps the pixels it was first drawn with.
DETAIL = beetle.Detail(leg=1.0, bands=((236, 270), (302, 336), (368, 402)), bar=True, fleck=True,
                       gleams=True)


def draw_beetle():
    """The beetle head up at DRAWN times the icon's size; returns RGBA 512 x 512."""
    big = Image.new("RGBA", (512, 512), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    for part in beetle.parts(DETAIL):
        colour = part.colour + (255,)
        if part.kind == "line":
            d.line(part.geometry, fill=colour, width=int(part.width * DRAWN), joint="curve")
        elif part.kind == "ellipse":
            d.ellipse(beetle.ellipse_box(*part.geometry), fill=colour)
        elif part.kind == "bands":
            # Strips across the whole square, cut to the inside of the wing cases.
            stripes = Image.new("L", big.size, 0)
            sd = ImageDraw.Draw(stripes)
            for top, bottom in part.geometry:
                sd.rectangle((0, top, 512, bottom), fill=255)
            inner = Image.new("L", big.size, 0)
            ImageDraw.Draw(inner).ellipse(beetle.ellipse_box(*beetle.WING_INSIDE), fill=255)
            stripes = ImageChops.multiply(stripes, inner)
            big.paste(Image.new("RGBA", big.size, colour), (0, 0), stripes)
    return big


def draw_icon():
    """32 x 32 RGB picture and its opacity (list of 1024 booleans, rows top-down).

    The beetle is turned so that its head points to the upper right and scaled to leave
    a pixel free on every side.
    """
    turned = draw_beetle().rotate(-45, resample=Image.BICUBIC, expand=True)
    turned = turned.crop(turned.getbbox())
    scale = 30 * DRAWN / float(max(turned.size))
    turned = turned.resize((int(turned.size[0] * scale), int(turned.size[1] * scale)),
                           Image.LANCZOS)
    big = Image.new("RGBA", (512, 512), (0, 0, 0, 0))
    big.paste(turned, ((512 - turned.size[0]) // 2, (512 - turned.size[1]) // 2))
    small = big.convert("RGBa").resize((32, 32), Image.BOX).convert("RGBA")
    img = Image.new("RGB", (32, 32), (0, 0, 0))
    opaque = []
    spx, ipx = small.load(), img.load()
    for y in range(32):
        for x in range(32):
            r, g, b, a = spx[x, y]
            opaque.append(a >= 100)
            if a >= 100:
                ipx[x, y] = (r, g, b)
    return img, opaque


def icon_bytes(img, opaque):
    """A .ico file: one 32 x 32 image, 8 bits per pixel, 256 colours, 1-bit AND mask."""
    colours = sorted({img.getpixel((i % 32, i // 32)) for i in range(1024) if opaque[i]})
    if len(colours) > 255:
        q = img.quantize(colors=255, method=Image.MEDIANCUT)
        img = q.convert("RGB")
        colours = sorted({img.getpixel((i % 32, i // 32)) for i in range(1024) if opaque[i]})
    # Index 0 is black: transparent pixels use it so that the XOR part adds nothing.
    palette = [(0, 0, 0)] + [c for c in colours if c != (0, 0, 0)]
    index = {c: i for i, c in enumerate(palette)}
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    pal += b"\0" * (1024 - len(pal))
    xor, mask = b"", b""
    for y in range(31, -1, -1):
        xor += bytes(index[img.getpixel((x, y))] if opaque[y * 32 + x] else 0
                     for x in range(32))
        bits = 0
        for x in range(32):
            bits = bits << 1 | (not opaque[y * 32 + x])
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 8, 0, 1024 + 128, 0, 0, 256, 0)
    image = header + pal + xor + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 8,
                                                      len(image), 22) + image


def build():
    return {PATH: icon_bytes(*draw_icon())}
