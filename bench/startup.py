#!/usr/bin/env python3
"""Start-up time, memory and idle CPU of the calculator against the bare window.

Starts a private Xvfb (96 dpi) with openbox, then starts each program N times,
alternating, and measures for every start:

  start   time from just before the program is started to its first window
          managed by the window manager and viewable (polled every millisecond
          through Xlib, in this process: no helper processes compete for the CPU);
  RSS/PSS resident and proportional memory one second after that, from
          /proc/<pid>/smaps_rollup;
  idle    CPU time (user + system) used in the five seconds after that.

It prints the median, minimum and maximum of each for both programs and the
calculator/bare ratios. Both programs get one unmeasured start first, so that
the font cache and the page cache are warm for either.

  bench/startup.py build/release/app/coordcalc build/release/bench/qt/bare_window -n 10
"""

import argparse
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import time

IDLE_SECONDS = 5.0
SETTLE_SECONDS = 1.0
START_TIMEOUT = 20.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2
XA_CARDINAL = 6
XA_WINDOW = 33


class X:
    """The few Xlib calls needed to find a program's managed, viewable window."""

    def __init__(self, display):
        self.lib = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.lib.XInternAtom.restype = ctypes.c_ulong
        self.lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.lib.XGetWindowProperty.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
            ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        self.lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                  ctypes.POINTER(XWindowAttributes)]
        self.lib.XFree.argtypes = [ctypes.c_void_p]
        self.lib.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        # A window may vanish between two requests; Xlib's default handler would exit.
        self._ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda d, e: 0)
        self.lib.XSetErrorHandler(ctypes.cast(self._ignore, ctypes.c_void_p))
        self.dpy = self.lib.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")
        self.root = self.lib.XDefaultRootWindow(self.dpy)
        self.client_list = self.lib.XInternAtom(self.dpy, b"_NET_CLIENT_LIST", 0)
        self.wm_pid = self.lib.XInternAtom(self.dpy, b"_NET_WM_PID", 0)
        self.wm_check = self.lib.XInternAtom(self.dpy, b"_NET_SUPPORTING_WM_CHECK", 0)

    def _property(self, window, atom, kind):
        actual, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = self.lib.XGetWindowProperty(self.dpy, window, atom, 0, 4096, 0, kind,
                                             ctypes.byref(actual), ctypes.byref(fmt),
                                             ctypes.byref(count), ctypes.byref(after),
                                             ctypes.byref(data))
        if status != 0 or not data.value:
            return []
        values = list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value])
        self.lib.XFree(data)
        return values

    def window_manager_running(self):
        return bool(self._property(self.root, self.wm_check, XA_WINDOW))

    def viewable_window_of(self, pid):
        for window in self._property(self.root, self.client_list, XA_WINDOW):
            if self._property(window, self.wm_pid, XA_CARDINAL) != [pid]:
                continue
            attributes = XWindowAttributes()
            if (self.lib.XGetWindowAttributes(self.dpy, window, ctypes.byref(attributes))
                    and attributes.map_state == IS_VIEWABLE):
                return window
        return None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def memory_kib(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("Rss", "Pss"):
                values[key] = int(rest.split()[0])
    return values["Rss"], values["Pss"]


def measure(x, program, env):
    begin = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while x.viewable_window_of(process.pid) is None:
            if process.poll() is not None:
                raise RuntimeError(f"{program} exited with {process.returncode}")
            if time.perf_counter() - begin > START_TIMEOUT:
                raise RuntimeError(f"{program} showed no window in {START_TIMEOUT} s")
            time.sleep(0.001)
        start = time.perf_counter() - begin
        time.sleep(SETTLE_SECONDS)
        rss, pss = memory_kib(process.pid)
        cpu_before = cpu_seconds(process.pid)
        time.sleep(IDLE_SECONDS)
        idle = cpu_seconds(process.pid) - cpu_before
        return {"start_ms": start * 1000, "rss_mib": rss / 1024, "pss_mib": pss / 1024,
                "idle_cpu_ms": idle * 1000}
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def start_display():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                             "-dpi", "96", "-nolisten", "tcp"], pass_fds=[write_end],
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        display = ":" + f.readline().strip()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    openbox = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    x = X(display)
    deadline = time.time() + 10
    while not x.window_manager_running():
        if time.time() > deadline:
            raise RuntimeError("openbox did not start")
        time.sleep(0.05)
    return x, env, [openbox, xvfb]


def summary(runs, key):
    values = [r[key] for r in runs]
    return statistics.median(values), min(values), max(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("calculator")
    parser.add_argument("bare")
    parser.add_argument("-n", type=int, default=10, help="measured starts of each program")
    args = parser.parse_args()
    programs = {"calculator": os.path.abspath(args.calculator), "bare": os.path.abspath(args.bare)}

    x, env, servers = start_display()
    try:
        for program in programs.values():
            measure(x, program, env)  # warm-up, not counted
        runs = {name: [] for name in programs}
        for i in range(args.n):
            # Alternate which program goes first, so that neither always follows the other.
            order = list(programs.items()) if i % 2 == 0 else list(programs.items())[::-1]
            for name, program in order:
                runs[name].append(measure(x, program, env))
                print(f"run {i + 1}/{args.n} {name}: " + ", ".join(
                    f"{k} {v:.2f}" for k, v in runs[name][-1].items()), file=sys.stderr)
    finally:
        for server in servers:
            server.terminate()
            server.wait()

    print(f"{args.n} starts each, alternating; median (min to max)")
    print(f"{'':12}{'calculator':>28}{'bare':>28}{'ratio':>8}{'difference':>12}")
    for key, label in [("start_ms", "start, ms"), ("rss_mib", "RSS, MiB"),
                       ("pss_mib", "PSS, MiB"), ("idle_cpu_ms", "idle CPU, ms")]:
        calc, bare = summary(runs["calculator"], key), summary(runs["bare"], key)
        ratio = f"{calc[0] / bare[0]:.3f}" if bare[0] else "-"
        cells = [f"{m:.2f} ({lo:.2f} to {hi:.2f})" for m, lo, hi in (calc, bare)]
        print(f"{label:12}{cells[0]:>28}{cells[1]:>28}{ratio:>8}{calc[0] - bare[0]:>12.2f}")


if __name__ == "__main__":
    main()
