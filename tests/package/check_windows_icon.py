#!/usr/bin/python3
"""The Windows program's icon as Explorer reads it from the executable: its icon group MAINICON
holds every image of ui/pelzuny.ico, size for size and byte for byte, 32 x 32 among them.

    check_windows_icon.py <pelzuny.exe> <ui/pelzuny.ico>

Reads the PE file's resource section itself: the group (type RT_GROUP_ICON, named MAINICON)
lists its images by size and resource id, and each image is a resource of type RT_ICON.
"""

import struct
import sys

RT_ICON, RT_GROUP_ICON = 3, 14


class Resources:
    """The resource tree of a PE file: lookups by type and by name or id, to the data's bytes."""

    def __init__(self, exe):
        self.exe = exe
        pe = struct.unpack_from("<I", exe, 0x3C)[0]
        if exe[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections, optional_size = struct.unpack_from("<H12xH", exe, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", exe, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.rva = struct.unpack_from("<I", exe, directories + 8 * 2)[0]  # the resource directory
        self.sections = [struct.unpack_from("<8sIIII", exe, optional + optional_size + 40 * i)
                         for i in range(sections)]
        self.root = self.offset(self.rva)

    def offset(self, rva):
        for _name, size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise ValueError("RVA %#x lies in no section" % rva)

    def entries(self, directory):
        """The entries of a directory (offset from the section's start): (key, subdirectory
        or data entry offset, is a directory); a key is an id or a name."""
        named, ids = struct.unpack_from("<HH", self.exe, self.root + directory + 12)
        for i in range(named + ids):
            key, target = struct.unpack_from("<II", self.exe, self.root + directory + 16 + 8 * i)
            if key & 0x80000000:
                at = self.root + (key & 0x7FFFFFFF)
                length = struct.unpack_from("<H", self.exe, at)[0]
                key = self.exe[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            yield key, target & 0x7FFFFFFF, bool(target & 0x80000000)

    def find(self, kind, key):
        """The bytes of the resource of a type and name or id, in its first language."""
        for type_key, names, _ in self.entries(0):
            if type_key != kind:
                continue
            for name_key, languages, _ in self.entries(names):
                if name_key == key:
                    for _language, data, _ in self.entries(languages):
                        rva, size = struct.unpack_from("<II", self.exe, self.root + data)
                        return self.exe[self.offset(rva):self.offset(rva) + size]
        return None


def ico_images(data):
    """The images of a .ico file: (width, height, bits per pixel, bytes), in order."""
    count = struct.unpack_from("<H", data, 4)[0]
    images = []
    for i in range(count):
        w, h, _colours, _res, _planes, bpp, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append((w or 256, h or 256, bpp, data[offset:offset + size]))
    return images


def group_images(resources):
    """The images the executable's group MAINICON lists, as ico_images gives them."""
    group = resources.find(RT_GROUP_ICON, "MAINICON")
    if group is None:
        raise ValueError("no icon group MAINICON")
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    if (reserved, kind) != (0, 1):
        raise ValueError("the group's header is %s" % ((reserved, kind),))
    images = []
    for i in range(count):
        w, h, _colours, _res, _planes, bpp, _size, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        image = resources.find(RT_ICON, ident)
        if image is None:
            raise ValueError("the group lists image %d, which the executable lacks" % ident)
        images.append((w or 256, h or 256, bpp, image))
    return images


def main():
    with open(sys.argv[1], "rb") as f:
        exe = f.read()
    with open(sys.argv[2], "rb") as f:
        wanted = ico_images(f.read())
    found = group_images(Resources(exe))
    sizes = [(w, h, bpp) for w, h, bpp, _image in found]
    print("MAINICON in %s: %s" % (sys.argv[1], ", ".join("%dx%d %d-bit" % s for s in sizes)))
    if (32, 32, 8) not in sizes:
        print("no 32 x 32 image of 8 bits per pixel, MAINICON's own")
        return 1
    if found != wanted:
        print("the group differs from %s, which holds %s" % (
            sys.argv[2], ", ".join("%dx%d %d-bit" % (w, h, bpp) for w, h, bpp, _image in wanted)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
