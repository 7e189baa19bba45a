"""Holds the stand-ins to the problem model's declarations and to the public headers of its libraries, and keeps them
from the agent kit, which every agent program compiles in.

A stand-in that reads a layout which a deliverable also reads, with that deliverable's own code, would share any
misreading with it, and no test could show the fault. So the problem manager, the problem-class libraries, the
background agent, the setup and the monitors' resource libraries write their side themselves: the description
resources, the stored records, the ignore ids, the agents' registrations and the alert dialog.

includes_test.py ROOT
"""

import re
import sys
from pathlib import Path

# The deliverables whose own headers no stand-in includes.
GUARDED = ("problems/model/", "agents/kit/")

# The declarations of the problem model, which every deliverable that uses the problem classes compiles, and the
# macros with which a problem library writes its description resources.
MODEL = {f"problems/model/{name}" for name in [
    "class_export.h", "class_ids.h", "fix_record.h", "list.h", "owned_string.h", "persistent_object.h", "problem.h",
    "problem_description.rh", "problem_dll.h"]}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def is_public(header):
    """A deliverable's header that is named after its folder, such as common/mwini32/mwini32.h."""
    path = Path(header)
    return len(path.parts) > 2 and path.stem == path.parent.name and path.suffix in (".h", ".rh")


def main(root):
    root = Path(root)
    faults = []
    for source in sorted((root / "standins").rglob("*")):
        if source.suffix not in (".cpp", ".h", ".rc", ".rh"):
            continue
        name = source.relative_to(root).as_posix()
        for header in INCLUDE.findall(source.read_text(encoding="latin-1")):
            if not header.startswith(GUARDED) or header in MODEL or is_public(header):
                continue
            faults.append(f"{name} includes {header}")
    print("\n".join(faults))
    if faults:
        sys.exit(f"{len(faults)} includes of the model's or the agent kit's own headers in the stand-ins")
    print("the stand-ins include only the model's declarations and its libraries' public headers")


if __name__ == "__main__":
    main(sys.argv[1])
