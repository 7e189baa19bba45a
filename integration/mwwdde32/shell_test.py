"""The shell's own DDE server with the debugger on, as on a real PC, where a shell that faults waits on its fault box
and its windows hang; with it off, Wine starts the shell again at once and the fault hides."""


def main(prefix):
    prefix.environment["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winemenubuilder.exe=d"
    # Each on a machine just started, so that a shell that the first has brought down does not fail the second.
    for case in ("*blanks alone*", "*hangs holds*"):
        prefix.restart()
        outcome = prefix.run(r"C:\Tests\mwwdde32_test.exe", "--no-skip", f"--test-case={case}", check=False,
                             timeout=400)
        print(outcome.stdout)
        assert outcome.returncode == 0, f"{case}: the shell's own server was not spared, or held a call"
