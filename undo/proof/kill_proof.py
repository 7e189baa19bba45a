"""A process that is killed at a random moment of its work loses no file, and what it did is finished by the next run.

Each case kills packing, restoring, a fix's line edits, an INI write-back, a fix that the problem manager runs or a
recording MENDWELL_KILLS times (10 unless the environment says otherwise). After each kill every file is its old or its
new self. Windows 9x swaps a file by renames, so the path may then be empty with its earlier version whole beside it;
the next run that uses the file puts it back. An INI file is rewritten in place, after a side copy of its new content:
where a kill cut the rewrite off, the side copy is whole, and the next run puts it in the file's place. Packing is
killed at each of its steps in turn, and a failure names the moment and lists what lay beside the archive.
"""

import configparser
import hashlib
import os
import random
import signal
import struct
import subprocess
import time
import zipfile

import proving
from proving import batch_file, expect_exit
from undo_machine import ARCHIVE_FOLDER

KILLS = int(os.environ.get("MENDWELL_KILLS", "10"))
FOLDER = r"C:\Shared\Many"
FILES = 300
SIDE_FILE = "~mw"
INI_COPY_MARK = b"mwini32 copy\x1a"
NEW = b"new\r\n"
WAIT = 0.002
SIGHTINGS = 3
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


def kill_after(machine, delay, program, *arguments, begun=lambda: True):
    """Kills the program `delay` seconds after `begun` first holds."""
    process = start(machine, program, *arguments)
    wait_until_begun(process, begun)
    deadline = time.monotonic() + delay
    while process.poll() is None and time.monotonic() < deadline:
        time.sleep(WAIT)
    return kill(process)


def is_stopped(process):
    """Whether every thread of the program has stopped."""
    try:
        tasks = os.listdir(f"/proc/{process.pid}/task")
        return all(open(f"/proc/{process.pid}/task/{task}/stat").read().rsplit(")", 1)[1].split()[0] in "Tt"
                   for task in tasks)
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return True


def kill_on_sight(machine, program, *arguments, begun, seen):
    """Kills the program once `seen` holds after `begun`. It is looked at only while it is stopped, so a state that
    lasts a few microseconds, such as an empty path between two renames, can be caught, and the kill leaves just that.
    Returns False when the program ended first."""
    process = start(machine, program, *arguments)
    wait_until_begun(process, begun)
    while process.poll() is None:
        os.kill(process.pid, signal.SIGSTOP)
        deadline = time.monotonic() + 0.05
        while not is_stopped(process) and time.monotonic() < deadline:
            pass
        if seen():
            return kill(process)
        os.kill(process.pid, signal.SIGCONT)
    return kill(process)


def kill_within(machine, span, program, *arguments, begun=lambda: True):
    """Kills the program at a random moment of the `span` seconds after `begun` first holds."""
    return kill_after(machine, random.uniform(0, span), program, *arguments, begun=begun)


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


def windows_folder(machine, variable):
    """Where a folder that the environment names lies on this machine, found without regard to case."""
    shown = machine.prefix.run(proving.CMD, "/c", f"echo %{variable}%").stdout.strip()
    path = machine.prefix.drive_c
    for part in shown[3:].split("\\"):
        path = next((child for child in path.iterdir() if child.name.lower() == part.lower()), path / part)
    return path


def listing(*places):
    """What lies in each (folder, pattern), with sizes, for a message. Saved versions are counted, not listed."""
    lines, saved = [], {}
    for folder, pattern in places:
        for path in sorted(folder.rglob(pattern)):
            shown = path.relative_to(folder.parent)
            if path.name.isdigit():
                saved.setdefault(shown.parent, []).append(path.name)
                continue
            try:
                size = "folder" if path.is_dir() else f"{path.stat().st_size} bytes"
            except FileNotFoundError:
                size = "gone"
            lines.append(f"  {shown}: {size}")
    lines += [f"  {folder}: {len(names)} saved versions, {names[0]} to {names[-1]}" for folder, names in saved.items()]
    return "\n".join(lines) or "  nothing"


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
    temp = windows_folder(machine, "TEMP")

    def work_files(pattern):
        return list(archive_path.parent.glob(f"*/{pattern}"))

    def archive_changed():
        try:
            return archive_path.stat().st_size != len(earlier_archive)
        except FileNotFoundError:
            return True

    # The steps of an append and of its commit, each seen by what it leaves, in their order. The kills come within
    # moments of each in turn, and then once at any time after the installer has ended.
    steps = [
        ("the second snapshot of the registry", lambda: bool(work_files("dlreg2.snp"))),
        ("the header, once the change logs are merged", lambda: bool(work_files("vsundo.hdr"))),
        ("the engine's temporary files", lambda: any(temp.glob("ECP*.tmp"))),
        ("the new archive beside the old one", lambda: bool(beside(archive_path))),
        ("the swap of the archives", archive_changed),
        # Windows 9x only: the earlier archive has moved aside, and the new one is not yet in its place.
        ("the empty path between the renames", None),
        ("the deletion of the packed files", lambda: archive_changed() and not work_files("vsundo.hdr")),
    ]
    post_processing = steps[0][1]

    def once_post_processing(step):
        """Before that, a kill would let the installer go on unwatched."""
        seen = []

        def begun():
            if not seen and post_processing():
                seen.append(True)
            return bool(seen) and step()
        return begun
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

    def expect_usable():
        """What the kill left is whole, and the next run puts it right."""
        if archive_path.exists() and archive_path.read_bytes() != earlier_archive:
            with zipfile.ZipFile(archive_path) as packed:
                assert packed.testzip() is None and earlier_members <= set(packed.namelist()), "a damaged archive"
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
        assert not list(machine.prefix.drive_c.rglob("ECP*.tmp")), "temporary files are left"

    span = duration(machine, rf"C:\Mendwell\{watching[0]}", *watching[1:], begun=post_processing)
    with zipfile.ZipFile(archive_path) as packed:
        assert packed.testzip() is None and len(set(packed.namelist()) - earlier_members) == FILES
    kills, left = 0, []
    for kill_number in range(KILLS):
        undone()
        program = [rf"C:\Mendwell\{watching[0]}", *watching[1:]]
        name, begun = steps[kill_number % (len(steps) + 1)] if kill_number % (len(steps) + 1) < len(steps) else (
            "", None)
        if not name:
            delay = random.uniform(0, span)
            moment = f"{delay:.2f} s after {steps[0][0]}, of the {span:.2f} s that the rest of the run takes"
            killed = kill_after(machine, delay, *program, begun=once_post_processing(steps[0][1]))
        elif not begun:
            moment = f"at {name}"
            # It lasts a few microseconds, and is not always caught.
            for attempt in range(SIGHTINGS):
                if attempt:
                    undone()
                killed = kill_on_sight(machine, *program, begun=once_post_processing(steps[3][1]),
                                       seen=lambda: not archive_path.exists())
                if killed:
                    break
        else:
            delay = random.uniform(0, 0.02)
            moment = f"{delay * 1000:.0f} ms after {name}"
            killed = kill_after(machine, delay, *program, begun=once_post_processing(begun))
        kills += killed
        places = [(archive_path.parent, "*"), (temp, "ECP*"), (temp, SIDE_FILE + "*")]
        beside_then = listing(*places)
        try:
            expect_usable()
        except AssertionError as error:
            what = "killed" if killed else "not killed, for the run had ended"
            raise AssertionError(f"After kill {kill_number + 1}, {what} {moment}: {error}\nThe kill left:\n"
                                 f"{beside_then}\nNow there is:\n{listing(*places)}") from None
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


def killed_while_the_manager_fixes(machine):
    """A fix that the problem manager runs, of many lines: whatever it has changed, its entry in the log takes back."""
    config, program = r"C:\Samples\SAMPLE.CFG", r"C:\Tests\other_process.exe"
    broken = b"".join(b"BROKEN %d\r\n" % number for number in range(3000))
    mended = broken.replace(b"BROKEN", b"MENDED")
    expect_exit(machine.prefix.run(program, "register", check=False), 1)
    linux_path = machine.prefix.path(config)
    machine.write(config, broken)
    span = duration_of_fix(machine, program)
    assert linux_path.read_bytes() == mended
    def written():
        """The fix has replaced the file, and the manager has still to enter what it did."""
        try:
            return linux_path.read_bytes() == mended
        except OSError:
            return False
    kills, left = 0, []
    for kill_number in range(KILLS):
        machine.write(config, broken)
        # Every other kill comes within moments of the file's replacement.
        replaced = kill_number % 2
        kills += kill_within(machine, 0.05 if replaced else span, program, "fix", "9001",
                             begun=written if replaced else lambda: True)
        left.append(expect_old_or_new(linux_path, lambda content: content in (broken, mended)))
        machine.prefix.run(program, "undo", check=False)
        assert linux_path.read_bytes() == broken, "a fixed file could not be taken back"
        expect_nothing_beside(linux_path)
    report(kills, left)


def duration_of_fix(machine, program):
    """The fix answers 1 when it has fixed the problem."""
    process = start(machine, program, "fix", "9001")
    began = time.monotonic()
    assert process.wait() == 1, "the sample fix failed"
    return time.monotonic() - began


def killed_while_recording(machine):
    """The next recording removes what one that was killed at any stage left behind, and nothing else: not the work of
    one that still runs, nor what an archive of earlier installations holds."""
    machine.leave_out += [r"C:\Work", r"C:\Shared"]
    folder = machine.prefix.path(ARCHIVE_FOLDER)
    earlier = machine.watch(batch_file(machine, "earlier", "echo new>C:\\Shared\\earlier.txt\n"))
    earlier_bytes = machine.prefix.path(earlier).read_bytes()
    machine.write(r"C:\Shared\large.bin", os.urandom(30 << 20))
    # Each run waits for a file of its own name, and then has a large earlier version to pack.
    waits = batch_file(machine, "waits", "echo.>C:\\Work\\%1\n:wait\nif not exist C:\\Work\\%1.go goto wait\n"
                                         "echo new>C:\\Shared\\large.bin\n")

    def watching(run, archive=ARCHIVE_FOLDER, *switches):
        return start(machine, r"C:\Mendwell\InstWatch.exe", f"/launch={waits} {run}", f"/zip={archive}",
                     "/automonitor", "/monitorchildren", *switches)

    def work_folders():
        return set(folder.glob("~VSRV*"))

    def empty_archives():
        return {archive for archive in folder.glob("*.bta") if archive.stat().st_size == 0}

    def has_begun(run):
        return machine.prefix.path(rf"C:\Work\{run}").exists()

    def has_mark(work):
        """The mark names its archive once it has been written; a kill between making it and writing it would leave the
        archive unnamed."""
        try:
            return (work / "Recording" / "owner").stat().st_size > 0
        except OSError:
            return False

    def go_on(run):
        machine.write(rf"C:\Work\{run}.go", "")

    running = watching("running")
    wait_until_begun(running, lambda: has_begun("running"))
    kept = work_folders() | empty_archives()
    assert len(kept) == 2, kept

    stages = [  # the run, what it records into, and when it is killed
        # Once the work folder is made and marked as the run's own, and while the registry is read.
        ("snapshot", [ARCHIVE_FOLDER], lambda new: any(has_mark(work) for work in new)),
        ("setup", [ARCHIVE_FOLDER], lambda new: has_begun("setup")),
        ("packing", [ARCHIVE_FOLDER], lambda new: any((work / "vsundo.hdr").exists() for work in new)),
        ("appending", [earlier, "/continue"], lambda new: has_begun("appending")),
    ]
    left = set()
    for run, where, reached in stages:
        before = work_folders() | empty_archives()
        process = watching(run, *where)
        if run == "packing":
            wait_until_begun(process, lambda: has_begun(run))
            go_on(run)
        wait_until_begun(process, lambda: reached(work_folders() - before))
        assert kill(process), f"the run {run} had ended"
        go_on(run)
        litter = (work_folders() | empty_archives()) - before
        assert litter, f"the run {run} left nothing"
        for archive in empty_archives() - before:
            expect_exit(machine.run("mwundo.exe", "/list", rf"{ARCHIVE_FOLDER}\{archive.name}", check=False), 2)
        left |= litter

    expect_exit(machine.try_to_watch(batch_file(machine, "next", "echo new>C:\\Shared\\next.txt\n"), ARCHIVE_FOLDER), 0)
    remaining = work_folders() | empty_archives()
    assert not left & remaining, sorted(left & remaining)
    assert kept <= remaining, sorted(kept - remaining)
    assert machine.prefix.path(earlier).read_bytes() == earlier_bytes
    expect_exit(machine.run("mwundo.exe", "/list", earlier, check=False), 0)

    go_on("running")
    assert running.wait(PATIENCE) == 0
    assert not work_folders() and not empty_archives()
    for archive in folder.glob("*.bta"):
        expect_exit(machine.run("mwundo.exe", "/list", rf"{ARCHIVE_FOLDER}\{archive.name}", check=False), 0)


def main(prefix, *wanted):
    proving.run_cases(prefix, [killed_while_restoring, killed_while_packing, killed_while_fixing,
                               killed_while_writing_back, killed_while_recording, killed_while_the_manager_fixes],
                      wanted)
