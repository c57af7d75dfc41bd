#!/usr/bin/python3
"""Runs board_snapshot and reads its PNG back with Pillow: the file must decode whole (chunk CRCs
and the zlib stream's checksum included) at the size the tool reports, in 8-bit RGB.
Usage: check_snapshot.py BOARD_SNAPSHOT"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image


def main():
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "board.png"
        report = subprocess.run([sys.argv[1], str(path)], check=True, capture_output=True, text=True).stdout
        width, height = map(int, re.search(r": (\d+) x (\d+)$", report.strip()).groups())
        with Image.open(path) as picture:
            picture.load()
            if picture.format != "PNG" or picture.mode != "RGB" or picture.size != (width, height):
                sys.exit("%s: %s %s %s, want a PNG in RGB of %d x %d"
                         % (path.name, picture.format, picture.mode, picture.size, width, height))
            # The board is not one colour: rows and pixels landed where they belong.
            if len(set(picture.getdata())) < 2:
                sys.exit("the snapshot is a single colour")
    print("board.png: %d x %d, decodes whole" % (width, height))


if __name__ == "__main__":
    main()
