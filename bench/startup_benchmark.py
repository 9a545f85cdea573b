#!/usr/bin/env python3
"""Times start-up, from launch until the window titled "Parrotine" is mapped,
and the resident memory once it shows, for Parrotine and for a minimal
program with one empty dialog, both started the same way on the same display.

usage: startup_benchmark.py PARROTINE MINIMAL [RUNS]
"""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.protocol import event

TITLE = "Parrotine"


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


def start_once(screen, program):
    began = time.perf_counter()
    process = subprocess.Popen(program, cwd=os.path.dirname(program[0]),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        shown = screen.next_event()
        if shown.type == X.MapNotify and titled(screen, shown.window):
            break
    elapsed = time.perf_counter() - began
    time.sleep(0.5)
    memory = resident_mb(process.pid)
    close(screen, shown.window)
    if process.wait(timeout=10) != 0:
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


if __name__ == "__main__":
    main()
