"""Shows the suite at work, on throw-away Windows machines: demo.py [PART...]

A part is a module whose show() prints what it does and returns whether all went as it should.
"""

import sys

import demo_checkup
import demo_undo
import wine

PARTS = {
    "undo": demo_undo,
    "checkup": demo_checkup,
}


def main(*names):
    unknown = [name for name in names if name not in PARTS]
    if unknown:
        sys.exit(f"The demo has no part '{unknown[0]}'. It has: {', '.join(PARTS)}")
    wine.isolate(offline=False)
    results = [PARTS[name].show() for name in names or PARTS]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.stdout.reconfigure(line_buffering=True)
    sys.exit(main(*sys.argv[1:]))
