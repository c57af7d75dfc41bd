"""Robal: one living cell, a 13 x 13 square of one colour, stored as a DIB."""

import check_pictures as chk

PATH = "bitmap/Robal.dib"


def sprite_dib():
    """13 x 13, every pixel #202D72: the DIB without its file header, rows bottom-up."""
    r, g, b = chk.SPRITE_RGB
    row = bytes((b, g, r)) * 13 + b"\0"
    return chk.dib_header() + row * 13


def build():
    return {PATH: sprite_dib()}
