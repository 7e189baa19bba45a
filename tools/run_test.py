#!/usr/bin/python3 -B
"""Runs one test or benchmark on a machine of its own: run_test.py win95|win98|nt40 PROGRAM [ARGUMENTS]

PROGRAM is a Windows program in build/tests/, or a Python script whose main(prefix) gets the wine.Prefix.
"""

import os
import runpy
import subprocess
import sys
import threading
import time
from pathlib import Path

import wine
from display import virtual_display

MAILBOX = r"C:\Host"


def serve_host_commands(prefix):
    """Answers the test kit's OnHost: runs C:\\Host\\N.sh, then leaves N.out and, last, the exit code in N.code."""
    environment = os.environ | {"DRIVE_C": str(prefix.drive_c), "PREFIX": str(prefix.folder), "ROOT": str(wine.ROOT),
                                "TZ": "UTC"}
    mailbox = prefix.path(MAILBOX)
    while True:
        for script in mailbox.glob("*.sh"):
            command = script.read_bytes()
            script.unlink()
            with open(script.with_suffix(".out"), "wb") as output:
                code = subprocess.call([b"bash", b"-c", command], cwd=prefix.path(wine.WORK_FOLDER), env=environment,
                                       stdin=subprocess.DEVNULL, stdout=output, stderr=output)
            script.with_suffix(".part").write_text(str(code))
            script.with_suffix(".part").rename(script.with_suffix(".code"))
        time.sleep(0.02)


def main(windows, program, *arguments):
    wine.isolate(offline=True)
    with virtual_display(), wine.scratch_prefix(windows) as prefix:
        prefix.path(MAILBOX).mkdir()
        threading.Thread(target=serve_host_commands, args=(prefix,), daemon=True).start()
        if program.endswith(".py"):
            sys.path += [str(Path(program).parent), str(wine.ROOT)]
            return runpy.run_path(program)["main"](prefix, *arguments)
        return prefix.start(rf"{wine.TEST_FOLDER}\{Path(program).name}", *arguments).wait()


if __name__ == "__main__":
    sys.stdout.reconfigure(line_buffering=True)
    sys.exit(main(*sys.argv[1:]))
