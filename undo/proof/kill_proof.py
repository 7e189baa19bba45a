"""An undo that is killed in the middle of its work loses no file, and finishes when it is run again."""

import os
import subprocess
import time

import proving
from proving import batch_file, expect_exit

FOLDER = r"C:\Shared\Many"
FILES = 300
KILLS = 10
SCRATCH_FILE = "~mw"
NEW = b"new\r\n"


def plant(machine):
    """Returns an installer that overwrites many files, and what these hold before."""
    old = {rf"{FOLDER}\{number}.dat": os.urandom(50_000) for number in range(FILES)}
    for path, content in old.items():
        machine.write(path, content)
    installer = batch_file(machine, "many", rf"for %%f in ({FOLDER}\*.dat) do echo new>%%f" + "\n")
    return installer, {machine.prefix.path(path): content for path, content in old.items()}


def kill_when(machine, condition, program, *arguments):
    """Returns whether the program was still at work."""
    process = machine.prefix.start(rf"C:\Mendwell\{program}", *arguments, stdout=subprocess.DEVNULL)
    while process.poll() is None and not condition():
        time.sleep(0.002)
    process.kill()
    return process.wait() < 0


def size_of(path):
    try:
        return path.stat().st_size
    except FileNotFoundError:
        return 0


def killed_while_restoring(machine):
    installer, old = plant(machine)
    before = machine.state()
    archive = machine.watch(installer)

    def restored():
        return sum(size_of(path) > len(NEW) for path in old)

    kills = 0
    for _ in range(KILLS):
        so_far = restored()
        kills += kill_when(machine, lambda: restored() > so_far, "mwundo.exe", "/unattended", archive, "/force")
        # Windows 9x replaces a file by two renames. Between them both versions lie beside the empty path.
        beside = [path.read_bytes() for path in machine.prefix.path(FOLDER).glob(SCRATCH_FILE + "*")]
        for path, earlier in old.items():
            assert path.read_bytes() in (earlier, NEW) if path.exists() else earlier in beside and NEW in beside, path
    assert kills, "The undo was never interrupted."

    expect_exit(machine.undo(archive, "/force"), 0)
    differences = [line for line in machine.differences(before) if rf"{FOLDER}\{SCRATCH_FILE}" not in line]
    assert not differences, "The machine differs:\n" + "\n".join(differences)


def main(prefix, *wanted):
    proving.run_cases(prefix, [killed_while_restoring], wanted)
