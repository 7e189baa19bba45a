"""Makes, once, the template from which every Wine prefix is copied.

Wine's own binaries go to shared/, which prefixes link to, read-only. The rest goes to own/, and the registry of each
version of Windows to a folder of that name.
"""

import hashlib
import shutil
import subprocess
from pathlib import Path

import emulator
import pe
import wine
from display import virtual_display

VERSIONS = ("win95", "win98", "nt40")
HIVES = ("system.reg", "user.reg", "userdef.reg")

# The classic look, with captions drawn by Wine; and none of the services that only slow a start down.
SETTINGS = r"""REGEDIT4

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\ThemeManager]
"ThemeActive"="0"

[-HKEY_CURRENT_USER\Control Panel\Colors]

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"UseXRandR"="N"
"UseXVidMode"="N"
"UseXIM"="N"

[-HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\RunServices]

[-HKEY_LOCAL_MACHINE\System\CurrentControlSet\Enum\ROOT\WINE]
""" + "".join(rf"""
[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\{service}]
"Start"=dword:00000004
""" for service in ("winebus", "wineusb", "winehid", "PlugPlay", "Eventlog", "NDIS", "nsiproxy"))


def cut_off_from_host(prefix):
    for link in (prefix.folder / "dosdevices").iterdir():
        if link.name != "c:":
            link.unlink()
    for link in [path for path in (prefix.drive_c / "users").rglob("*") if path.is_symlink()]:
        link.unlink()
        link.mkdir()
    (prefix.folder / "wineserver").unlink(missing_ok=True)
    (prefix.folder / ".update-timestamp").write_text("disable\n")


def share_binaries(own, shared):
    for path in [path for path in own.glob("drive_c/**/*") if path.is_file() and pe.is_binary(path)]:
        target = shared / path.relative_to(own)
        target.parent.mkdir(parents=True, exist_ok=True)
        path.rename(target)
        target.chmod(0o555)


def make_template():
    print("== Preparing Wine (once)", flush=True)
    shutil.rmtree(wine.TEMPLATE, ignore_errors=True)
    prefix = wine.Prefix(wine.TEMPLATE / "own")
    # Wine's own fonts lie outside drive C, where a prefix will not be able to reach them.
    shutil.copytree("/usr/share/wine/fonts", prefix.path(r"C:\windows\Fonts"))
    # Every Windows has Arial, and Wine has nothing like it.
    for font in Path("/usr/share/fonts/truetype/liberation").glob("LiberationSans-*.ttf"):
        shutil.copy(font, prefix.path(r"C:\windows\Fonts"))
    (prefix.folder / "dosdevices").mkdir()
    (prefix.folder / "dosdevices" / "c:").symlink_to("../drive_c")
    prefix.switch_on()
    try:
        prefix.run("wineboot", "--init", timeout=900)
        settings = prefix.path(r"C:\settings.reg")
        settings.write_text(SETTINGS)
        prefix.run("regedit", "/s", r"C:\settings.reg")
        settings.unlink()
        for version in VERSIONS:
            prefix.run("winecfg", "-v", version)
            prefix.restart()  # the registry is written when the server ends
            (wine.TEMPLATE / version).mkdir()
            for hive in HIVES:
                shutil.copyfile(prefix.folder / hive, wine.TEMPLATE / version / hive)
    finally:
        prefix.switch_off()
    prefix.path(wine.WORK_FOLDER).mkdir()
    cut_off_from_host(prefix)
    share_binaries(prefix.folder, wine.TEMPLATE / "shared")


def main():
    if emulator.is_needed():
        emulator.prepare()
    wine_version = subprocess.check_output(["dpkg-query", "-W", "wine"])
    recipe = hashlib.sha256(Path(__file__).read_bytes() + wine_version).hexdigest()
    stamp = wine.TEMPLATE / "recipe"
    if not stamp.exists() or stamp.read_text() != recipe:
        wine.isolate(offline=True)
        with virtual_display():
            make_template()
        stamp.write_text(recipe)


if __name__ == "__main__":
    main()
