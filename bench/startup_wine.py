#!/usr/bin/env python3
"""Start-up time of the Windows calculator under wine against a bare Win32 window.

Starts a private Xvfb (96 dpi) with openbox and, on it, one wine session (the
wine server started with `wineserver -p` and wine's services up), then starts
coordcalc.exe and bare_window.exe under wine N times each, alternating, and
measures for every start the time from just before `wine PROGRAM` is started to
the program's window being managed by the window manager and viewable (polled
every millisecond through Xlib, in this process, as bench/startup.py does).
With --qt, the Qt calculator is started in the same rounds and measured the
same way, for comparison; with --also LABEL=EXE (repeatable), another build of
the Windows calculator, say the one before a change. Every program gets one
unmeasured start first.

It prints the median, minimum and maximum for each program and the ratio of
each build of the calculator to the bare window.

  bench/startup_wine.py build/windows/win/coordcalc.exe \\
      build/windows/bench/win/bare_window.exe --qt build/release/app/coordcalc -n 10

The wine prefix is build/windows/wineprefix-bench unless --prefix names
another; it must not be in use by another wine session (the wine server of a
prefix belongs to one X display).
"""

import argparse
import ctypes
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup import IS_VIEWABLE, START_TIMEOUT, XA_WINDOW, X, XWindowAttributes, start_display  # noqa: E402

CALCULATOR_TITLE = "Калькулятор координат и длин"
BARE_TITLE = "bare_window"


class NamedX(X):
    """Finds a managed, viewable window by its title: a wine program's window
    carries the pid of wine's loader, not always of the process started."""

    def __init__(self, display):
        super().__init__(display)
        self.net_wm_name = self.lib.XInternAtom(self.dpy, b"_NET_WM_NAME", 0)
        self.utf8_string = self.lib.XInternAtom(self.dpy, b"UTF8_STRING", 0)

    def _text(self, window, atom, kind):
        actual, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = self.lib.XGetWindowProperty(self.dpy, window, atom, 0, 1024, 0, kind,
                                             ctypes.byref(actual), ctypes.byref(fmt),
                                             ctypes.byref(count), ctypes.byref(after),
                                             ctypes.byref(data))
        if status != 0 or not data.value:
            return ""
        text = ctypes.string_at(data, count.value).decode("utf-8", "replace")
        self.lib.XFree(data)
        return text

    def viewable_window_named(self, title):
        for window in self._property(self.root, self.client_list, XA_WINDOW):
            if self._text(window, self.net_wm_name, self.utf8_string) != title:
                continue
            attributes = XWindowAttributes()
            if (self.lib.XGetWindowAttributes(self.dpy, window, ctypes.byref(attributes))
                    and attributes.map_state == IS_VIEWABLE):
                return window
        return None


def wait_for(condition, what, timeout=START_TIMEOUT):
    deadline = time.perf_counter() + timeout
    while not condition():
        if time.perf_counter() > deadline:
            raise RuntimeError(f"{what}: not within {timeout} s")
        time.sleep(0.001)


def measure(x, command, env, find_window):
    """Milliseconds from starting `command` to its window viewable; then ends it
    and waits until its window is gone, so that the next start begins clean."""
    begin = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while find_window() is None:
            if process.poll() is not None:
                raise RuntimeError(f"{command} exited with {process.returncode}")
            if time.perf_counter() - begin > START_TIMEOUT:
                raise RuntimeError(f"{command} showed no window in {START_TIMEOUT} s")
            time.sleep(0.001)
        return (time.perf_counter() - begin) * 1000
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        wait_for(lambda: find_window() is None, f"the window of {command} closing")


def start_wine_session(env):
    """The wine server kept running and wine's services up, on this display."""
    os.makedirs(env["WINEPREFIX"], exist_ok=True)
    subprocess.run(["wineserver", "-p"], env=env, check=True, stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wine", "wineboot", "--init"], env=env, check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("calculator", help="coordcalc.exe")
    parser.add_argument("bare", help="bare_window.exe")
    parser.add_argument("--qt", help="the Qt calculator (Linux), measured in the same rounds")
    parser.add_argument("--also", action="append", default=[], metavar="LABEL=EXE",
                        help="another build of coordcalc.exe, measured in the same rounds")
    parser.add_argument("-n", type=int, default=10, help="measured starts of each program")
    parser.add_argument("--prefix", default=None, help="wine prefix (default: build/windows/wineprefix-bench)")
    args = parser.parse_args()

    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    prefix = os.path.abspath(args.prefix or os.path.join(root, "build", "windows", "wineprefix-bench"))
    x, env, servers = start_display()
    x = NamedX(env["DISPLAY"])
    env = dict(env, WINEPREFIX=prefix, WINEDEBUG="-all")

    programs = {
        "coordcalc.exe": (["wine", os.path.abspath(args.calculator)],
                          lambda: x.viewable_window_named(CALCULATOR_TITLE)),
        "bare_window.exe": (["wine", os.path.abspath(args.bare)],
                            lambda: x.viewable_window_named(BARE_TITLE)),
    }
    for other in args.also:
        label, _, program = other.partition("=")
        programs[label] = (["wine", os.path.abspath(program)],
                           lambda: x.viewable_window_named(CALCULATOR_TITLE))
    if args.qt:
        programs["Qt coordcalc"] = ([os.path.abspath(args.qt)],
                                    lambda: x.viewable_window_named(CALCULATOR_TITLE))
    try:
        start_wine_session(env)
        for command, find_window in programs.values():
            measure(x, command, env, find_window)  # warm-up, not counted
        runs = {name: [] for name in programs}
        for i in range(args.n):
            # Alternate the order, so that no program always follows the same one.
            order = list(programs.items())
            if i % 2:
                order.reverse()
            for name, (command, find_window) in order:
                runs[name].append(measure(x, command, env, find_window))
                print(f"run {i + 1}/{args.n} {name}: {runs[name][-1]:.1f} ms", file=sys.stderr)
    finally:
        subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        for server in servers:
            server.terminate()
            server.wait()

    print(f"{args.n} starts each, alternating, one wine session on one Xvfb; "
          "exec to window viewable, ms: median (min to max)")
    for name, values in runs.items():
        print(f"{name:24}{statistics.median(values):10.1f} ({min(values):.1f} to {max(values):.1f})")
    bare = statistics.median(runs["bare_window.exe"])
    for name in programs:
        if name not in ("bare_window.exe", "Qt coordcalc"):
            print(f"{name} / bare_window.exe: {statistics.median(runs[name]) / bare:.3f}")


if __name__ == "__main__":
    main()
