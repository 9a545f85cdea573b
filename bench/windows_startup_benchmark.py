#!/usr/bin/env python3
"""Times the Windows build's start-up under Wine with the method of
startup_benchmark.py, which it runs unchanged except that every program
starts through Wine: parrotine.exe beside minimal_dialog.exe built the same
way, from launch until the window titled "Parrotine" is mapped, and the
resident memory of the program's process once it has settled.

Wine itself stays up for the whole run, as Windows does between starts: a
waiting command prompt keeps the prefix's wineserver and its system
processes alive, so each start pays for the program and not for booting Wine.

Wine takes the programs' display language from the locale they start in
(LC_ALL, LC_MESSAGES or LANG): LANG=de_DE.UTF-8 gives German, in which
Parrotine loads its German catalogue; C.UTF-8 gives English.

usage: windows_startup_benchmark.py PARROTINE.EXE MINIMAL_DIALOG.EXE [ROUNDS]
Needs DISPLAY and WINEPREFIX; run it under tests/run-under-xvfb.sh.
"""
import subprocess

import startup_benchmark


def main():
    keeper = subprocess.Popen(["wine", "cmd"], stdin=subprocess.PIPE,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # The wine command becomes the program's own process, so the process
        # id whose CPU time and memory are read stays the program's.
        startup_benchmark.main(launcher=["wine"])
    finally:
        keeper.stdin.close()
        keeper.wait(timeout=60)

if __name__ == "__main__":
    main()
