"""With the background agent running, a setup that the user starts is recorded by itself, and can be undone exactly."""

import subprocess

from undo_machine import UndoMachine

ARCHIVE_FOLDER = r"C:\Mendwell\Undo"
SETUP = r"C:\Tests\installers\SETUP.EXE"
AGENTS = ("DLHookLA", "MW_Resource_Monitor_6", "MW_Disk_Monitor_6", "MW_SMART_DRIVE")
TICKED = r"HKCU\Software\Dynalith Inc\Mendwell\CurrentVersion\EventUndo\Current\SETUP.EXE"


def main(prefix):
    def wait_for(*windows):
        prefix.run(r"C:\Tests\window_tool.exe", *windows)

    machine = UndoMachine(prefix)
    machine.leave_out += [ARCHIVE_FOLDER]
    prefix.run(r"C:\Tests\prepare_sample.exe")
    prefix.start(r"C:\Mendwell\Sentrix.exe", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(*AGENTS)
    while prefix.run("reg", "query", TICKED, check=False).returncode != 0:
        pass
    before = machine.state()

    prefix.run(SETUP)
    wait_for("-Dynalith_IMonitor_NotifyWnd")
    assert machine.differences(before), "The setup has changed nothing."
    (archive,) = prefix.path(ARCHIVE_FOLDER).glob("*.bta")
    undone = machine.undo(rf"{ARCHIVE_FOLDER}\{archive.name}")
    assert undone.returncode == 0, undone.stdout
    assert not (differences := machine.differences(before)), "The machine differs:\n" + "\n".join(differences)

    machine.run("mwsetup.exe", "/remove", "/quiet")
    wait_for(*("-" + window for window in AGENTS))
