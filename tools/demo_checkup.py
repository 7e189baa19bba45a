"""The demo's check-up part: problems are planted, and then found, fixed and undone in the suite's window."""

import os
import subprocess
import sys
from pathlib import Path

import wine
from display import SCREENSHOTS

TOUR = "checkup_tour_test.exe"


def drive_the_pages():
    print("\n== Going through check-up, fix, undo and redo in the suite's window, on a virtual display")
    runner = Path(__file__).with_name("run_test.py")
    code = subprocess.call([sys.executable, "-B", runner, "nt40", TOUR, "--minimal"])
    print(f"   The screenshots are {SCREENSHOTS}/tour_*.png.")
    return code == 0


def leave_it_to_the_user():
    print("\n== Planting problems on a throw-away Windows NT 4 machine")
    with wine.scratch_prefix("nt40") as prefix:
        prefix.run(rf"{wine.SUITE_FOLDER}\mwsetup.exe", "/quiet")
        planted = prefix.run(rf"{wine.TEST_FOLDER}\plant_problems.exe")
        for line in planted.stdout.splitlines():
            print("   Something is wrong with", line.split(" ", 1)[1])
        print(f"   Drive C is {prefix.drive_c}.")
        print('\n== The window is yours: "Check this computer", "Fix all", then "Undo". Close it to end the demo.')
        # A machine that is not kept up goes down with its last program, which the launcher is not.
        prefix.switch_off()
        code = prefix.start(rf"{wine.SUITE_FOLDER}\Mwp32.exe").wait()
        prefix.server("-w")
    return code == 0


def show():
    return leave_it_to_the_user() if os.environ.get("DISPLAY") else drive_the_pages()
