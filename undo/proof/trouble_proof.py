"""What goes wrong on the way never loses a file, and is never called a success."""

import contextlib
import os

import proving
from proving import batch_file, expect_exit, expect_same

MEGABYTE = 1 << 20


def a_truncated_archive_and_a_users_document(machine):
    before = machine.state()
    archive = machine.watch(proving.NSIS)
    machine.write(r"C:\Program Files\Sample\Docs\My letter.doc", "Dear mother")
    installed = machine.state()

    whole = machine.prefix.path(archive).read_bytes()
    machine.write(archive, whole[:-100])
    expect_exit(machine.undo(archive, "/force"), 2)
    machine.write(archive, whole)
    assert "My letter.doc" in expect_exit(machine.undo(archive), 3)
    expect_same(machine, installed)

    expect_exit(machine.undo(archive, "/force"), 0)
    expect_same(machine, before)


def a_text_outside_the_code_page_is_not_garbled(machine):
    key = r"HKLM\Software\Sample Vendor"
    machine.prefix.run("reg", "add", key, "/v", "Greeting", "/d", "Привет", "/f")
    installer = batch_file(machine, "greet", f'reg add "{key}" /v Greeting /d Hello /f\necho new>C:\\Shared\\new.txt\n')
    assert "Greeting: its text cannot be written" in expect_exit(machine.undo(machine.watch(installer, ends_with=4)), 0)
    assert "Hello" in machine.prefix.run("reg", "query", key, "/v", "Greeting").stdout


def a_full_disk_while_restoring(machine):
    drive = machine.prefix.add_small_drive("D", 1024)
    (drive / "data.bin").write_bytes(os.urandom(MEGABYTE // 2))
    installer = batch_file(machine, "shrink", "echo new>D:\\data.bin\necho new>C:\\Shared\\common.dat\n")
    before = machine.state()
    archive = machine.watch(installer)

    with contextlib.suppress(OSError):
        (drive / "filler").write_bytes(bytes(MEGABYTE))
    assert r"D:\data.bin" in expect_exit(machine.undo(archive), 1)
    (drive / "filler").unlink()
    assert [path.read_bytes() for path in drive.iterdir()] == [b"new\r\n"]

    expect_exit(machine.undo(archive), 0)
    expect_same(machine, before)


def a_full_disk_while_packing(machine):
    """The drive has room for the saved version, but not for its packed copy beside it."""
    drive = machine.prefix.add_small_drive("E", 24 * 1024)
    precious = os.urandom(13 * MEGABYTE)
    machine.write(r"C:\Shared\large.bin", precious)
    installer = batch_file(machine, "replace", "echo new>C:\\Shared\\large.bin\n")

    said = expect_exit(machine.try_to_watch(installer, r"E:\Undo"), 1)
    kept = [path for path in drive.rglob("*") if path.is_file() and path.read_bytes() == precious]
    assert len(kept) == 1 and kept[0].parent.name in said, said
    assert not list(drive.rglob("*.bta"))


def main(prefix, *wanted):
    proving.run_cases(prefix, [a_truncated_archive_and_a_users_document, a_text_outside_the_code_page_is_not_garbled,
                               a_full_disk_while_restoring, a_full_disk_while_packing], wanted)
