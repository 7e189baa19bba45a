"""The files and the registry of a Wine machine, for telling whether an undo has left any difference.

It shares nothing with the undo engine: the drives are read from Linux, and the registry is exported by regedit.
"""

import hashlib
import os
import stat
from pathlib import Path

EXPORT = r"C:\registry-export.reg"


def _describe_file(path):
    facts = path.lstat()
    # Wine's own binaries are write-protected links to one copy that all machines share.
    content = f"shared {facts.st_ino}" if facts.st_nlink > 1 else hashlib.sha256(path.read_bytes()).hexdigest()[:16]
    protection = "writable" if facts.st_mode & stat.S_IWUSR else "read-only"
    return f"{facts.st_size} bytes, {content}, written {facts.st_mtime_ns // 100}, {protection}"


def _files(prefix):
    for drive in (prefix.folder / "dosdevices").glob("?:"):
        root = drive.resolve()
        for folder, folders, files in os.walk(root):
            for name in folders + files:
                path = Path(folder, name)
                windows_path = drive.name.upper() + "\\" + str(path.relative_to(root)).replace("/", "\\")
                yield windows_path, "folder" if name in folders else _describe_file(path)


def _registry(prefix):
    prefix.run("regedit", "/e", EXPORT)
    text = prefix.path(EXPORT).read_text("utf-16", "replace")
    prefix.path(EXPORT).unlink()
    key = ""
    for line in text.replace(",\\\n  ", ",").split("\n")[1:]:
        if line.startswith("["):
            key = line[1:-1]
            yield key, "key"
        elif line:
            name, _, data = line.partition("=" if line.startswith("@") else '"=')
            yield f"{key} : {name.lstrip(chr(34))}", data


# Wine makes keys in it whenever a program first asks for one of the desktop's settings.
WINES_OWN = r"\Software\Wine\Temporary System Parameters"


def capture(prefix, leave_out=()):
    """A description of every file, folder, key and value, by name, except at or below the names in `leave_out`."""
    state = dict([*_registry(prefix), *_files(prefix)])
    below = tuple(name + separator for name in leave_out for separator in ("\\", " : "))
    return {name: facts for name, facts in state.items()
            if name not in leave_out and not name.startswith(below) and WINES_OWN not in name}


def differences(before, after):
    """One line for each name that was added, deleted or changed."""
    lines = []
    for name in sorted(before.keys() | after.keys()):
        if name not in before:
            lines.append(f"added    {name}")
        elif name not in after:
            lines.append(f"deleted  {name}")
        elif before[name] != after[name]:
            lines.append(f"changed  {name}  ({before[name][:100]}  ->  {after[name][:100]})")
    return lines
