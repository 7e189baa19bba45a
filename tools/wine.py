"""Wine prefixes that cannot reach the real machine's files, and in which read-only means read-only."""

import contextlib
import fcntl
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

import emulator

ROOT = Path(__file__).resolve().parents[1]
BUILD = ROOT / "build"
TEMPLATE = BUILD / "wine-template"
SUITE_FOLDER = r"C:\Mendwell"
TEST_FOLDER = r"C:\Tests"
WORK_FOLDER = r"C:\Work"

# Root may write to any file, unless it gives that right up.
WITHOUT_OVERRIDE = ["setpriv", "--bounding-set=-dac_override", "--inh-caps=-dac_override"]


def isolate(offline):
    """Starts the running script again in namespaces of its own, where the machine allows that.

    There it may mount drives and register the emulator. An `offline` script also has a network of its own, with
    nothing but the loopback address, and no process of it outlives it.
    """
    state = os.environ.get("MENDWELL_ISOLATION")
    if state == "entered":
        os.environ["MENDWELL_ISOLATION"] = "offline" if offline else "done"
        if offline:
            _raise_loopback()
        if emulator.is_needed():
            emulator.register()
    elif state is None and (offline or emulator.is_needed()):
        unshare = ["unshare", "--map-root-user", "--mount"]
        if offline:
            unshare += ["--net", "--pid", "--mount-proc", "--kill-child"]
        if subprocess.run(unshare + ["true"], stderr=subprocess.DEVNULL).returncode == 0:
            sys.stdout.flush()
            os.environ["MENDWELL_ISOLATION"] = "entered"
            # A shell comes first in the namespace, because the first process has to reap all orphans.
            os.execvp("unshare", unshare + ["bash", "-c", '"$@"; exit', "bash", sys.executable, "-B"] + sys.argv)
        if emulator.is_needed():
            sys.exit("This kernel starts no 32-bit programs, and allows no namespace in which to emulate them.")


def _raise_loopback():
    set_flags, up = 0x8914, 1
    with socket.socket() as any_socket:
        fcntl.ioctl(any_socket, set_flags, struct.pack("16sH22x", b"lo", up))


class Prefix:
    """One Windows machine. `folder` holds its drive and its registry."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.drive_c = self.folder / "drive_c"
        self.environment = {
            "WINEPREFIX": str(self.folder),
            "WINEARCH": "win32",
            "WINEDEBUG": os.environ.get("WINEDEBUG", "-all"),
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d",
            "WINEPATH": SUITE_FOLDER,
            "XDG_DATA_HOME": str(self.folder / "xdg"),
            "TZ": "UTC",
            "LC_ALL": "C.UTF-8",
        }

    def path(self, windows_path):
        """Where a path of drive C lies on this machine. Unlike Windows, the result heeds case."""
        return self.drive_c / windows_path[3:].replace("\\", "/")

    def create(self, windows):
        """Makes a new machine that says it is `windows`: win95, win98 or nt40."""
        self.folder.mkdir(parents=True, exist_ok=True)
        subprocess.check_call(["cp", "-al", f"{TEMPLATE}/shared/.", self.folder])
        subprocess.check_call(["cp", "-a", f"{TEMPLATE}/own/.", self.folder])
        for hive in (TEMPLATE / windows).iterdir():
            shutil.copyfile(hive, self.folder / hive.name)
        Path(self.environment["XDG_DATA_HOME"]).mkdir()

    def preset(self, key, values=""):
        """Adds to one of Wine's own keys, while the machine is off."""
        with open(self.folder / "user.reg", "a") as registry:
            print("", rf"[Software\\Wine\\{key}]", values, sep="\n", file=registry)

    def copy_suite(self):
        shutil.copytree(BUILD / "mendwell", self.path(SUITE_FOLDER), dirs_exist_ok=True)

    def _start(self, command, **options):
        if os.geteuid() == 0:
            command = WITHOUT_OVERRIDE + command
        options.setdefault("stdin", subprocess.DEVNULL)
        options.setdefault("cwd", self.path(WORK_FOLDER) if self.path(WORK_FOLDER).exists() else None)
        return subprocess.Popen(command, env=os.environ | self.environment, **options)

    def start(self, program, *arguments, **options):
        """Starts a Windows program; the options are those of subprocess.Popen."""
        return self._start(["wine", program, *arguments], **options)

    def run(self, program, *arguments, check=True, timeout=300):
        """Runs a Windows program to its end. The result has its `returncode` and, in `stdout`, what it printed."""
        # A file, because a pipe would stay open for as long as anything that the program has started.
        with tempfile.TemporaryFile() as output:
            code = self.start(program, *arguments, stdout=output, stderr=output).wait(timeout)
            output.seek(0)
            text = output.read().decode("cp1252", "replace").replace("\r\n", "\n")
        if check and code != 0:
            raise RuntimeError(f"{program} {' '.join(arguments)} ended with {code}\n{text}")
        return subprocess.CompletedProcess([program, *arguments], code, text)

    def server(self, option):
        self._start(["wineserver", option], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).wait()

    def switch_on(self):
        """Keeps the machine up between programs. It boots when the first of them starts."""
        self.server("-p")

    def switch_off(self):
        self.server("-k")
        self.server("-w")

    def restart(self):
        """A real restart: the next program that starts finds pending moves, WININIT.INI and RunOnce carried out."""
        self.switch_off()
        self.switch_on()

    def remove(self):
        self.switch_off()
        for link in (self.folder / "dosdevices").iterdir():
            if link.resolve().is_mount():
                subprocess.run(["umount", "--lazy", link.resolve()])
        subprocess.run(["find", self.folder, "-type", "d", "!", "-perm", "-700", "-exec", "chmod", "u+rwx", "{}", ";"])
        shutil.rmtree(self.folder, ignore_errors=True)

    def add_small_drive(self, letter, kilobytes):
        """Adds a drive that really fills up, and returns where it lies on this machine."""
        folder = self.folder / f"drive_{letter.lower()}"
        folder.mkdir()
        subprocess.check_call(["mount", "-t", "tmpfs", "-o", f"size={kilobytes}k", "none", folder])
        (self.folder / "dosdevices" / f"{letter.lower()}:").symlink_to(folder)
        return folder


@contextlib.contextmanager
def scratch_prefix(windows):
    """A machine with the suite in C:\\Mendwell and the tests in C:\\Tests, which is thrown away afterwards."""
    (BUILD / "prefixes").mkdir(exist_ok=True)
    prefix = Prefix(tempfile.mkdtemp(dir=BUILD / "prefixes"))
    prefix.environment["TMPDIR"] = str(prefix.folder)  # where the server keeps its socket
    prefix.environment["ALSA_CONFIG_PATH"] = str(prefix.folder / "asound.conf")  # no real sound card is reached
    prefix.environment["PULSE_SERVER"] = "none"
    prefix.create(windows)
    (prefix.folder / "asound.conf").touch()
    prefix.preset("DllOverrides")  # a process sees an override that it sets only if the key was there at its start
    if "MENDWELL_SCREEN" in os.environ:
        # A virtual display has no window manager, for which Wine would wait two seconds whenever a window goes.
        prefix.preset("X11 Driver", '"Managed"="N"')
    try:
        prefix.copy_suite()
        subprocess.check_call(["cp", "-al", BUILD / "tests", prefix.path(TEST_FOLDER)])
        prefix.switch_on()
        yield prefix
    finally:
        prefix.remove()
