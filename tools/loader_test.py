"""Fails when Windows would not find a DLL that a binary of the suite imports, or that its exports are forwarded to.

Windows looks up the imports of every DLL that a process loads as if by bare name, in the folder of the process's
program, the system folders and PATH, never in the folder of the DLL itself. A binary of the suite that programs
elsewhere load (loader_rules.txt) may therefore need only Windows' own DLLs and those that the setup copies into the
system folder; the setup puts nothing on the path of Windows 9x, and on NT a program started before the setup does not
see the new PATH. Any other binary is loaded by a program of the suite, whose folder holds them all."""

import sys
from pathlib import Path

import pe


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
    for name in rules["loaded-by-others"] | rules["in-system-folder"]:
        if name not in binaries:
            sys.exit(f"{name} is named in {rules_path} but is not in {folder}")

    failures = []
    for name in sorted(binaries):
        elsewhere = name in rules["loaded-by-others"] or name in rules["in-system-folder"]
        findable = windows | rules["in-system-folder"] if elsewhere else windows | set(binaries)
        missing = unreachable(name, binaries, findable)
        if missing:
            where = "a program in another folder" if elsewhere else "a program of the suite"
            failures.append(f"{name}, loaded by {where}, needs {', '.join(sorted(missing))}")
    for failure in failures:
        print(failure)
    if failures:
        sys.exit("Windows would not find these DLLs")
    print(f"{len(binaries)} binaries find every DLL they need; {len(rules['loaded-by-others'])} of them also when "
          "a program in another folder loads them")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
