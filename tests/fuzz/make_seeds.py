#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets (corpus/<target>/) and the hand-made reproducers
(regressions/<target>/): the program's own pictures from assets/ and small variants of them.

Run from anywhere with Debian's python3 and python3-pil; the files it writes are committed, so
this only needs running again when the seeds should change."""
import io
import pathlib
import shutil
import struct

from PIL import Image

HERE = pathlib.Path(__file__).resolve().parent
ASSETS = HERE.parent.parent / "assets"


def write(folder, name, data):
    path = HERE / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def gradient(width, height, mode="RGB"):
    picture = Image.new("RGB", (width, height))
    picture.putdata([(x * 255 // width, y * 255 // height, 128) for y in range(height) for x in range(width)])
    return picture.convert(mode)


def jpeg(picture, **options):
    out = io.BytesIO()
    picture.save(out, "JPEG", **options)
    return out.getvalue()


def header_only_jpeg(width, height):
    """SOI, a frame of three components sampled 3, 2 and 1 across, and a scan header: 35 bytes."""
    frame = struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x31, 0, 2, 0x21, 0, 3, 0x11, 0])
    scan = bytes([3, 1, 0, 2, 0, 3, 0, 0, 0x3F, 0])
    return (b"\xFF\xD8" + b"\xFF\xC0" + struct.pack(">H", len(frame) + 2) + frame
            + b"\xFF\xDA" + struct.pack(">H", len(scan) + 2) + scan)


def with_declared_size(data, width, height):
    at = data.index(b"\xFF\xC0") + 5
    return data[:at] + struct.pack(">HH", height, width) + data[at + 4:]


def jpeg_seeds():
    for name in ["Image1", "ImUkryj", "ImUjawnij", "ImCzysc", "ImNastepne"]:
        shutil.copy(ASSETS / "form" / f"{name}.jpg", HERE / "corpus" / "jpeg" / f"{name}.jpg")
    write("corpus/jpeg", "1x1.jpg", jpeg(gradient(1, 1), quality=95, subsampling=0))
    write("corpus/jpeg", "grey-8x8.jpg", jpeg(gradient(8, 8, "L"), quality=90))
    write("corpus/jpeg", "420-17x9.jpg", jpeg(gradient(17, 9), quality=75, subsampling=2))
    write("corpus/jpeg", "422-16x16.jpg", jpeg(gradient(16, 16), quality=75, subsampling=1))
    write("corpus/jpeg", "progressive-24x16.jpg", jpeg(gradient(24, 16), quality=80, progressive=True))
    write("corpus/jpeg", "optimized-32x8.jpg", jpeg(gradient(32, 8), quality=50, optimize=True))
    write("corpus/jpeg", "cmyk-8x8.jpg", jpeg(gradient(8, 8, "CMYK"), quality=75))
    write("corpus/jpeg", "header-only-16x16.jpg", header_only_jpeg(16, 16))
    # Sizes declared far beyond what the file holds, as the fuzzer first found them.
    write("regressions/jpeg", "header-only-15108x65378.jpg", header_only_jpeg(15108, 65378))
    tiny = jpeg(gradient(16, 16), quality=75)
    write("regressions/jpeg", "declares-65500x65500.jpg", with_declared_size(tiny, 65500, 65500))
    write("regressions/jpeg", "declares-1000x1000.jpg", with_declared_size(tiny, 1000, 1000))


def dib(width, height, rows, bits=24, compression=0, colours=0, palette=b""):
    """A BITMAPINFOHEADER and the given rows (already in file order and padded)."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(rows), 2834, 2834,
                         colours, 0)
    return header + palette + rows


def dib_rows(width, height):
    stride = (width * 3 + 3) & ~3
    return b"".join(bytes((x * 40 + y) & 0xFF for x in range(width * 3)).ljust(stride, b"\0")
                    for y in range(height))


def dib_seeds():
    sprite = (ASSETS / "bitmap" / "Robal.dib").read_bytes()
    write("corpus/dib", "Robal.dib", sprite)
    width, height = struct.unpack("<ii", sprite[4:12])
    stride = (width * 3 + 3) & ~3
    rows = [sprite[40 + stride * y:40 + stride * (y + 1)] for y in range(height)]
    write("corpus/dib", "Robal-top-down.dib", dib(width, -height, b"".join(reversed(rows))))
    write("corpus/dib", "1x1.dib", dib(1, 1, dib_rows(1, 1)))
    write("corpus/dib", "5x3-padded.dib", dib(5, 3, dib_rows(5, 3)))
    write("corpus/dib", "2-colour-palette.dib", dib(2, 2, dib_rows(2, 2), colours=2, palette=bytes(8)))
    write("corpus/dib", "32-bit.dib", dib(2, 2, bytes(16), bits=32))
    write("corpus/dib", "compressed.dib", dib(2, 2, dib_rows(2, 2), compression=1))
    write("corpus/dib", "no-rows.dib", dib(3, 0, b""))
    write("corpus/dib", "cut.dib", sprite[:100])


def ico_image(size, bits, alpha=False):
    """One DIB image of an icon: header (twice the height), palette, colour rows, mask rows."""
    colours = 1 << bits if bits <= 8 else 0
    palette = b"".join(struct.pack("<BBBB", i * 37 & 0xFF, i * 91 & 0xFF, i * 13 & 0xFF, 0) for i in range(colours))
    colour_stride = (size * bits + 31) // 32 * 4
    colour_rows = bytes((i * 7 + (255 if alpha and i % 4 == 3 else 0)) & 0xFF
                        for i in range(colour_stride * size))
    mask_stride = (size + 31) // 32 * 4
    mask_rows = bytes(0xF0 if y < size // 2 else 0 for y in range(size) for _ in range(mask_stride))
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, 0, 0, 0, 0, 0)
    return header + palette + colour_rows + mask_rows


def ico(images):
    """An icon file of (directory size, bits, image bytes) entries."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bits, image in images:
        out += struct.pack("<BBBBHHII", size & 0xFF, size & 0xFF, 0, 0, 1, bits, len(image), offset)
        offset += len(image)
    return out + b"".join(image for _, _, image in images)


def icon_seeds():
    program_icon = (ASSETS / "icon" / "MAINICON.ico").read_bytes()
    write("corpus/icon", "MAINICON.ico", program_icon)
    write("corpus/icon", "MAINICON-cut.ico", program_icon[:600])
    for bits in [1, 4, 8, 24]:
        write("corpus/icon", f"16x16-{bits}-bit.ico", ico([(16, bits, ico_image(16, bits))]))
    write("corpus/icon", "8x8-32-bit-alpha.ico", ico([(8, 32, ico_image(8, 32, alpha=True))]))
    write("corpus/icon", "16-and-32.ico", ico([(16, 4, ico_image(16, 4)), (32, 8, ico_image(32, 8))]))
    # A directory size of 0 stands for 256; the image itself is 2 x 2.
    write("corpus/icon", "directory-256.ico", ico([(0, 24, ico_image(2, 24))]))


def resources_seeds():
    # Lines "<kind><name>[:<bytes>]", the last one the lookup; '0' to '3' are rcdata, bitmap,
    # icon and form. A lone lookup line searches the program's own table.
    seeds = {
        "program-board.txt": b"0tloplansza",
        "program-sprite.txt": b"1ROBAL",
        "program-icon.txt": b"2MainIcon",
        "program-form.txt": b"3imtlo",
        "program-wrong-kind.txt": b"3Robal",
        "program-missing.txt": b"0Nie ma",
        "empty-name.txt": b"0",
        "one-entry.txt": b"0TLOPLANSZA:\xFF\xD8\xFF\xD9\n0TloPlansza",
        "first-of-two.txt": b"3Obraz:1\n3OBRAZ:2\n3obraz",
        "kinds-apart.txt": b"1Duszek:(\n2duszek:)\n0DUSZEK",
        "not-quite-a-letter.txt": b"0[x]:1\n0{X}",
        "accented.txt": "3Żółw:1\n3żółw".encode("cp1250"),
    }
    for name, data in seeds.items():
        write("corpus/resources", name, data)


if __name__ == "__main__":
    for folder in ["corpus/jpeg", "corpus/dib", "corpus/icon", "corpus/resources", "regressions/jpeg"]:
        (HERE / folder).mkdir(parents=True, exist_ok=True)
    jpeg_seeds()
    dib_seeds()
    icon_seeds()
    resources_seeds()
