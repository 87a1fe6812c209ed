#!/usr/bin/env python3
"""Time from process start to the first menu frame of haulway on screen.

The menu's first frame starts with MenuNavigation.Start, which logs "host: start" to stderr; with
--log-frames (which this script adds) the windowed game prints "frame N on screen" after each
buffer swap. This script starts the game, notes the moment the first such line after "host: start"
arrives (the menu's first swap; headless, where nothing is swapped, the "host: start" line itself),
ends the game and repeats.

  start_to_menu.py [--runs N] -- path/to/haulway [game options...]

Windowed, run it under one X server for all runs:  xvfb-run -a start_to_menu.py -- haulway
Prints each run's seconds, then the median and the fastest.
"""
import argparse
import statistics
import subprocess
import sys
import time

MARK = "host: start"
SWAP = " on screen"


def one_run(command):
    headless = "--headless" in command
    started = time.monotonic()
    game = subprocess.Popen(command + ["--log-frames"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        menu = False
        for line in game.stderr:
            if MARK in line:
                if headless:
                    return time.monotonic() - started
                menu = True
            elif menu and line.startswith("frame ") and SWAP in line:
                return time.monotonic() - started
        raise RuntimeError("the game ended before the menu was on screen: exit code %s" % game.wait())
    finally:
        game.kill()
        game.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("give the game's command after --")
    times = []
    for _ in range(args.runs):
        times.append(one_run(command))
        print("%.3f s" % times[-1], flush=True)
    print("start to first menu frame on screen: median %.3f s, fastest %.3f s over %d runs"
          % (statistics.median(times), min(times), len(times)))


if __name__ == "__main__":
    sys.exit(main())
