#!/usr/bin/env python3
"""Times the Windows build's start-up under Wine, the way startup_benchmark.py
times the Linux one: from launch until the window titled "Parrotine" is
mapped, and the resident memory once it shows, for parrotine.exe and for a
minimal wxMSW program with one empty dialog (and, started with "controls",
the same kinds of controls), built the same way and started the same way.

Wine itself stays up for the whole run, as Windows does between starts: a
waiting command prompt keeps the prefix's wineserver and its system
processes alive, so each start pays for the program and not for booting Wine.

usage: windows_startup_benchmark.py PARROTINE.EXE MINIMAL_DIALOG.EXE [RUNS]
Needs DISPLAY and WINEPREFIX; run it under tests/run-under-xvfb.sh.
"""
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.protocol import event

TITLE = "Parrotine"
TIMEOUT = 60


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def titled(screen, window):
    try:
        name = window.get_full_property(screen.intern_atom("_NET_WM_NAME"), 0)
        return name is not None and name.value.decode() == TITLE
    except Exception:  # the window may already be gone
        return False


def close(screen, window):
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")
    window.send_event(event.ClientMessage(window=window, client_type=protocols,
                                          data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    screen.flush()


def next_event(screen, deadline):
    while not screen.pending_events():
        left = deadline - time.monotonic()
        if left <= 0:
            sys.exit("no window titled Parrotine appeared")
        select.select([screen.fileno()], [], [], left)
    return screen.next_event()


def start_once(screen, program):
    began = time.perf_counter()
    process = subprocess.Popen(["wine"] + program, cwd=os.path.dirname(program[0]),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + TIMEOUT
    while True:
        shown = next_event(screen, deadline)
        if shown.type == X.MapNotify and titled(screen, shown.window):
            break
    elapsed = time.perf_counter() - began
    time.sleep(0.5)
    memory = resident_mb(process.pid)
    close(screen, shown.window)
    if process.wait(timeout=TIMEOUT) != 0:
        sys.exit(f"{program[0]} ended with status {process.returncode}")
    return elapsed * 1000, memory


def measure(screen, program, runs):
    start_once(screen, program)  # warm the file cache
    return [start_once(screen, program) for _ in range(runs)]


def main():
    parrotine, minimal = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    screen = display.Display()
    screen.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    screen.sync()
    keeper = subprocess.Popen(["wine", "cmd"], stdin=subprocess.PIPE,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        programs = {
            "Parrotine": [parrotine],
            "empty dialog": [minimal],
            "same controls": [minimal, "controls"],
        }
        # Interleaved rounds, so that a slow spell of the machine hits all alike.
        rounds = {name: [] for name in programs}
        for _ in range(3):
            for name, command in programs.items():
                rounds[name] += measure(screen, command, max(1, runs // 3))
    finally:
        keeper.stdin.close()
        keeper.wait(timeout=TIMEOUT)
    # The fastest start is the one least disturbed by the rest of the machine.
    ms = {name: min(r[0] for r in found) for name, found in rounds.items()}
    median_ms = {name: statistics.median(r[0] for r in found) for name, found in rounds.items()}
    mb = {name: statistics.median(r[1] for r in found) for name, found in rounds.items()}

    print(f"{'program':<16}{'fastest start (ms)':>20}{'median start (ms)':>20}{'resident (MB)':>16}")
    for name in programs:
        print(f"{name:<16}{ms[name]:>20.1f}{median_ms[name]:>20.1f}{mb[name]:>16.1f}")
    for yardstick in ("empty dialog", "same controls"):
        print(f"against the {yardstick}: start-up ratio {ms['Parrotine'] / ms[yardstick]:.2f} (fastest), "
              f"{median_ms['Parrotine'] / median_ms[yardstick]:.2f} (median), "
              f"extra memory {mb['Parrotine'] - mb[yardstick]:.1f} MB")
    for path in (parrotine, minimal):
        print(f"{os.path.basename(path)}: {os.path.getsize(path) / 1024 / 1024:.2f} MB")


if __name__ == "__main__":
    main()
