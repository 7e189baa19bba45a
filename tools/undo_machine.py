"""A Wine machine with the suite set up, on which installers are watched and undone as a user's script would do it."""

import subprocess
import time

import machine_state
import wine

ARCHIVE_FOLDER = r"C:\Undo archives"
LOGGED_ON = r"C:\logged-on"
PATIENCE = 300


class UndoMachine:
    def __init__(self, prefix):
        self.prefix = prefix
        self.leave_out = [ARCHIVE_FOLDER]
        self._log_on()
        self.run("mwsetup.exe", "/quiet")

    def _log_on(self):
        """Keeps a console window open. Wine writes to the registry whenever its desktop or its first console starts."""
        self.prefix.start("wineconsole", "cmd", "/k", f"cls & echo.>{LOGGED_ON}", stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + PATIENCE
        while not self.prefix.path(LOGGED_ON).exists():
            if time.monotonic() > deadline:
                raise RuntimeError("Windows does not start.")
            time.sleep(0.1)
        self.prefix.path(LOGGED_ON).unlink()

    def restart(self):
        """Returns once the pending moves and the commands of RunOnce have been carried out."""
        self.prefix.restart()
        self._log_on()

    def run(self, program, *arguments, check=True):
        return self.prefix.run(rf"{wine.SUITE_FOLDER}\{program}", *arguments, check=check)

    def write(self, windows_path, content):
        """Writes a file of drive C: bytes as they are, a text with Windows' line breaks."""
        path = self.prefix.path(windows_path)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content if isinstance(content, bytes) else content.replace("\n", "\r\n").encode("cp1252"))

    def state(self):
        return machine_state.capture(self.prefix, self.leave_out)

    def differences(self, before):
        return machine_state.differences(before, self.state())

    def try_to_watch(self, command, folder, *switches):
        return self.run("InstWatch.exe", f"/launch={command}", f"/zip={folder}", "/automonitor", "/monitorchildren",
                        *switches, check=False)

    def watch(self, command, *switches, ends_with=0):
        """Runs an installer under the install monitor, and returns the path of its undo archive. The monitor ends with 4
        where it could not record everything."""
        known = set(self._archives())
        watched = self.try_to_watch(command, ARCHIVE_FOLDER, *switches)
        new = set(self._archives()) - known
        if watched.returncode != ends_with or len(new) != 1:
            raise RuntimeError(f"Watching {command} ended with {watched.returncode}\n{watched.stdout}")
        return rf"{ARCHIVE_FOLDER}\{new.pop().name}"

    def undo(self, archive, *switches):
        return self.run("mwundo.exe", "/unattended", archive, *switches, check=False)

    def _archives(self):
        return self.prefix.path(ARCHIVE_FOLDER).glob("*.bta")
