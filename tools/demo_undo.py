"""The demo's main part: an installer is watched and undone, and the machine is compared before and after."""

import subprocess
import textwrap
from pathlib import Path

import wine
from display import virtual_display
from undo_machine import UndoMachine

INSTALLER = r"C:\Work\pushyfax.exe"

# What is on the machine before the installer comes.
EARLIER_FILES = {
    r"C:\windows\fax.ini": "[Fax]\nDriver=plain\nRetries=3\n",
    r"C:\Program Files\Common Files\Fax\cover.txt": "The cover page that the user wrote.\n",
    r"C:\Program Files\Common Files\Fax\plain.drv": "The plain driver.\n",
    r"C:\Program Files\Common Files\Fax\phonebook.dat": "Mother=555-0100\n",
}
EARLIER_SETTINGS = r"""REGEDIT4

[HKEY_CLASSES_ROOT\.fax]
@="PlainFax"

[HKEY_CURRENT_USER\Software\Plain Fax]
"Sender"="Pat"
"""


def heading(text):
    print(f"\n== {text}")


def quote(text):
    print(textwrap.indent(text.rstrip(), "   "))


def prepare(machine):
    for path, text in EARLIER_FILES.items():
        machine.write(path, text)
    machine.write(r"C:\Work\earlier.reg", EARLIER_SETTINGS)
    machine.prefix.run("regedit", "/s", r"C:\Work\earlier.reg")
    script = Path(__file__).with_name("demo_setup.nsi")
    subprocess.check_call(["makensis", "-V2", f"-DOUTPUT={machine.prefix.path(INSTALLER)}", script])


def watch_and_undo(machine):
    before = machine.state()
    quote(f"{len(before)} files, folders, keys and values are noted for the comparison.")

    heading("Running the installer under InstWatch.exe")
    archive = machine.watch(INSTALLER, "/description=Pushy Fax 2.0")
    quote(f"The comparison now finds {len(machine.differences(before))} differences. The undo archive is {archive}.")

    heading("What it changed (mwundo.exe /list)")
    quote("(A new machine has no list yet of the files that programs share, which mwundo's window makes: the note on it\n"
          "below is expected, and an unattended undo would want /force for a program file of the Windows folders.)")
    quote(machine.run("mwundo.exe", "/list", archive).stdout)

    heading("Undoing it (mwundo.exe /unattended)")
    undone = machine.undo(archive)
    quote(undone.stdout)

    heading("Comparing names, bytes, write times, read-only and the whole registry with the machine before")
    differences = machine.differences(before)
    quote("\n".join(differences) or "Nothing differs.")
    return undone.returncode == 0 and not differences


def show():
    heading("Setting up a Windows NT 4 machine with Mendwell, and building an installer with NSIS")
    with virtual_display(), wine.scratch_prefix("nt40") as prefix:
        machine = UndoMachine(prefix)
        prepare(machine)
        return watch_and_undo(machine)
