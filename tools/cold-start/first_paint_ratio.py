#!/usr/bin/env python3
"""The cold start of the application against a bare window, as a person meets it.

Starts the bare window N times, then the application N times, each up to its "first-paint" line, every
launch offscreen in a home and runtime folder of its own (so each application start makes its database
afresh), and prints the medians and their ratio. With --load, that many busy processes run beside the
launches, as on a machine that is doing other work. With --keep-home, the application's launches share
one home made before them (the start of a person who has run the app before).

    tools/cold-start/first_paint_ratio.py --build build/bench --load 8
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def mock_home(root, prefs):
    """A home in the mock environment, signed in, with a runtime folder of its own."""
    env = dict(os.environ)
    env.update(
        HOME=root,
        XDG_CONFIG_HOME=os.path.join(root, "config"),
        XDG_DATA_HOME=os.path.join(root, "data"),
        XDG_RUNTIME_DIR=os.path.join(root, "runtime"),
        QT_QPA_PLATFORM="offscreen",
        QUILLBAY_REPORT_FIRST_PAINT="1",
    )
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    for key, value in (("app.environment", "mock"), ("mock.session", "true")):
        subprocess.run([prefs, "set", key, value], env=env, check=True, stdout=subprocess.DEVNULL)
    return env


def first_paint_ms(program, env):
    """Milliseconds from the launch to the program's "first-paint" line."""
    began = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        for line in process.stdout:
            if line.strip() == b"first-paint":
                return (time.monotonic() - began) * 1000
        raise RuntimeError(program + " ended without a first paint")
    finally:
        process.kill()
        process.wait()


def launches(program, prefs, runs, keep_home):
    with tempfile.TemporaryDirectory() as kept:
        kept_env = mock_home(kept, prefs) if keep_home else None
        if kept_env:
            first_paint_ms(program, kept_env)  # makes the database the measured starts find
        times = []
        for _ in range(runs):
            if kept_env:
                times.append(first_paint_ms(program, kept_env))
                continue
            with tempfile.TemporaryDirectory() as home:
                times.append(first_paint_ms(program, mock_home(home, prefs)))
        return times


def busy(count):
    """Processes that keep `count` cores busy until they are ended."""
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(count)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/bench", help="the Release build folder")
    parser.add_argument("--app", help="the application to start (default: the build's quillbay)")
    parser.add_argument("--runs", type=int, default=13)
    parser.add_argument("--load", type=int, default=0, help="busy processes beside the launches")
    parser.add_argument("--keep-home", action="store_true", help="the app's starts share one home")
    args = parser.parse_args()

    bare = os.path.join(args.build, "bench/main/bare_window/bench_bare_window")
    app = args.app or os.path.join(args.build, "src/main/quillbay")
    prefs = os.path.join(args.build, "tools/qb-prefs/qb-prefs")
    load = busy(args.load)
    try:
        bare_ms = launches(bare, prefs, args.runs, False)
        app_ms = launches(app, prefs, args.runs, args.keep_home)
    finally:
        for process in load:
            process.kill()
            process.wait()
    bare_median = statistics.median(bare_ms)
    app_median = statistics.median(app_ms)
    print("bare_ms median %.1f (min %.1f, max %.1f)" % (bare_median, min(bare_ms), max(bare_ms)))
    print("app_ms  median %.1f (min %.1f, max %.1f)" % (app_median, min(app_ms), max(app_ms)))
    print("ratio %.2f" % (app_median / bare_median))


if __name__ == "__main__":
    main()
