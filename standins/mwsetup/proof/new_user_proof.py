"""A new user's way: the suite is copied into a folder whose name has blanks and set up from there; an installer is
watched and undone, a check-up fixes what it finds, the agents watch a setup by themselves; and after the removal
nothing of the suite is left in the registry or outside its folder, while the undo archives are kept."""

import shutil
import subprocess
import time

import machine_state
import wine

FOLDER = r"C:\Program Files\Mendwell Suite"
ARCHIVES = FOLDER + r"\Undo"
SETUP = r"C:\Downloads\Sample Setup\SETUP.EXE"
STEPS = r"C:\Tests\new_user_steps.exe"
AGENTS = ("DLSentrixClass", "DLHookLA", "MW_Resource_Monitor_6", "MW_Disk_Monitor_6", "MW_SMART_DRIVE")
TICKED = r"HKCU\Software\Dynalith Inc\Mendwell\CurrentVersion\EventUndo\Current\SETUP.EXE"
PATIENCE = 300
MAILBOX = r"C:\Host"  # where the steps leave what they printed

# What the proof itself brings: the fixtures, the sample installer and what it works on, and the planted problems.
MADE_BY_THE_PROOF = (
    r"C:\Tests", r"C:\Downloads", r"C:\Shared", r"C:\windows\sample.ini",
    r"HKEY_LOCAL_MACHINE\Software\Sample Vendor", r"HKEY_USERS\S-1-5-21-0-0-0-1000\Software\Sample Vendor",
    r"C:\CONFIG.SYS", r"C:\DOS", r"C:\Program Files\Sketchbook", r"C:\windows\MwApplUi.ini", r"C:\windows\OPTIONS",
    r"C:\windows\system32\TABLET.VXD", r"C:\windows\system32\DOTPRINT.DRV",
    r"HKEY_USERS\S-1-5-21-0-0-0-1000\Software\Microsoft\Windows NT\CurrentVersion\Devices",
)
# What the user has made with the suite, and keeps: the undo archives, and the log of the fixes.
THE_USERS = (ARCHIVES, r"C:\windows\Mendwell")


def log_on(prefix):
    """Keeps a console open, because Wine writes to the registry whenever its desktop or its first console starts."""
    signal = prefix.path(r"C:\logged-on")
    prefix.start("wineconsole", "cmd", "/k", r"cls & echo.>C:\logged-on", stdout=subprocess.DEVNULL,
                 stderr=subprocess.DEVNULL)
    wait_until(signal.exists, "Windows does not start.")
    signal.unlink()


def state(prefix):
    return machine_state.capture(prefix, [MAILBOX])


def wait_until(condition, failure):
    deadline = time.monotonic() + PATIENCE
    while not condition():
        assert time.monotonic() < deadline, failure
        time.sleep(0.2)


def step(prefix, name):
    outcome = prefix.run(STEPS, f"--test-case={name}*", check=False)
    assert outcome.returncode == 0, f"The step '{name}' failed:\n{outcome.stdout}"


def wait_for_windows(prefix, *classes):
    prefix.run(r"C:\Tests\window_tool.exe", *classes)


def archives(prefix):
    return {path.name for path in prefix.path(ARCHIVES).glob("*.bta")}


def undo(prefix, archive):
    undone = prefix.run(rf"{FOLDER}\mwundo.exe", "/unattended", rf"{ARCHIVES}\{archive}", check=False)
    assert undone.returncode == 0, undone.stdout


def expect_no_difference(before, after, allowed=()):
    lines = [line for line in machine_state.differences(before, after)
             if not line[9:].startswith(tuple(allowed)) and not line[9:].startswith(FOLDER + "\\")]
    assert not lines, "The machine differs:\n" + "\n".join(lines)


def watch_by_hand(prefix):
    prefix.run(r"C:\Tests\prepare_sample.exe")
    before = state(prefix)
    known = archives(prefix)
    step(prefix, "an installer started under the install monitor")
    (archive,) = archives(prefix) - known
    assert machine_state.differences(before, state(prefix)), "The installer has changed nothing."
    undo(prefix, archive)
    expect_no_difference(before, state(prefix))


def watch_by_the_agents(prefix):
    prefix.start(rf"{FOLDER}\Sentrix.exe", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for_windows(prefix, *AGENTS)
    wait_until(lambda: prefix.run("reg", "query", TICKED, check=False).returncode == 0,
               "The event monitor has no list of the programs to watch.")
    prefix.run(r"C:\Tests\prepare_sample.exe")
    before = state(prefix)
    known = archives(prefix)
    prefix.run(SETUP)
    wait_for_windows(prefix, "-Dynalith_IMonitor_NotifyWnd")
    (archive,) = archives(prefix) - known
    undo(prefix, archive)
    expect_no_difference(before, state(prefix))


def main(prefix):
    shutil.rmtree(prefix.path(wine.SUITE_FOLDER))
    shutil.copytree(wine.BUILD / "mendwell", prefix.path(FOLDER))
    prefix.path(SETUP).parent.mkdir(parents=True)
    shutil.copy(prefix.path(r"C:\Tests\installers\SETUP.EXE"), prefix.path(SETUP))
    # The fixtures find the suite's libraries on the path; the steps find the suite through the variable.
    prefix.environment |= {"WINEPATH": FOLDER, "MENDWELL_SUITE_FOLDER": FOLDER}
    log_on(prefix)
    before = state(prefix)

    print("== setting up")
    step(prefix, "setting up")
    print("== watching an installer and undoing it")
    watch_by_hand(prefix)
    print("== a check-up")
    step(prefix, "a check-up through the launcher")
    print("== the agents")
    watch_by_the_agents(prefix)
    print("== removing")
    step(prefix, "removing asks first")
    wait_for_windows(prefix, *("-" + window for window in AGENTS))

    expect_no_difference(before, state(prefix), MADE_BY_THE_PROOF + THE_USERS)
    assert len(archives(prefix)) == 2, archives(prefix)
