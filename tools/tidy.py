"""Runs clang-tidy, with the checks of .clang-tidy, over the product's own sources: tidy.py BUILD [FILE...]

The sources are those that build/mendwell/ is made of (product_sources.txt); stand-ins, tests and fuzzers are not
checked. Each is checked as the cross build compiles it, with clang aiming at the same target and headers. A finding
fails the run, and a header's finding is told once however many sources include it.
"""

import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
TARGET = "i686-w64-mingw32"
# The folders of the product. A header elsewhere (a stand-in's, the platform's) is not ours to mend.
OWN_FOLDERS = ("agents", "common", "diagnostics", "integration", "interfaces", "pages", "problems", "programs",
               "support", "undo", "win9x")
FINDING = re.compile(r"^[^\s:][^:]*:\d+:\d+: (warning|error): ")


def cross_compiler(build):
    entries = json.loads((build / "compile_commands.json").read_text())
    return entries, entries[0]["command"].split()[0]


def library_headers(compiler):
    """The C++ library's own folders: clang does not find those of a compiler built for one thread model."""
    report = subprocess.run([compiler, "-x", "c++", "-E", "-v", os.devnull], capture_output=True, text=True,
                            check=True).stderr
    listing = report.split("#include <...> search starts here:")[1].split("End of search list.")[0]
    return [folder for folder in listing.split() if "/include/c++" in folder]


def check(source, build, extra):
    command = ["clang-tidy", "--quiet", f"-p={build}", f"--header-filter={ROOT}/({'|'.join(OWN_FOLDERS)})/"]
    command += [f"--extra-arg={argument}" for argument in extra] + [source]
    result = subprocess.run(command, capture_output=True, text=True, cwd=ROOT)
    findings = []
    for line in result.stdout.splitlines():
        if FINDING.match(line):
            findings.append([line])
        elif findings:
            findings[-1].append(line)  # its source line, and the notes that say where it comes from
    findings = ["\n".join(lines) for lines in findings]
    if result.returncode != 0 and not findings:
        findings.append(f"{source}: clang-tidy ended with {result.returncode}\n{result.stdout}{result.stderr}")
    return findings


def main(build, *chosen):
    build = Path(build).resolve()
    entries, compiler = cross_compiler(build)
    compiled = {entry["file"] for entry in entries}
    sources = (build / "product_sources.txt").read_text().split()
    if chosen:
        chosen = {str(Path(file).resolve()) for file in chosen}
        sources = [source for source in sources if source in chosen]
    missing = [source for source in sources if source not in compiled]
    if missing:
        sys.exit(f"No compile command for {missing[0]}: configure the build again.")
    # GCC's `shared` attribute, which makes a section common to all processes, is unknown to clang.
    extra = [f"--target={TARGET}", "-Wno-ignored-attributes"]
    extra += [f"-isystem{folder}" for folder in library_headers(compiler)]
    # The tests that run beside this one are timed by the windows they wait for, and come first.
    os.nice(10)

    with ThreadPoolExecutor(os.cpu_count()) as pool:
        results = pool.map(lambda source: check(source, build, extra), sources)
        findings = sorted({finding for result in results for finding in result})
    for finding in findings:
        print(finding.replace(f"{ROOT}/", ""))
    if findings:
        sys.exit(f"clang-tidy: {len(findings)} to mend in the product's sources. Mend each, or, where the code is "
                 "right, say why on the line: // NOLINT(check): reason")
    print(f"clang-tidy found nothing in {len(sources)} sources")


if __name__ == "__main__":
    main(*sys.argv[1:])
