"""Installations and undos that reach across a restart of Windows."""

import contextlib
import subprocess

import proving
from proving import batch_file, expect_among, expect_exit, expect_same, nsis_installer

LONG_NAME = r"C:\Shared\Old Data\Long file name.text"
RUN_ONCE = r"HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce"

# What a start itself leaves: Wine describes its display anew, and a WININIT.INI that is done is kept as a .bak.
CONTROL = r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control"
TRACES_OF_A_START = [rf"{CONTROL}\Video", CONTROL + r"\Class\{4D36E968-E325-11CE-BFC1-08002BE10318}",
                     r"C:\windows\wininit.bak"]


@contextlib.contextmanager
def in_use_until_restart(machine, *paths):
    with machine.prefix.start(r"C:\Tests\hold_files.exe", *paths, stdout=subprocess.PIPE) as holder:
        try:
            assert holder.stdout.readline().strip() == b"holding"
            yield
        finally:
            machine.restart()


def files_in_use_are_undone_at_the_next_start(machine):
    """The setup has scheduled a move of its own, which the undo withdraws without losing those that it schedules."""
    held = (LONG_NAME, r"C:\Shared\locked.cfg", r"C:\Shared\New library.dll")
    installer = nsis_installer(machine, "update", rf"""
        SetFileAttributes "{held[1]}" NORMAL
        CopyFiles /SILENT "C:\Shared\oldname.txt" "{held[0]}"
        CopyFiles /SILENT "C:\Shared\oldname.txt" "{held[1]}"
        CopyFiles /SILENT "C:\Shared\oldname.txt" "{held[2]}"
        Rename /REBOOTOK "C:\Shared\obsolete.txt" "C:\Shared\common.dat"
        """)
    before = machine.state()
    archive = machine.watch(installer)
    with in_use_until_restart(machine, *held):
        assert "Restart Windows" in expect_exit(machine.undo(archive), 0)
        expect_among(machine.differences(before), f"changed  {held[0]}", f"changed  {held[1]}", f"added    {held[2]}")
    expect_same(machine, before)


def a_setup_leaves_files_in_use_to_the_next_start(machine):
    """It does so in both ways: through the system's call, and by writing WININIT.INI."""
    installer = nsis_installer(machine, "deferred", rf"""
        CopyFiles /SILENT "C:\Shared\oldname.txt" "C:\Shared\common.new"
        Rename /REBOOTOK "C:\Shared\common.new" "C:\Shared\common.dat"
        Delete /REBOOTOK "C:\Shared\obsolete.txt"
        CopyFiles /SILENT "C:\Shared\oldname.txt" "C:\Shared\Next version.text"
        GetFullPathName /SHORT $0 "{LONG_NAME}"
        GetFullPathName /SHORT $1 "C:\Shared\Next version.text"
        WriteINIStr "$WINDIR\wininit.ini" "rename" $0 $1
        """)
    before = machine.state()
    with in_use_until_restart(machine, r"C:\Shared\common.dat", r"C:\Shared\obsolete.txt", LONG_NAME):
        archive = machine.watch(installer)
    expect_among(machine.differences(before), r"changed  C:\Shared\common.dat", r"deleted  C:\Shared\obsolete.txt",
                 f"changed  {LONG_NAME}")
    expect_exit(machine.undo(archive), 0)
    expect_same(machine, before)


def a_setup_goes_on_after_a_restart(machine):
    second_half = batch_file(machine, "second", r"""
        echo %~1>"C:\Shared\second half.txt"
        echo version 3>C:\Shared\common.dat
        del C:\Shared\obsolete.txt
        reg add "HKCU\Software\Sample Vendor\Shared" /v Version /t REG_DWORD /d 3 /f
        """)
    first_half = batch_file(machine, "first", rf"""
        echo version 2>C:\Shared\common.dat
        reg add "HKCU\Software\Sample Vendor\Shared" /v Version /t REG_DWORD /d 2 /f
        reg add {RUN_ONCE} /v Setup /d "{second_half} \"two words\"" /f
        """)
    before = machine.state()
    archive = machine.watch(first_half)
    machine.restart()
    assert machine.prefix.path(r"C:\Shared\second half.txt").read_text().strip() == "two words"
    expect_exit(machine.undo(archive), 0)
    expect_same(machine, before)


def main(prefix, *wanted):
    # Only what the setup has registered may lead RunOnce to the install monitor.
    del prefix.environment["WINEPATH"]
    cases = [files_in_use_are_undone_at_the_next_start, a_setup_leaves_files_in_use_to_the_next_start,
             a_setup_goes_on_after_a_restart]
    proving.run_cases(prefix, cases, wanted, leave_out=TRACES_OF_A_START)
