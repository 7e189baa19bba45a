"""What the shell makes for a setup, which the setup only asks for, is recorded and undone like the setup's own work.

A setup of this era has its program group and items made through Program Manager's DDE commands, which the shell's
process carries out. Where the shell itself cannot be had, as a Program Manager that keeps its groups in PROGMAN.INI and
.GRP files, the test writes what that shell would while the setup waits.
"""

import time

import proving
from proving import batch_file, expect_exit, expect_same
from undo_machine import ARCHIVE_FOLDER

PROGRAM_MANAGER = r"C:\Tests\program_manager.exe"
PROGRAM = r"C:\SampleTools\sample.exe"
NOTEPAD = r"C:\windows\notepad.exe"
PATIENCE = 300


def programs_folder(machine, common=False):
    """The shell's Programs folder, per user or common, as Windows names it."""
    found = next(machine.prefix.drive_c.glob("ProgramData/Microsoft/Windows/Start Menu/Programs" if common else
                                             "users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"))
    return "C:\\" + str(found.relative_to(machine.prefix.drive_c)).replace("/", "\\")


def item(program, name):
    return f"[AddItem({program},{name},{NOTEPAD},0)]"


def shell_commands(*commands):
    return f'{PROGRAM_MANAGER} {" ".join(f"{chr(34)}{command}{chr(34)}" for command in commands)}\n'


def expect_listed(machine, archive, *paths):
    listed = expect_exit(machine.run("mwundo.exe", "/list", archive, check=False), 0)
    for path in paths:
        assert any(line.endswith(path) or f"{path}  (" in line for line in listed.split("\n")), \
            f"{path} is not listed:\n{listed}"


def groups_and_items_over_dde(machine):
    """New, changed and deleted items and groups, a name with blanks, and the longest path that Windows allows."""
    programs = programs_folder(machine)
    old_group, gone_group = "Sample Old", "Sample Gone Group"
    expect_exit(machine.prefix.run(PROGRAM_MANAGER, f"[CreateGroup({old_group})]", item(NOTEPAD, "Kept"),
                                   item(NOTEPAD, "Gone"), f"[CreateGroup({gone_group})]", item(NOTEPAD, "Last"),
                                   check=False), 0)
    long_group = "Sample " + "g" * 60
    long_item = "i" * (259 - len(rf"{programs}\{long_group}\.lnk"))
    cases = [  # the commands, and the entries that they leave
        ([f"[CreateGroup(Sample Tools)]", item(PROGRAM, "Sample Editor")],
         [r"Sample Tools", r"Sample Tools\Sample Editor.lnk"]),
        ([f"[CreateGroup({long_group})]", item(PROGRAM, long_item)], [long_group, rf"{long_group}\{long_item}.lnk"]),
        ([f"[ShowGroup({old_group},1)]", item(PROGRAM, "Kept"), "[DeleteItem(Gone)]"],
         [rf"{old_group}\Kept.lnk", rf"{old_group}\Gone.lnk"]),
        ([f"[DeleteGroup({gone_group})]"], [gone_group, rf"{gone_group}\Last.lnk"]),
    ]
    installer = batch_file(machine, "groups", rf"mkdir C:\SampleTools" + "\n" + rf"copy {NOTEPAD} {PROGRAM}" + "\n" +
                           shell_commands(*[command for commands, _ in cases for command in commands]))
    before = machine.state()
    archive = machine.watch(installer)
    assert len(rf"{programs}\{long_group}\{long_item}.lnk") == 259
    expect_listed(machine, archive, PROGRAM, *[rf"{programs}\{entry}" for _, entries in cases for entry in entries])
    expect_exit(machine.undo(archive), 0)
    expect_same(machine, before)


def what_a_program_manager_shell_writes(machine):
    """PROGMAN.INI, a group file that it names and one beside it, and the common Programs folder."""
    common = programs_folder(machine, common=True)
    machine.leave_out.append(r"C:\Work")
    machine.write(r"C:\windows\PROGMAN.INI", "[Groups]\nGroup1=C:\\Groups\\SAMPLE1.GRP\nGroup2=SAMPLE2.GRP\n")
    machine.write(r"C:\Groups\SAMPLE1.GRP", b"PMCC first group")
    machine.write(r"C:\windows\SAMPLE2.GRP", b"PMCC second group")
    machine.write(rf"{common}\Sample Common\Old.lnk", b"an old shortcut")
    installer = batch_file(machine, "waits", "echo.>C:\\Work\\waiting\n:wait\nif not exist C:\\Work\\go goto wait\n")
    shell_writes = {  # what the shell writes while the setup waits, and whether it deletes
        r"C:\windows\PROGMAN.INI": "[Groups]\nGroup1=C:\\Groups\\SAMPLE1.GRP\nGroup3=C:\\Groups\\SAMPLE3.GRP\n",
        r"C:\Groups\SAMPLE1.GRP": b"PMCC first group, changed",
        r"C:\Groups\SAMPLE3.GRP": b"PMCC third group",
        r"C:\windows\SAMPLE2.GRP": None,
        r"C:\windows\SAMPLE4.GRP": b"PMCC fourth group",
        rf"{common}\Sample Common\Old.lnk": None,
        rf"{common}\Sample Common\New one.lnk": b"a new shortcut",
        rf"{common}\Sample New": b"",
    }
    before = machine.state()
    known = set(machine.prefix.path(ARCHIVE_FOLDER).glob("*.bta"))
    watching = machine.prefix.start(r"C:\Mendwell\InstWatch.exe", f"/launch={installer}",
                                    f"/zip={ARCHIVE_FOLDER}", "/automonitor", "/monitorchildren")
    deadline = time.monotonic() + PATIENCE
    while not machine.prefix.path(r"C:\Work\waiting").exists():
        assert watching.poll() is None and time.monotonic() < deadline, "The setup does not start."
        time.sleep(0.1)
    for path, content in shell_writes.items():
        if content is None:
            machine.prefix.path(path).unlink()
        elif content == b"":
            machine.prefix.path(path).mkdir()
        else:
            machine.write(path, content)
    machine.write(r"C:\Work\go", "")
    assert watching.wait(PATIENCE) == 0
    (new,) = set(machine.prefix.path(ARCHIVE_FOLDER).glob("*.bta")) - known
    archive = rf"{ARCHIVE_FOLDER}\{new.name}"
    expect_listed(machine, archive, *shell_writes)
    expect_exit(machine.undo(archive), 0)
    expect_same(machine, before)


def main(prefix, *wanted):
    proving.run_cases(prefix, [groups_and_items_over_dde, what_a_program_manager_shell_writes], wanted)
