"""Writes a DLL's import library: import_library.py DLL LIBRARY name|ordinal

With "ordinal", callers bind the functions of the .def file by ordinal, and the members of exported classes by name.

Our .def files give undecorated names, so the library that the linker writes lacks the "@bytes" under which callers ask
for a standard-call function. This one takes the decoration from the DLL's own symbols.
"""

import shutil
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

import pe

TOOL_PREFIX = "i686-w64-mingw32-"


def symbols_by_address(dll):
    symbols = defaultdict(list)
    for line in subprocess.check_output([TOOL_PREFIX + "nm", "--extern-only", dll], text=True).splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] == "T":
            symbols[int(fields[0], 16)].append(fields[2].removeprefix("_"))
    return symbols


def is_class_member(name):
    return name.startswith("_Z")


def definition(export, symbols, by_ordinal):
    decorated = [symbol for symbol in symbols if "@" in symbol]
    if export.name is None:
        return f'"{(decorated or symbols)[0]}" @{export.ordinal} NONAME'
    if "@" in export.name:
        symbol = export.name.removeprefix("_")
    else:
        symbol = export.name + ("@" + decorated[0].rpartition("@")[2] if decorated else "")
    kind = "" if export.is_code else " DATA"
    # The members of an exported class are bound by their decorated names, also where the functions are not.
    if by_ordinal and not is_class_member(export.name):
        return f'"{symbol}" @{export.ordinal} NONAME{kind}'
    return f'"{symbol}"{kind} == "{export.name}"'


def main(dll, library, binding):
    binary = pe.Binary(dll)
    symbols = symbols_by_address(dll)
    lines = [f'LIBRARY "{binary.library_name() or Path(dll).name}"', "EXPORTS"]
    lines += [definition(export, symbols[export.address], binding == "ordinal") for export in binary.exports()]
    text = "\n".join(lines) + "\n"

    # Making the library takes a process for every export, so the last one is kept while the exports stay the same.
    definitions, kept = Path(library + ".def").resolve(), Path(library + ".kept").resolve()
    if not (kept.exists() and definitions.read_text() == text):
        kept.unlink(missing_ok=True)
        definitions.write_text(text)
        subprocess.check_call([TOOL_PREFIX + "dlltool", "-d", definitions.name, "-l", kept.name], cwd=kept.parent)
    shutil.copyfile(kept, library)


if __name__ == "__main__":
    main(*sys.argv[1:])
