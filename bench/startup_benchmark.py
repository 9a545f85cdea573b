#!/usr/bin/env python3
"""Times start-up, from launch until the window titled "Parrotine" is mapped,
the CPU time the program's process ran until then, and the resident memory
once the program has settled, for Parrotine beside its floor: the minimal
program started with "controls", which has the same image handlers, labels,
controls, rows and icon but no text model. The empty
dialog is shown for scale. Where translated_floor was built beside the
minimal program it is measured too: the floor in the user's language, with
Parrotine's locale set-up and catalogue, so the same words and, under
Arabic, the same mirrored window; against it the ratio leaves out what any
program pays for showing the user's language. The programs start in turn,
one start each per round, so that a slow spell of the machine hits them alike; each round gives
one ratio, and the median ratio is reported, with the machine's load
average before and after. The CPU times leave out the waits for a core
that the times until the window shows include on a busy machine; neither
counts the work of other processes for the program (the X server, and
under Wine the wineserver).

With --instructions it counts instead the instructions each program runs
(valgrind's callgrind), from launch until it has exited, closed as soon as
its window is mapped and it has settled: the median of ROUNDS starts each
(default 3). Unlike times, the counts hardly move with the machine's load.

usage: startup_benchmark.py PARROTINE MINIMAL [ROUNDS] [--instructions]

Another script may call main() with a launcher that every program is
started through, such as ["wine"].
"""
import os
import select
import statistics
import subprocess
import sys
import tempfile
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


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def cpu_ms(pid):
    """The CPU time all the process's threads have run, to the nanosecond:
    unlike the time until the window shows, it leaves out the time the
    process waited for a core another program held."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except FileNotFoundError:  # the thread has ended
            pass
    return total / 1e6


def settle(pid, timeout=5.0):
    """Waits until the process has used no CPU for a few polls in a row."""
    deadline = time.monotonic() + timeout
    last, quiet = cpu_ticks(pid), 0
    while quiet < 3 and time.monotonic() < deadline:
        time.sleep(0.05)
        now = cpu_ticks(pid)
        quiet = quiet + 1 if now == last else 0
        last = now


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


def wait_for_window(screen, process, program, limit):
    """The window titled TITLE, once mapped. The limit only bounds a hang:
    a program that ends, or shows no such window, stops the run with a
    message instead of leaving it waiting for ever."""
    deadline = time.monotonic() + limit
    while True:
        while screen.pending_events():
            shown = screen.next_event()
            if shown.type == X.MapNotify and titled(screen, shown.window):
                return shown.window
        if process.poll() is not None:
            sys.exit(f"{program[0]} ended with status {process.returncode} "
                     f"before showing a window titled {TITLE!r}")
        left = deadline - time.monotonic()
        if left <= 0:
            sys.exit(f"{program[0]} showed no window titled {TITLE!r} within {limit} s")
        # Woken by the X server's next event; now and then to look at the process.
        select.select([screen], [], [], min(left, 0.5))


def start_once(screen, program, launcher, exit_limit=10, show_limit=120):
    began = time.perf_counter()
    process = subprocess.Popen(launcher + program, cwd=os.path.dirname(program[0]),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_for_window(screen, process, program, show_limit)
    elapsed = time.perf_counter() - began
    used = cpu_ms(process.pid)
    settle(process.pid)
    memory = resident_mb(process.pid)
    close(screen, window)
    if process.wait(timeout=exit_limit) != 0:
        sys.exit(f"{program[0]} ended with status {process.returncode}")
    return elapsed * 1000, memory, used


def instructions_once(screen, program, launcher):
    with tempfile.TemporaryDirectory() as folder:
        counts = os.path.join(folder, "callgrind.out")
        # Under callgrind a loaded machine may take a minute to exit.
        start_once(screen, program, launcher + ["valgrind", "--tool=callgrind",
                                                f"--callgrind-out-file={counts}"],
                   exit_limit=300, show_limit=600)
        with open(counts) as lines:
            for line in lines:
                if line.startswith("summary:"):
                    return int(line.split()[1])
    sys.exit(f"callgrind gave no count for {program[0]}")


def count_instructions(screen, programs, rounds, launcher):
    for program in programs.values():  # as the timed starts, after a first start each
        start_once(screen, program, launcher)
    counts = {name: [] for name in programs}
    for _ in range(rounds):
        for name, program in programs.items():
            counts[name].append(instructions_once(screen, program, launcher))
    print(f"{rounds} starts each under callgrind")
    print(f"{'program':<16}{'median instructions':>22}")
    for name in programs:
        print(f"{name:<16}{statistics.median(counts[name]):>22,.0f}")
    for yardstick in list(programs)[1:]:
        ratio = statistics.median(counts["Parrotine"]) / statistics.median(counts[yardstick])
        print(f"against the {yardstick}: instruction ratio {ratio:.3f}")


def main(launcher=()):
    launcher = list(launcher)
    arguments = [a for a in sys.argv[1:] if a != "--instructions"]
    parrotine, minimal = arguments[0], arguments[1]
    instructions = "--instructions" in sys.argv[1:]
    rounds = int(arguments[2]) if len(arguments) > 2 else (3 if instructions else 30)
    screen = display.Display()
    screen.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    screen.sync()
    programs = {
        "Parrotine": [parrotine],
        "floor": [minimal, "controls"],
        "empty dialog": [minimal],
    }
    translated = os.path.join(os.path.dirname(minimal),
                              "translated_floor" + os.path.splitext(minimal)[1])
    if os.path.exists(translated):
        programs["translated floor"] = [translated, "controls"]
    if instructions:
        count_instructions(screen, programs, rounds, launcher)
        return
    names = list(programs)
    load_before = os.getloadavg()
    for name in names:  # warm the file cache
        start_once(screen, programs[name], launcher)
    found = {name: [] for name in names}
    for round_number in range(rounds):
        shift = round_number % len(names)  # who starts first changes too
        for name in names[shift:] + names[:shift]:
            found[name].append(start_once(screen, programs[name], launcher))

    load_after = os.getloadavg()
    print(f"{rounds} rounds, load average (1, 5, 15 min) "
          f"{' '.join(f'{x:.2f}' for x in load_before)} before, "
          f"{' '.join(f'{x:.2f}' for x in load_after)} after")
    print(f"{'program':<16}{'median start (ms)':>20}{'median resident (MB)':>24}"
          f"{'median CPU (ms)':>18}")
    for name in names:
        print(f"{name:<16}{statistics.median(t for t, _, _ in found[name]):>20.1f}"
              f"{statistics.median(m for _, m, _ in found[name]):>24.2f}"
              f"{statistics.median(c for _, _, c in found[name]):>18.1f}")
    for yardstick in names[1:]:
        pairs = list(zip(found["Parrotine"], found[yardstick]))
        ratio = statistics.median(p[0] / y[0] for p, y in pairs)
        extra = statistics.median(p[1] - y[1] for p, y in pairs)
        cpu_ratio = statistics.median(p[2] / y[2] for p, y in pairs)
        print(f"against the {yardstick}: start-up ratio {ratio:.3f} (median of {len(pairs)} paired ratios), "
              f"extra memory {extra:.2f} MB (median of paired differences), "
              f"CPU time ratio {cpu_ratio:.3f} (median of paired ratios)")


if __name__ == "__main__":
    main()
