"""A process that is killed at a random moment of its work loses no file, and what it did is finished by the next run.

Each case kills packing, restoring, a fix's line edits or an INI write-back MENDWELL_KILLS times (10 unless the
environment says otherwise). After each kill every file is its old or its new self. Windows 9x swaps a file by renames,
so the path may then be empty with its earlier version whole beside it; the next run that uses the file puts it back.
An INI file is rewritten in place, after a side copy of its new content: where a kill cut the rewrite off, the side
copy is whole, and the next run puts it in the file's place.
"""

import configparser
import hashlib
import os
import random
import struct
import subprocess
import time
import zipfile

import proving
from proving import batch_file, expect_exit

KILLS = int(os.environ.get("MENDWELL_KILLS", "10"))
FOLDER = r"C:\Shared\Many"
FILES = 300
SIDE_FILE = "~mw"
INI_COPY_MARK = b"mwini32 copy\x1a"
NEW = b"new\r\n"
WAIT = 0.002
PATIENCE = 300


def plant(machine, count=FILES, folder=FOLDER, name="many"):
    """Returns an installer that overwrites many files, and what these hold before."""
    old = {rf"{folder}\{number}.dat": os.urandom(50_000) for number in range(count)}
    for path, content in old.items():
        machine.write(path, content)
    installer = batch_file(machine, name, rf"for %%f in ({folder}\*.dat) do echo new>%%f" + "\n")
    return installer, {machine.prefix.path(path): content for path, content in old.items()}


def start(machine, program, *arguments):
    return machine.prefix.start(program, *arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def kill(process):
    """Returns whether the program was still at work."""
    process.kill()
    return process.wait() < 0


def kill_when(machine, condition, program, *arguments):
    process = start(machine, rf"C:\Mendwell\{program}", *arguments)
    while process.poll() is None and not condition():
        time.sleep(WAIT)
    # Somewhere within the step that the condition saw begin.
    time.sleep(random.uniform(0, 0.05))
    return kill(process)


def wait_until_begun(process, begun):
    deadline = time.monotonic() + PATIENCE
    while process.poll() is None and not begun():
        if time.monotonic() > deadline:
            kill(process)
            raise AssertionError(f"{process.args} has not come to the work in {PATIENCE} s")
        time.sleep(WAIT)


def kill_within(machine, span, program, *arguments, begun=lambda: True):
    """Kills the program at a random moment of the `span` seconds after `begun` first holds."""
    process = start(machine, program, *arguments)
    wait_until_begun(process, begun)
    deadline = time.monotonic() + random.uniform(0, span)
    while process.poll() is None and time.monotonic() < deadline:
        time.sleep(WAIT)
    return kill(process)


def duration(machine, program, *arguments, begun=lambda: True):
    """How long the program takes to its end once `begun` holds."""
    process = start(machine, program, *arguments)
    wait_until_begun(process, begun)
    began = time.monotonic()
    assert process.wait() == 0, f"{program} {arguments} failed"
    return time.monotonic() - began


def beside(path):
    """The side files that a replacement of `path` may have left."""
    return sorted(path.parent.glob(SIDE_FILE + "*"))


def ini_side_copy(path):
    """The new content of `path` that an INI write-back has left in a side copy beside it, or None.

    The copy holds the mark, the lengths of the file's name, of the new content and of the earlier one, a checksum, the
    name in upper case, the new content and the earlier one."""
    for candidate in path.parent.iterdir():
        data = candidate.read_bytes() if candidate.is_file() else b""
        if not data.startswith(INI_COPY_MARK):
            continue
        start = len(INI_COPY_MARK) + 24
        if len(data) < start:
            continue  # cut off while it was written, before the file was touched
        name_length, content_length, earlier_length = struct.unpack_from("<III", data, len(INI_COPY_MARK))
        content = data[start + name_length:start + name_length + content_length]
        whole = len(data) == start + name_length + content_length + earlier_length
        if data[start:start + name_length] == path.name.upper().encode("cp1252") and whole:
            return content
    return None


def expect_old_or_new(path, is_whole, side_copy=None):
    """The file is whole, or, between the renames of Windows 9x, its path is empty and its earlier version whole, or,
    where `side_copy` finds one, the side copy of a rewrite in place is whole.

    Returns EMPTY, CUT when only the side copy is whole, BESIDE when something else is left beside the file, or 0."""
    if path.exists():
        content = path.read_bytes()
        copy = side_copy(path) if side_copy else None
        if copy is not None and not is_whole(content):
            assert is_whole(copy), f"neither {path} nor its side copy is whole: {copy[:300]!r}"
            return CUT
        assert is_whole(content), f"{path} is neither its old nor its new self: {content[:300]!r}"
        return BESIDE if beside(path) or copy is not None else 0
    earlier = path.with_name(f"{SIDE_FILE}-{path.name}.old")
    assert earlier.exists() and is_whole(earlier.read_bytes()), f"{path} is gone: {beside(path)}"
    return EMPTY


BESIDE = 1
EMPTY = 2
CUT = 3


def report(kills, left):
    """Says how often the next run had something to finish: `left` holds what expect_old_or_new found after each kill."""
    assert kills, "The work was never interrupted."
    print(f"{kills} kills at work; then {left.count(EMPTY)} times an empty path, {left.count(CUT)} times a file cut "
          f"off and {left.count(BESIDE)} times a side file, each put right by the next run")


def expect_nothing_beside(path):
    assert not beside(path), f"left beside {path}: {beside(path)}"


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

    kills, left = 0, []
    for _ in range(3 * KILLS):
        if kills == KILLS:
            break
        so_far = restored()
        if so_far == len(old):
            # The undo has finished between two kills: the installer's work is watched again, for the next undo.
            archive = machine.watch(installer)
            so_far = 0
        kills += kill_when(machine, lambda: restored() > so_far, "mwundo.exe", "/unattended", archive, "/force")
        found = [expect_old_or_new(path, lambda content, earlier=earlier: content in (earlier, NEW))
                 for path, earlier in old.items()]
        left.append(max(found))
    report(kills, left)

    expect_exit(machine.undo(archive, "/force"), 0)
    proving.expect_same(machine, before)


def killed_while_packing(machine):
    """Changes are added to an archive that holds an earlier installer's."""
    machine.leave_out += [FOLDER, r"C:\Work"]
    first, first_old = plant(machine, 5, r"C:\Shared\First", "first")
    before = machine.state()
    archive = machine.watch(first)
    archive_path = machine.prefix.path(archive)
    earlier_archive = archive_path.read_bytes()
    earlier_members = set(zipfile.ZipFile(archive_path).namelist())
    installer, old = plant(machine)

    def post_processing():
        """The installer has ended, and the monitor has begun to take the registry's second snapshot."""
        return any(archive_path.parent.glob("*/dlreg2.snp"))
    watching = ["InstWatch.exe", f"/launch={installer}", f"/zip={archive}", "/continue", "/automonitor",
                "/monitorchildren"]

    def saved_anywhere():
        """The digests of every file on drive C of the size of a saved version, and of the archive's members."""
        digests = set()
        for folder, _, names in os.walk(machine.prefix.drive_c):
            for name in names:
                path = os.path.join(folder, name)
                if os.path.isfile(path) and not os.path.islink(path) and os.path.getsize(path) == 50_000:
                    digests.add(hashlib.sha256(open(path, "rb").read()).digest())
        if archive_path.exists():
            with zipfile.ZipFile(archive_path) as packed:
                digests |= {hashlib.sha256(packed.read(name)).digest() for name in packed.namelist()}
        return digests

    def undone():
        """Puts back the archive and the files as they were before the second installer."""
        archive_path.write_bytes(earlier_archive)
        for path, content in old.items():
            path.write_bytes(content)
        for work in list(archive_path.parent.iterdir()):
            if work.is_dir():
                subprocess.run(["rm", "-rf", work], check=True)

    span = duration(machine, rf"C:\Mendwell\{watching[0]}", *watching[1:], begun=post_processing)
    with zipfile.ZipFile(archive_path) as packed:
        assert packed.testzip() is None and len(set(packed.namelist()) - earlier_members) == FILES
    kills, left = 0, []
    for kill_number in range(KILLS):
        undone()
        # Every other kill comes within moments of the commit's first step, which takes a small part of the time.
        committing = kill_number % 2
        kills += kill_within(machine, 0.05 if committing else span, rf"C:\Mendwell\{watching[0]}", *watching[1:],
                             begun=(lambda: beside(archive_path)) if committing else post_processing)
        if archive_path.exists() and archive_path.read_bytes() != earlier_archive:
            with zipfile.ZipFile(archive_path) as packed:
                assert packed.testzip() is None and earlier_members <= set(packed.namelist())
            left.append(BESIDE if beside(archive_path) else 0)
        else:
            left.append(expect_old_or_new(archive_path, lambda content: content == earlier_archive))
        digests = saved_anywhere()
        for path, content in old.items():
            assert path.read_bytes() == content or hashlib.sha256(content).digest() in digests, f"{path} is lost"
        # The archive engine's own temporary files go with the next open once they are an hour old.
        for scratch in machine.prefix.drive_c.rglob("ECP*.tmp"):
            os.utime(scratch, (time.time() - 7200,) * 2)
        expect_exit(machine.run("mwundo.exe", "/list", archive, check=False), 0)
        expect_nothing_beside(archive_path)
        assert not list(machine.prefix.drive_c.rglob("ECP*.tmp"))
    report(kills, left)

    undone()
    expect_exit(machine.undo(archive, "/force"), 0)
    for path, content in first_old.items():
        assert path.read_bytes() == content, path
    proving.expect_same(machine, before)


def killed_in_rounds(machine, mode, path, is_whole, round_of, content, side_copy=None):
    """Has the file rewritten round after round, and kills the writer at random moments."""
    machine.write(path, content)
    linux_path = machine.prefix.path(path)
    program = r"C:\Tests\edit_in_rounds.exe"
    span = 3 * duration(machine, program, mode, path, "1") + 1
    kills, left = 0, []
    for _ in range(KILLS):
        kills += kill_within(machine, span, program, mode, path, "0")
        left.append(expect_old_or_new(linux_path, is_whole, side_copy))
        if left[-1] == CUT:
            reached = round_of(side_copy(linux_path))
        else:
            present = linux_path if linux_path.exists() else linux_path.with_name(f"{SIDE_FILE}-{linux_path.name}.old")
            reached = round_of(present.read_bytes())
        expect_exit(machine.prefix.run(program, mode, path, "1", check=False), 0)
        assert round_of(linux_path.read_bytes()) == reached + 1
        expect_nothing_beside(linux_path)
        assert not side_copy or side_copy(linux_path) is None, f"a side copy is left beside {linux_path}"
    report(kills, left)


BODY = "".join(f"SET PART{number}=C:\\PROGRA~1\\SAMPLE\\PART{number}\r\n" for number in range(3000)).encode()


def killed_while_fixing(machine):
    """A fix's line edits of a text file."""

    def rounds(content):
        lines = content.split(b"\r\n")
        top = 0
        while top < len(lines) and lines[top].startswith(b"REM "):
            top += 1
        return lines[:top], b"\r\n".join(lines[top:])

    def is_whole(content):
        top, rest = rounds(content)
        return rest == BODY and top == [b"REM %d" % number for number in range(len(top), 0, -1)]

    killed_in_rounds(machine, "lines", r"C:\Work\CONFIG.SYS", is_whole, lambda content: len(rounds(content)[0]), BODY)


def killed_while_writing_back(machine):
    """An INI file that the cache writes back whole."""

    def parsed(content):
        parser = configparser.ConfigParser(interpolation=None)
        parser.read_string(content.decode("cp1252"))
        return parser

    def is_whole(content):
        try:
            ini = parsed(content)
        except configparser.Error:
            return False
        rounds = dict(ini["round"]) if ini.has_section("round") else {}
        return rounds.keys() == {"last", "n"} and rounds["last"] == rounds["n"] and dict(ini["body"]) == BODY_KEYS

    text = "[body]\r\n" + "".join(f"{key}={value}\r\n" for key, value in BODY_KEYS.items())
    killed_in_rounds(machine, "ini", r"C:\Work\settings.ini", is_whole,
                     lambda content: int(parsed(content).get("round", "n", fallback="0")), text, ini_side_copy)


BODY_KEYS = {f"entry{number}": f"value {number}" for number in range(1000)}


def main(prefix, *wanted):
    proving.run_cases(prefix, [killed_while_restoring, killed_while_packing, killed_while_fixing,
                               killed_while_writing_back], wanted)
