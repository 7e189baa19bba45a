"""An X display without a screen, and screenshots of it.

As a program: display.py NAME [LEFT TOP RIGHT BOTTOM] saves build/screenshots/NAME.png.
"""

import contextlib
import os
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

WIDTH, HEIGHT = 1024, 768
SCREENSHOTS = Path(__file__).resolve().parents[1] / "build" / "screenshots"


@contextlib.contextmanager
def virtual_display():
    """Sets DISPLAY to a new virtual display while the block runs."""
    earlier = dict(os.environ)
    with tempfile.TemporaryDirectory() as folder:
        command = ["Xvfb", "-displayfd", "1", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-fbdir", folder, "-noreset",
                   "-nocursor", "-nolisten", "tcp", "-nolisten", "unix", "-extension", "GLX"]
        if os.environ.get("MENDWELL_ISOLATION") == "offline" and os.getuid() == 0:
            _keep_apart(command)
        with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True) as server:
            try:
                os.environ["DISPLAY"] = ":" + server.stdout.readline().strip()
                os.environ["MENDWELL_SCREEN"] = f"{folder}/Xvfb_screen0"
                yield
            finally:
                server.terminate()
                os.environ.clear()
                os.environ.update(earlier)


def _keep_apart(command):
    """Lets servers start side by side, each alone in a network and a process tree of its own.

    All of them are display 0 then. Their lock files would name process numbers that mean nothing to the others, which
    then take them for stale, and their compiled keymaps would share one file name.
    """
    command.append("-nolock")
    keymaps = Path("/var/lib/xkb")
    if keymaps.is_dir():
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "keymaps", str(keymaps)], check=True)


def _png(width, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows), 9)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def screenshot(name, left=0, top=0, right=WIDTH, bottom=HEIGHT):
    """Saves a part of the virtual display and returns the file's path."""
    left, top, right, bottom = max(left, 0), max(top, 0), min(right, WIDTH), min(bottom, HEIGHT)
    screen = Path(os.environ["MENDWELL_SCREEN"]).read_bytes()[-WIDTH * HEIGHT * 4:]
    rows = []
    for y in range(top, bottom):
        blue_first = screen[(y * WIDTH + left) * 4:(y * WIDTH + right) * 4]
        row = bytearray(3 * (right - left))
        row[0::3], row[1::3], row[2::3] = blue_first[2::4], blue_first[1::4], blue_first[0::4]
        rows.append(bytes(row))
    SCREENSHOTS.mkdir(exist_ok=True)
    path = SCREENSHOTS / f"{name}.png"
    path.write_bytes(_png(right - left, rows))
    return path


if __name__ == "__main__":
    screenshot(sys.argv[1], *map(int, sys.argv[2:]))
