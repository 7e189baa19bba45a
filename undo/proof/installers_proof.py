"""Installers made with other people's tools are watched and undone, and leave no difference."""

import configparser

import proving
from proving import expect_among, expect_exit, expect_same

SAMPLE_INI = r"C:\windows\sample.ini"

# Every sample installer does at least this, so an installer that did not run cannot pass.
COMMON_CHANGES = (r"added    C:\Program Files\Sample\Docs\readme.txt", r"changed  C:\Shared\common.dat",
                  r"deleted  C:\Shared\obsolete.txt",
                  r"added    HKEY_LOCAL_MACHINE\Software\Sample Vendor\Sample : Path", r"changed  HKEY_USERS")


def watch_and_undo(machine, command, *switches):
    before = machine.state()
    archive = machine.watch(command, *switches)
    expect_among(machine.differences(before), *COMMON_CHANGES)
    expect_exit(machine.undo(archive), 0)
    return before


def a_batch_file(machine):
    expect_same(machine, watch_and_undo(machine, proving.BATCH))


def an_inf_file(machine):
    expect_same(machine, watch_and_undo(machine, proving.INF))


def an_nsis_installer_with_a_child(machine):
    expect_same(machine, watch_and_undo(machine, proving.NSIS))


def a_windows_installer_package(machine):
    expect_same(machine, watch_and_undo(machine, proving.MSI))


def awkward_changes(machine):
    installer = proving.nsis_installer(machine, "awkward", r"""
        GetFullPathName /SHORT $0 "C:\Shared\Old Data\Long file name.text"
        CopyFiles /SILENT "C:\Shared\oldname.txt" $0
        SetFileAttributes "C:\Shared\untouched.txt" READONLY
        Rename "C:\SHARED\COMMON.DAT" "C:\Shared\Grüße.dat"
        Delete "C:\Shared\obsolete.txt"
        CreateDirectory "C:\Shared\obsolete.txt\Now a folder"
        RMDir /r "C:\Shared\Old Data\Deep"
        Rename "C:\Shared\oldname.txt" "C:\Shared\Old Data\Deep"
        CreateShortcut "$SMPROGRAMS\Sample.lnk" "$WINDIR\notepad.exe"
        WriteRegStr HKLM "Software\Sample Vendor\text/plain" "a\b" ""
        ExecWait "regsvr32 /s /u scrrun.dll"
        """)
    before = machine.state()
    archive = machine.watch(installer)
    expect_among(machine.differences(before), r"changed  C:\Shared\Old Data\Long", r"changed  C:\Shared\Old Data\Deep ",
                 r"deleted  HKEY_LOCAL_MACHINE\Software\Classes\Scripting.Dictionary")
    expect_exit(machine.undo(archive), 0)
    expect_same(machine, before)


def ini_files_entry_by_entry(machine):
    """The entries come back; the file's layout and its time are not recorded."""

    def entries():
        parser = configparser.ConfigParser()
        parser.read(machine.prefix.path(SAMPLE_INI))
        return {section: dict(parser[section]) for section in parser.sections()}

    machine.leave_out.append(SAMPLE_INI)
    before = entries()
    expect_same(machine, watch_and_undo(machine, proving.NSIS, "/inientries"))
    assert entries() == before, entries()


def main(prefix, *wanted):
    proving.run_cases(prefix, [a_batch_file, an_inf_file, an_nsis_installer_with_a_child, a_windows_installer_package,
                               awkward_changes, ini_files_entry_by_entry], wanted)
