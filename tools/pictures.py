"""Draws 16-colour icons, bitmaps and cursors: pictures.py FOLDER NAME.icon... NAME.bitmap... NAME.cursor...

A drawing has one shape a line, later ones on top. Coordinates lie between the pixels, and may have fractions.

    size WIDTH HEIGHT                      32 by 32 without it; an icon is also drawn at half that size
    box LEFT TOP RIGHT BOTTOM FILL [EDGE]
    oval LEFT TOP RIGHT BOTTOM FILL [EDGE]
    shape X Y X Y X Y ... FILL [EDGE]
    line WIDTH X Y X Y ... FILL [EDGE]

The colours are those of PALETTE, and "clear", which is magenta in a bitmap. "#" begins a comment.
"""

import math
import struct
import sys
from pathlib import Path

PALETTE = {
    "black": 0x000000, "maroon": 0x800000, "green": 0x008000, "olive": 0x808000,
    "navy": 0x000080, "purple": 0x800080, "teal": 0x008080, "gray": 0x808080,
    "silver": 0xC0C0C0, "red": 0xFF0000, "lime": 0x00FF00, "yellow": 0xFFFF00,
    "blue": 0x0000FF, "magenta": 0xFF00FF, "aqua": 0x00FFFF, "white": 0xFFFFFF,
}
COLOURS = list(PALETTE)


def in_box(x, y, left, top, right, bottom):
    return left <= x < right and top <= y < bottom


def in_oval(x, y, left, top, right, bottom):
    return math.hypot((2 * x - left - right) / (right - left), (2 * y - top - bottom) / (bottom - top)) <= 1


def in_shape(x, y, *numbers):
    corners = list(zip(numbers[::2], numbers[1::2]))
    sides = zip(corners, corners[1:] + corners[:1])
    return sum((ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay) for (ax, ay), (bx, by) in sides) % 2


def in_line(x, y, width, *numbers):
    point = complex(x, y)
    corners = list(map(complex, numbers[::2], numbers[1::2]))
    nearest = (a + (b - a) * min(max(((point - a) / (b - a)).real, 0), 1) for a, b in zip(corners, corners[1:]))
    return any(abs(point - other) <= width / 2 for other in nearest)


SHAPES = {"box": in_box, "oval": in_oval, "shape": in_shape, "line": in_line}


def draw(text, shrink=1):
    """The picture as rows of colour names."""
    commands = [words for line in text.splitlines() if (words := line.partition("#")[0].split())]
    size = commands.pop(0)[1:] if commands[0][0] == "size" else (32, 32)
    width, height = (int(side) // shrink for side in size)
    rows = [["clear"] * width for _ in range(height)]
    for shape, *words in commands:
        numbers = [float(word) for word in words if not word.isalpha()]
        colours = [word for word in words if word.isalpha()]
        covered = {(x, y) for x in range(width) for y in range(height)
                   if SHAPES[shape]((x + 0.5) * shrink, (y + 0.5) * shrink, *numbers)}
        for x, y in covered:
            inside = {(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)} <= covered
            rows[y][x] = colours[0] if inside else colours[-1]
    return rows


def pack(rows, bits, value_of):
    data = b""
    for row in reversed(rows):
        digits = "".join(f"{value_of(colour):0{bits}b}" for colour in row)
        digits += "0" * (-len(digits) % 32)
        data += int(digits, 2).to_bytes(len(digits) // 8, "big")
    return data


def image(rows, stated_height, clear):
    header = struct.pack("<IiiHH24x", 40, len(rows[0]), stated_height, 1, 4)
    pixels = pack(rows, 4, lambda colour: COLOURS.index(clear if colour == "clear" else colour))
    return header + struct.pack("<16I", *PALETTE.values()) + pixels


def bitmap_file(text):
    rows = draw(text)
    data = image(rows, len(rows), "magenta")
    return struct.pack("<2sI4xI", b"BM", 14 + len(data), 14 + 40 + 64) + data


def masked_image(rows):
    return image(rows, 2 * len(rows), "black") + pack(rows, 1, lambda colour: colour == "clear")


def cursor_file(text):
    """Its hot spot is in the middle."""
    rows = draw(text)
    width, height, data = len(rows[0]), len(rows), masked_image(rows)
    return struct.pack("<HHHBBBxHHII", 0, 2, 1, width, height, 16, width // 2, height // 2, len(data), 6 + 16) + data


def icon_file(text):
    pictures = [draw(text), draw(text, shrink=2)]
    directory, images = struct.pack("<HHH", 0, 1, len(pictures)), b""
    for rows in pictures:
        data = masked_image(rows)
        offset = 6 + 16 * len(pictures) + len(images)
        directory += struct.pack("<BBBxHHII", len(rows[0]), len(rows), 16, 1, 4, len(data), offset)
        images += data
    return directory + images


def main(folder, *drawings):
    Path(folder).mkdir(exist_ok=True)
    for drawing in map(Path, drawings):
        suffix, make = {".icon": (".ico", icon_file), ".bitmap": (".bmp", bitmap_file),
                        ".cursor": (".cur", cursor_file)}[drawing.suffix]
        target = Path(folder) / (drawing.stem + suffix)
        if not target.exists() or target.stat().st_mtime < max(drawing.stat().st_mtime, Path(__file__).stat().st_mtime):
            target.write_bytes(make(drawing.read_text()))


if __name__ == "__main__":
    main(*sys.argv[1:])
