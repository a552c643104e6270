#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Times whole processes against a reference process, interleaved: in each round every command
# runs once, the order turned by one from round to round (so each goes first as often), after
# one round that is not counted. Before each run the folder FRESH is removed (outside the
# time), so that every command writes into a new folder, as a user's conversion does.
#
# Wall time is the monotonic clock around start and exit; CPU time (user + system) is the
# kernel's account of the finished child (wait4). The first command is the reference: for each
# other one the ratio is taken round by round (both in the same few seconds of the machine) and
# its median printed, beside the ratio of the medians.
#
# Usage: process-pairs.py ROUNDS FRESH NAME 'COMMAND' NAME 'COMMAND' ...
# (each COMMAND one string, split as a shell splits words; its output is thrown away).
# Prints "RESULT NAME wall_ms cpu_ms min_wall_ms max_wall_ms" for each command (medians), and
# "RATIO NAME pairwise_wall pairwise_cpu" for each command after the first.

import os
import shlex
import shutil
import statistics
import sys
import time


def run_once(argv):
    devnull = os.open(os.devnull, os.O_RDWR)
    start = time.monotonic()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[
        (os.POSIX_SPAWN_DUP2, devnull, 0), (os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.monotonic() - start
    os.close(devnull)
    if os.waitstatus_to_exitcode(status) not in (0, 1):  # 1: the converter left questions out
        sys.exit(f"{argv[0]} failed with status {os.waitstatus_to_exitcode(status)}")
    return wall * 1000, (usage.ru_utime + usage.ru_stime) * 1000


def main():
    if len(sys.argv) < 5 or len(sys.argv) % 2 != 1:
        sys.exit("usage: process-pairs.py ROUNDS FRESH NAME 'COMMAND' NAME 'COMMAND' ...")
    rounds = int(sys.argv[1])
    fresh = sys.argv[2]
    names = sys.argv[3::2]
    commands = [shlex.split(c) for c in sys.argv[4::2]]
    times = {name: [] for name in names}
    for r in range(rounds + 1):
        order = list(range(len(names)))
        order = order[r % len(order):] + order[:r % len(order)]
        for i in order:
            shutil.rmtree(fresh, ignore_errors=True)
            measured = run_once(commands[i])
            if r > 0:
                times[names[i]].append(measured)
    shutil.rmtree(fresh, ignore_errors=True)
    for name in names:
        walls = [w for w, _ in times[name]]
        cpus = [c for _, c in times[name]]
        print(f"RESULT {name} {statistics.median(walls):.3f} {statistics.median(cpus):.3f} "
              f"{min(walls):.3f} {max(walls):.3f}")
    reference = times[names[0]]
    for name in names[1:]:
        wall = statistics.median(s[0] / f[0] for s, f in zip(times[name], reference))
        cpu = statistics.median(s[1] / f[1] for s, f in zip(times[name], reference) if f[1] > 0)
        print(f"RATIO {name} {wall:.3f} {cpu:.3f}")


if __name__ == "__main__":
    main()
