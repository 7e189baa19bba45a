"""Installations and undos that reach across a restart of Windows."""

import subprocess

import proving
from proving import batch_file, expect_among, expect_exit, expect_same

RUN_ONCE = r"HKLM\Software\Microsoft\Windows\CurrentVersion\RunOnce"

# What a start itself leaves: Wine describes its display anew, and a WININIT.INI that is done is kept as a .bak.
CONTROL = r"HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control"
TRACES_OF_A_START = [rf"{CONTROL}\Video", CONTROL + r"\Class\{4D36E968-E325-11CE-BFC1-08002BE10318}",
                     r"C:\windows\wininit.bak"]


def files_in_use_are_undone_at_the_next_start(machine):
    installer = batch_file(machine, "update", r"""
        echo version 2>"C:\Shared\Old Data\Long file name.text"
        attrib -r C:\Shared\locked.cfg
        echo version 2>C:\Shared\locked.cfg
        echo new>"C:\Shared\New library.dll"
        """)
    before = machine.state()
    archive = machine.watch(installer)
    held = (r"C:\Shared\Old Data\Long file name.text", r"C:\Shared\locked.cfg", r"C:\Shared\New library.dll")
    with machine.prefix.start(r"C:\Tests\hold_files.exe", *held, stdout=subprocess.PIPE) as holder:
        try:
            assert holder.stdout.readline().strip() == b"holding"
            assert "Restart Windows" in expect_exit(machine.undo(archive), 0)
            expect_among(machine.differences(before), f"changed  {held[0]}", f"changed  {held[1]}", f"added    {held[2]}")
        finally:
            machine.restart()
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
    proving.run_cases(prefix, [files_in_use_are_undone_at_the_next_start, a_setup_goes_on_after_a_restart], wanted,
                      leave_out=TRACES_OF_A_START)
