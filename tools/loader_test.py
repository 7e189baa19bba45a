"""Fails when Windows would not find a DLL that a binary of the suite imports, or that its exports are forwarded to.

Windows looks up the imports of every DLL that a process loads as if by bare name, in the folder of the process's
program, the system folders and PATH, never in the folder of the DLL itself. A binary of the suite that programs
elsewhere load (loader_rules.txt) may therefore need only Windows' own DLLs and those that the setup copies into the
system folder; the setup puts nothing on the path of Windows 9x, and on NT a program started before the setup does not
see the new PATH. Any other binary is loaded by a program of the suite, whose folder holds them all.

The binaries that programs elsewhere load are those below, whatever the build declares, and those that it declares."""

import sys
from pathlib import Path

import pe

# Each with who loads or starts it from outside the suite's folder.
LOADED_ELSEWHERE = {
    "sharedremove.dll": "the product's removal program, which may lie in the Windows folder",
    "dlundo.dll": "the install monitor's front end and undo programs, which call IMonitor_ and IRESTLIB_",
    "w95watch.dll": "dlundo.dll, in the process of whichever program loaded that",
    "mwtrap32.dll": "the crash watcher, and every process whose crash it intercepts",
    "mwloop32.dll": "the programs whose crashed threads land in it",
    "mwverify.exe": "other programs, which call its exports",
    "mwaf32.dll": "the programs that call MwVerify.exe's exports, which are forwarded to it",
    "mwstub32.exe": "the user, for it is copied into an archived application's folder in the application's place",
}

# What the program that loads them has loaded before, and Windows then finds by its name.
LOADED_INTO = {"w95watch.dll": {"dlundo.dll"}, "ntwatch.dll": {"dlundo.dll"}}


def windows_libraries():
    lines = (Path(__file__).parent / "system_calls.txt").read_text().splitlines()
    return {line.split()[0] for line in lines if line and not line.startswith("#")}


def loader_rules(path):
    rules = {"loaded-by-others": set(), "in-system-folder": set()}
    for line in Path(path).read_text().splitlines():
        kind, _, name = line.partition(" ")
        rules[kind].add(name.lower())
    return rules


def needed(binary):
    return {library.lower() for library, _ in binary.imports()} | {name.lower() for name in binary.forwarders()}


def unreachable(name, binaries, findable):
    """What the loader misses when it loads `name` with only `findable` to search, through every DLL that it finds."""
    missing, pending, seen = set(), [name], {name}
    while pending:
        for library in needed(binaries[pending.pop()]):
            if library not in findable:
                missing.add(library)
            elif library in binaries and library not in seen:
                seen.add(library)
                pending.append(library)
    return missing


def main(folder, rules_path):
    binaries = {path.name.lower(): pe.Binary(path) for path in Path(folder).rglob("*")
                if path.is_file() and pe.is_binary(path)}
    rules = loader_rules(rules_path)
    windows = windows_libraries()
    elsewhere_names = set(LOADED_ELSEWHERE) | rules["loaded-by-others"] | rules["in-system-folder"]
    for name in elsewhere_names:
        if name not in binaries:
            sys.exit(f"{name} is loaded by programs elsewhere but is not in {folder}")

    failures = []
    for name in sorted(binaries):
        elsewhere = name in elsewhere_names
        findable = windows | rules["in-system-folder"] | LOADED_INTO.get(name, set()) if elsewhere else windows | set(
            binaries)
        missing = unreachable(name, binaries, findable)
        if missing:
            where = LOADED_ELSEWHERE.get(name, "a program in another folder") if elsewhere else "a program of the suite"
            failures.append(f"{name}, loaded by {where}, needs {', '.join(sorted(missing))}")
    for failure in failures:
        print(failure)
    if failures:
        sys.exit("Windows would not find these DLLs")
    print(f"{len(binaries)} binaries find every DLL they need; {len(elsewhere_names)} of them also when "
          "a program in another folder loads them")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
