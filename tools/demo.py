"""Shows the suite at work, on throw-away Windows machines: demo.py [TOUR...]

A tour is a module whose show() prints what it does and returns whether all went as it should.
"""

import sys

import demo_checkup
import demo_undo
import wine

TOURS = {
    "undo": demo_undo,
    "checkup": demo_checkup,
}


def main(*names):
    unknown = [name for name in names if name not in TOURS]
    if unknown:
        sys.exit(f"The demo has no tour '{unknown[0]}'. It has: {', '.join(TOURS)}")
    wine.isolate(offline=False)
    results = [TOURS[name].show() for name in names or TOURS]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.stdout.reconfigure(line_buffering=True)
    sys.exit(main(*sys.argv[1:]))
