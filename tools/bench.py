"""Runs the benchmarks whose names match a pattern, one after the other, and prints their rows as one table."""

import re
import subprocess
import sys

import emulator
import wine

MARK = "BENCH\t"
HEADINGS = ("", "figure", "yardstick", "ratio", "target", "")


def report(title, figure, yardstick, unit, at_most=None, at_least=None):
    """For a benchmark that is a script: the same row as the test kit's Report."""
    target = f"<=\t{at_most}" if at_most is not None else f">=\t{at_least}" if at_least is not None else "-\t0"
    print(f"{MARK}{title}\t{figure}\t{yardstick}\t{unit}\t{target}")


def parse_row(line):
    title, figure, yardstick, unit, relation, target = line.removeprefix(MARK).split("\t")
    figure, yardstick, target = float(figure), float(yardstick), float(target)
    ratio = figure / yardstick if yardstick else float("inf") if figure else 1.0
    met = {"<=": ratio <= target, ">=": ratio >= target, "-": True}[relation]
    return (title, f"{figure:.5g} {unit}", f"{yardstick:.5g} {unit}", f"{ratio:.2f}",
            "" if relation == "-" else f"{relation} {target:g}", "" if met else "MISSED")


def main(pattern):
    rows, failed = [HEADINGS], []
    for line in (wine.BUILD / "benchmarks.txt").read_text().splitlines():
        name, _, windows, program = line.split(" ", 3)
        if not re.search(pattern, name):
            continue
        print(f"== Measuring {name}", file=sys.stderr)
        result = subprocess.run([sys.executable, "-B", wine.ROOT / "tools/run_test.py", windows, program],
                                stdout=subprocess.PIPE, text=True, errors="replace")
        rows += [parse_row(line) for line in result.stdout.splitlines() if line.startswith(MARK)]
        if result.returncode != 0:
            print(result.stdout, file=sys.stderr)
            failed.append(name)

    widths = [max(len(row[column]) for row in rows) for column in range(len(HEADINGS))]
    for title, *cells in rows:
        print("  ".join([title.ljust(widths[0])] + [cell.rjust(w) for cell, w in zip(cells, widths[1:])]).rstrip())
    if emulator.is_needed():
        print("\nMeasured on an emulated processor: this kernel starts no 32-bit programs.")
    if failed:
        sys.exit(f"These benchmarks failed: {', '.join(failed)}")


if __name__ == "__main__":
    main(sys.argv[1])
