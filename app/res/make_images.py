#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Quillvane's icon and logo and writes them as XPM images.

The pictures are drawn on character grids, one character per pixel, from the
16-colour palette below; the .xpm files beside this script are its output and
are compiled into the program as they are. Edit the drawing here, run

    python3 app/res/make_images.py            # rewrite the .xpm files
    python3 app/res/make_images.py --check    # exit 1 if they are out of date
    python3 app/res/make_images.py --preview DIR [--scale N]

and look at the enlarged PNG previews before committing. The icon theme's
PNG files are made from the same drawings at build time (write_icon_theme.py).
"""

import argparse
import pathlib
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent

# The classic 16-colour palette; the pictures use a subset of it.
PALETTE = {
    "k": "#000000",  # black
    "m": "#800000",  # dark red
    "G": "#008000",  # green
    "o": "#808000",  # olive
    "#": "#000080",  # dark blue
    "p": "#800080",  # purple
    "t": "#008080",  # teal
    "s": "#C0C0C0",  # silver
    "d": "#808080",  # grey
    "r": "#FF0000",  # red
    "l": "#00FF00",  # lime
    ".": "#FFFF00",  # yellow
    "b": "#0000FF",  # blue
    "f": "#FF00FF",  # fuchsia
    "a": "#00FFFF",  # aqua
    "w": "#FFFFFF",  # white
}

# Pixel-font glyphs: '#' is ink. Each is drawn in one colour.
GLYPHS_9 = {  # 9 rows, bold strokes, for the 32-pixel icon and the logo
    "<": [
        "....##",
        "...##.",
        "..##..",
        ".##...",
        "##....",
        ".##...",
        "..##..",
        "...##.",
        "....##",
    ],
    ">": [
        "##....",
        ".##...",
        "..##..",
        "...##.",
        "....##",
        "...##.",
        "..##..",
        ".##...",
        "##....",
    ],
    "%": [
        "##....##",
        "##...##.",
        ".....##.",
        "....##..",
        "...##...",
        "..##....",
        ".##.....",
        ".##...##",
        "##....##",
    ],
}

GLYPHS_5 = {  # 5 rows, thin strokes, for the 16-pixel icon
    "<": [
        "..#",
        ".#.",
        "#..",
        ".#.",
        "..#",
    ],
    ">": [
        "#..",
        ".#.",
        "..#",
        ".#.",
        "#..",
    ],
    "%": [
        "#.#",
        "..#",
        ".#.",
        "#..",
        "#.#",
    ],
}

GLYPHS_LARGE = {  # 13 rows, for the logo's "ASP"
    "A": [
        "...#####...",
        "..##...##..",
        ".##.....##.",
        ".##.....##.",
        "##.......##",
        "##.......##",
        "###########",
        "###########",
        "##.......##",
        "##.......##",
        "##.......##",
        "##.......##",
        "##.......##",
    ],
    "S": [
        "..#######..",
        ".##.....##.",
        "##.......##",
        "##.........",
        ".##........",
        "..######...",
        "....######.",
        "........##.",
        ".........##",
        ".........##",
        "##.......##",
        ".##.....##.",
        "..#######..",
    ],
    "P": [
        "########...",
        "##.....##..",
        "##......##.",
        "##......##.",
        "##......##.",
        "##.....##..",
        "########...",
        "##.........",
        "##.........",
        "##.........",
        "##.........",
        "##.........",
        "##.........",
    ],
}


class Picture:
    def __init__(self, width, height, fill):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def frame(self, thickness, colour):
        w, h = self.width, self.height
        for i in range(thickness):
            self.rect(0, i, w - 1, i, colour)
            self.rect(0, h - 1 - i, w - 1, h - 1 - i, colour)
            self.rect(i, 0, i, h - 1, colour)
            self.rect(w - 1 - i, 0, w - 1 - i, h - 1, colour)

    def text(self, x, y, string, font, colour, gap=1):
        for ch in string:
            glyph = font[ch]
            for dy, row in enumerate(glyph):
                for dx, cell in enumerate(row):
                    if cell == "#":
                        self.set(x + dx, y + dy, colour)
            x += len(glyph[0]) + gap
        return x

    def points(self, cells, colour):
        for x, y in cells:
            self.set(x, y, colour)

    def xpm(self, name, comment):
        used = sorted({c for row in self.rows for c in row}, key=list(PALETTE).index)
        assert len(used) <= 16
        lines = [
            "/* XPM */",
            "/* SPDX-License-Identifier: GPL-3.0-or-later */",
            f"/* {comment} Drawn by make_images.py. */",
            f"static const char* const {name}[] = {{",
            f'"{self.width} {self.height} {len(used)} 1",',
        ]
        lines += [f'"{c} c {PALETTE[c]}",' for c in used]
        body = [f'"{"".join(row)}"' for row in self.rows]
        lines += [line + "," for line in body[:-1]] + [body[-1]]
        lines.append("};")
        return "\n".join(lines) + "\n"

    def png(self, scale, canvas=None):
        """The picture enlarged scale times, nearest neighbour, as a PNG file.
        With canvas (a side in pixels), it is centred on a transparent square
        of that side and written with an alpha channel."""
        width, height = self.width * scale, self.height * scale
        side = canvas or 0
        assert canvas is None or (side >= width and side >= height)

        def rgb(c):
            v = PALETTE[c]
            return bytes(int(v[i:i + 2], 16) for i in (1, 3, 5))

        lines = []
        for row in self.rows:
            line = b"".join(rgb(c) * scale for c in row)
            lines += [line] * scale
        if canvas is not None:
            clear = b"\0\0\0\0"
            left, top = (side - width) // 2, (side - height) // 2
            right = side - width - left
            opaque = [b"".join(line[i:i + 3] + b"\xff" for i in range(0, len(line), 3))
                      for line in lines]
            lines = ([clear * side] * top
                     + [clear * left + line + clear * right for line in opaque]
                     + [clear * side] * (side - height - top))
            width = height = side
        raw = b"".join(b"\0" + line for line in lines)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        colour_type = 2 if canvas is None else 6  # RGB, or RGB with alpha
        header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def diagonal(x0, y0, length, dx, dy):
    return [(x0 + i * dx, y0 + i * dy) for i in range(length)]


def corner_arrow(tip, length, arm):
    """A thick 45-degree arrow whose head points down-left at tip, its shaft
    running up-right from there for length pixels; arm is the head's size."""
    tx, ty = tip
    cells = []
    for i in range(length):
        x, y = tx + i, ty - i
        cells += [(x, y), (x + 1, y), (x, y - 1)]
    for i in range(arm):
        cells += [(tx + i, ty), (tx + i, ty - 1)]  # bar to the right of the tip
        cells += [(tx, ty - i), (tx + 1, ty - i)]  # bar above it
    return cells


def mirrored(cells, width, height):
    """The cells turned half a turn about the picture's centre."""
    return [(width - 1 - x, height - 1 - y) for x, y in cells]


def icon_32():
    p = Picture(32, 32, ".")
    p.frame(2, "#")
    # Red "<%" in the upper left, blue "%>" in the lower right.
    p.text(3, 3, "<%", GLYPHS_9, "r")
    p.text(14, 20, "%>", GLYPHS_9, "b")
    # A dark-red arrow comes in from the upper right corner, a green one,
    # its mirror image, from the lower left.
    red = corner_arrow((20, 13), 9, 6)
    p.points(red, "m")
    p.points(mirrored(red, 32, 32), "G")
    return p


def pattern(x0, y0, rows):
    """The cells marked '#' in rows, placed with the first row's first cell
    at (x0, y0)."""
    return [(x0 + x, y0 + y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "#"]


def icon_16():
    p = Picture(16, 16, ".")
    p.frame(1, "#")
    p.text(2, 2, "<%", GLYPHS_5, "r")
    p.text(7, 9, "%>", GLYPHS_5, "b")
    red = pattern(10, 1, [
        "....#",
        "...#.",
        "#.#..",
        "##...",
        "###..",
    ])
    p.points(red, "m")
    p.points(mirrored(red, 16, 16), "G")
    return p


def logo():
    p = Picture(50, 33, ".")
    p.frame(1, "#")
    # "ASP" with a grey drop shadow.
    p.text(6, 4, "ASP", GLYPHS_LARGE, "d", gap=3)
    p.text(5, 3, "ASP", GLYPHS_LARGE, "#", gap=3)
    # "<%" becoming "%>": red in, blue out, a dark-red arrow between them.
    p.text(3, 20, "<%", GLYPHS_9, "r")
    p.text(32, 20, "%>", GLYPHS_9, "b")
    p.rect(20, 24, 27, 24, "m")
    p.points([(27, 22), (28, 23), (29, 24), (28, 25), (27, 26),
              (26, 22), (27, 23), (28, 24), (27, 25), (26, 26)], "m")
    return p


IMAGES = {
    "quillvane_32": (icon_32, "The application icon, 32 x 32."),
    "quillvane_16": (icon_16, "The application icon, 16 x 16."),
    "logo": (logo, "The logo shown in the window, 50 x 33."),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--preview", metavar="DIR", help="also write enlarged PNG previews")
    parser.add_argument("--scale", type=int, default=12)
    parser.add_argument("--out", metavar="DIR", default=str(HERE))
    args = parser.parse_args()

    stale = []
    for name, (draw, comment) in IMAGES.items():
        picture = draw()
        text = picture.xpm(f"{name}_xpm", comment)
        path = pathlib.Path(args.out) / f"{name}.xpm"
        if args.check:
            if not path.is_file() or path.read_text() != text:
                stale.append(str(path))
        else:
            path.write_text(text)
        if args.preview:
            pathlib.Path(args.preview).mkdir(parents=True, exist_ok=True)
            (pathlib.Path(args.preview) / f"{name}.png").write_bytes(picture.png(args.scale))
    if stale:
        print("out of date (run make_images.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
