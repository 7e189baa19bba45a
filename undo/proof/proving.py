"""What the proofs share: the sample installers, and checks that say what they saw."""

import subprocess

from undo_machine import UndoMachine

CMD = r"C:\windows\system32\cmd.exe"
BATCH = rf"{CMD} /c C:\Tests\installers\setup.bat"
INF = r"C:\windows\system32\rundll32.exe setupapi,InstallHinfSection DefaultInstall 128 C:\Tests\installers\setup.inf"
NSIS = r"C:\Tests\installers\nsis_setup.exe"
MSI = r"C:\windows\system32\msiexec.exe /i C:\Tests\installers\setup.msi /qn"


def run_cases(prefix, cases, wanted, leave_out=()):
    """Runs each case, or those whose names are `wanted`, on a machine that is prepared for the sample installers."""
    machine = UndoMachine(prefix)
    machine.leave_out += leave_out
    for case in cases:
        if not wanted or case.__name__ in wanted:
            print("==", case.__name__.replace("_", " "))
            prefix.run(r"C:\Tests\prepare_sample.exe")
            case(machine)


def batch_file(machine, name, text):
    """Writes an installer, and returns its command."""
    machine.write(rf"C:\Work\{name}.bat", "@echo off\n" + text)
    return rf"{CMD} /c C:\Work\{name}.bat"


def nsis_installer(machine, name, section):
    """Builds a silent installer from the text of its one section, and returns its command."""
    path = rf"C:\Work\{name}.exe"
    script = f'OutFile "{machine.prefix.path(path)}"\nSilentInstall silent\nSection\n{section}\nSectionEnd\n'
    subprocess.run(["makensis", "-V2", "-INPUTCHARSET", "UTF8", "-"], input=script.encode(), check=True)
    return path


def expect_exit(outcome, code):
    assert outcome.returncode == code, f"{outcome.args} ended with {outcome.returncode}, not {code}\n{outcome.stdout}"
    return outcome.stdout


def expect_same(machine, before):
    differences = machine.differences(before)
    assert not differences, "The machine differs:\n" + "\n".join(differences)


def expect_among(differences, *expected):
    for start in expected:
        assert any(line.startswith(start) for line in differences), f"No '{start}' among:\n" + "\n".join(differences)
