"""Fails when a binary in the given folder imports what neither the suite nor Windows 95 and NT 4 both have, or binds a
function by name that its library exports by ordinal: imports_test.py FOLDER BY_ORDINAL_LIST"""

import sys
from pathlib import Path

import pe


def system_calls():
    lines = (Path(__file__).parent / "system_calls.txt").read_text().splitlines()
    return {tuple(line.split()) for line in lines if line and not line.startswith("#")}


def by_name_from_ordinal_libraries(binaries, by_ordinal):
    """The plain functions that a binary imports by name from a library whose functions are bound by ordinal. The
    members of exported classes, whose names are decorated, are bound by name everywhere."""
    found = {}
    for name, binary in binaries.items():
        for library, call in binary.imports():
            if library.lower() in by_ordinal and isinstance(call, str) and not call.startswith("_Z"):
                found.setdefault(f"{library.lower()} {call}", []).append(name)
    return found


def main(folder, by_ordinal_list):
    binaries = {path.name.lower(): pe.Binary(path) for path in Path(folder).rglob("*")
                if path.is_file() and pe.is_binary(path)}
    available = system_calls()
    for name, binary in binaries.items():
        for export in binary.exports():
            available |= {(name, export.name), (name, str(export.ordinal))}

    unknown = {}
    for name, binary in binaries.items():
        for library, call in binary.imports():
            if (library.lower(), str(call)) not in available:
                unknown.setdefault(f"{library.lower()} {call}", []).append(name)
    for call, importers in sorted(unknown.items()):
        print(f"{call:<50} imported by {', '.join(importers)}")

    by_ordinal = {line.strip().lower() for line in Path(by_ordinal_list).read_text().splitlines() if line.strip()}
    by_name = by_name_from_ordinal_libraries(binaries, by_ordinal)
    for call, importers in sorted(by_name.items()):
        print(f"{call:<50} bound by name by {', '.join(importers)}")
    if by_name:
        sys.exit("These libraries export their functions by ordinal, and callers must bind them so.")
    if unknown:
        sys.exit("Add a call to tools/system_calls.txt only if Windows 95 and NT 4 both have it, and it works on both. "
                 "Look any other up at run time.")
    print(f"{len(binaries)} binaries import only what Windows 95 and NT 4 have")


if __name__ == "__main__":
    main(*sys.argv[1:])
