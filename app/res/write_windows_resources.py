#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the Windows program's images from the drawings in make_images.py
(the same ones the Linux program and its icon theme are made from):

    python3 app/res/write_windows_resources.py OUT_DIR

writes OUT_DIR/quillvane.ico, the application icon with 16, 32, 48 and 256
pixel images (each enlarged from a drawing by a whole factor, as the icon
theme's are; 256 stored as PNG, the others as 32-bit DIBs with their mask),
and OUT_DIR/logo.bmp, the logo as a 16-colour bitmap.
"""

import pathlib
import struct
import sys

import make_images
import write_icon_theme

ICON_SIZES = (16, 32, 48, 256)
# Images of this side and more are stored as PNG, as Windows expects.
PNG_FROM = 256


def bgra(colour):
    v = make_images.PALETTE[colour]
    r, g, b = (int(v[i:i + 2], 16) for i in (1, 3, 5))
    return bytes((b, g, r, 255))


def scaled_rows(picture, scale, side):
    """The picture enlarged, centred on a transparent square of side pixels:
    rows of BGRA bytes, top row first."""
    clear = b"\0\0\0\0"
    width, height = picture.width * scale, picture.height * scale
    left, top = (side - width) // 2, (side - height) // 2
    rows = []
    for row in picture.rows:
        line = b"".join(bgra(c) * scale for c in row)
        rows += [clear * left + line + clear * (side - width - left)] * scale
    return [clear * side] * top + rows + [clear * side] * (side - height - top)


def icon_dib(rows, side):
    """One icon image as a DIB: header (twice the height, for the mask),
    32-bit pixels bottom-up, then the 1-bit AND mask (set where clear)."""
    header = struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(reversed(rows))
    stride = ((side + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for x in range(side):
            if row[4 * x + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def icon_file(pictures, sizes):
    images = []
    for side in sizes:
        picture, scale = write_icon_theme.plan(side, pictures)
        if side >= PNG_FROM:
            images.append((side, picture.png(scale, side)))
        else:
            images.append((side, icon_dib(scaled_rows(picture, scale, side), side)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for side, data in images:
        dim = 0 if side >= 256 else side
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def bitmap_file(picture):
    """A 16-colour bitmap of the picture, bottom-up, with the full palette."""
    colours = list(make_images.PALETTE)
    palette = b"".join(bgra(c)[:3] + b"\0" for c in colours)
    stride = ((picture.width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(picture.rows):
        line = bytearray(stride)
        for x, c in enumerate(row):
            index = colours.index(c)
            line[x // 2] |= index << 4 if x % 2 == 0 else index
        pixels += line
    info = struct.pack("<IiiHHIIiiII", 40, picture.width, picture.height, 1, 4, 0, len(pixels),
                       2835, 2835, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + bytes(pixels)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = pathlib.Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    pictures = [draw() for draw in write_icon_theme.DRAWINGS]
    (out / "quillvane.ico").write_bytes(icon_file(pictures, ICON_SIZES))
    (out / "logo.bmp").write_bytes(bitmap_file(make_images.logo()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
