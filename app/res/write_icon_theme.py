#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the application icon as PNG files in the layout of the hicolor icon
theme, from the drawings in make_images.py (the same ones the .xpm files the
program compiles in are made from):

    python3 app/res/write_icon_theme.py OUT_DIR NAME SIZE...

writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE. The pixel art is only
ever enlarged by whole factors, nearest neighbour: each size takes the drawing
and factor that cover the most of it (the larger drawing on a tie, for its
detail), centred on a transparent square when they do not fill it.
"""

import pathlib
import sys

import make_images

# The icon's drawings, smallest first.
DRAWINGS = (make_images.icon_16, make_images.icon_32)


def plan(size, pictures):
    """(picture, factor) for an icon of size x size pixels."""
    best = None
    for picture in pictures:
        factor = size // picture.width
        if factor < 1:
            continue
        covered = picture.width * factor
        if best is None or covered >= best[0]:
            best = (covered, picture, factor)
    if best is None:
        raise ValueError(f"no drawing fits in {size} x {size} pixels")
    return best[1], best[2]


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    out, name, sizes = pathlib.Path(argv[1]), argv[2], [int(s) for s in argv[3:]]
    pictures = [draw() for draw in DRAWINGS]
    for size in sizes:
        picture, factor = plan(size, pictures)
        canvas = None if picture.width * factor == size else size
        folder = out / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"{name}.png").write_bytes(picture.png(factor, canvas))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
