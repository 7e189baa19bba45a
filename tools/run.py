"""Runs a program of the suite in the project's own Wine prefix: run.py PROGRAM [ARGUMENTS]"""

import contextlib
import os
import sys

import wine
from display import virtual_display


def find_program(name):
    programs = {path.stem.lower(): path.name for path in (wine.BUILD / "mendwell").glob("*.[eE][xX][eE]")}
    program = programs.get(name.lower().removesuffix(".exe"))
    if not program:
        sys.exit(f"The suite has no program '{name}'. It has: {', '.join(sorted(programs))}")
    return rf"{wine.SUITE_FOLDER}\{program}"


def main(name, *arguments):
    program = find_program(name)
    wine.isolate(offline=False)
    prefix = wine.Prefix(wine.BUILD / "prefix")
    if not prefix.folder.exists():
        prefix.create("nt40")
        print(f"== Drive C is {prefix.drive_c}", file=sys.stderr)
    prefix.copy_suite()
    with contextlib.nullcontext() if os.environ.get("DISPLAY") else virtual_display():
        if prefix.path(rf"{wine.SUITE_FOLDER}\mwsetup.exe").exists() and "mwsetup" not in program:
            prefix.run(rf"{wine.SUITE_FOLDER}\mwsetup.exe", "/quiet")
        code = prefix.start(program, *arguments, stdin=None).wait()
        prefix.server("-w")  # a launcher ends at once, and what it has started goes on
    return code


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
