"""Runs 32-bit Wine on a kernel that starts no 32-bit programs, through QEMU's user-mode emulator.

Nothing outside the build folder changes: the emulator is unpacked there, and registered only inside a namespace.
"""

import functools
import os
import shutil
import subprocess
from pathlib import Path

FOLDER = Path(__file__).resolve().parents[1] / "build" / "emulator"
PROGRAM = FOLDER / "usr/bin/qemu-i386"
TRAPS_SOURCE = Path(__file__).with_name("emulator_traps.c")
TRAPS = FOLDER / "traps.so"

ELF_386 = r"\x7fELF\x01\x01\x01" + r"\x00" * 9 + r"\x02\x00\x03\x00"
ELF_386_MASK = r"\xff" * 7 + r"\x00" * 9 + r"\xfe\xff\xff\xff"


@functools.cache
def is_needed():
    try:
        subprocess.run(["/lib/ld-linux.so.2", "--version"], stdout=subprocess.DEVNULL)
        return False
    except OSError:
        return True


def _download():
    # Debian 12's own QEMU shifts the program's addresses, so one Wine process cannot read another's memory.
    print("== This kernel starts no 32-bit programs: fetching an emulator from bookworm-backports", flush=True)
    apt_folder = FOLDER / "apt"
    query = ["apt-get", "indextargets", "--no-release-info", "--format", "$(REPO_URI)", "Release: bookworm"]
    mirror = subprocess.check_output(query, text=True).split()[0]
    (apt_folder / "lists" / "partial").mkdir(parents=True, exist_ok=True)
    (apt_folder / "sources.list").write_text(f"deb [arch=amd64] {mirror} bookworm-backports main\n")
    apt = ["apt-get", "-qq", "-o", f"Dir::Etc::SourceList={apt_folder}/sources.list", "-o", "Dir::Etc::SourceParts=-",
           "-o", f"Dir::State::Lists={apt_folder}/lists", "-o", f"Dir::Cache={apt_folder}",
           "-o", "APT::Sandbox::User=root", "-o", "Acquire::Retries=3"]
    subprocess.check_call(apt + ["update"])
    subprocess.check_call(apt + ["download", "qemu-user/bookworm-backports"], cwd=apt_folder)
    subprocess.check_call("dpkg-deb --fsys-tarfile apt/qemu-user_*.deb | tar x ./usr/bin/qemu-i386",
                          shell=True, cwd=FOLDER)
    shutil.rmtree(apt_folder)


def prepare():
    if not PROGRAM.exists():
        _download()
    if not TRAPS.exists() or TRAPS.stat().st_mtime < TRAPS_SOURCE.stat().st_mtime:
        subprocess.check_call(["clang", "-m32", "-O2", "-shared", "-fPIC", "-nostdlib", "-o", TRAPS, TRAPS_SOURCE])


def register():
    """Makes the kernel hand 32-bit programs to the emulator. Call it inside a new user and mount namespace."""
    registry = Path("/proc/sys/fs/binfmt_misc")
    subprocess.check_call(["mount", "-t", "binfmt_misc", "none", registry])
    (registry / "register").write_text(f":i386:M::{ELF_386}:{ELF_386_MASK}:{PROGRAM}:F")
    os.environ["QEMU_SET_ENV"] = f"LD_PRELOAD={TRAPS}"
