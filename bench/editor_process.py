#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Whole-process measurements of the authors' editor under an X server (run it under xvfb-run),
each against a reference measured in the same run, the runs of subject and reference in turns:

  - opening a folder of 30 tests of 1000 questions to a usable window: from the launch of
    `quiz-editor FOLDER` until it says "opened" (the window shown, the folder read into its
    tables); against a bare window of the editor's size until it says "shown" (the same moment
    of its event loop), plus the file library's own load of the same files in a fresh process
    (quiz-editor-load);
  - its peak memory (VmHWM) once the whole folder's check has ended, against the editor with an
    empty folder at the same moment: what the folder adds, against the bytes of its text.

Usage: editor_process.py BENCH_BIN_DIR EDITOR FOLDER EMPTY_FOLDER RUNS
Prints one line per run, then "RESULT name value" lines with the medians."""

import os
import statistics
import subprocess
import sys
import time


def vm_hwm_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def run_until(argv, marker, then=None, timeout=60):
    """Starts argv and reads its standard error until a line holds marker: the milliseconds
    from the launch, and, with then, what then(pid) gives once a later line holds "findings"."""
    env = dict(os.environ, QUIZ_TRACE="1")
    started = time.monotonic()
    process = subprocess.Popen(argv, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env, text=True)
    try:
        elapsed = None
        measured = None
        deadline = started + timeout
        for line in process.stderr:
            if elapsed is None and marker in line:
                elapsed = (time.monotonic() - started) * 1000
                if then is None:
                    break
            elif elapsed is not None and "quiz-editor-trace: findings" in line:
                measured = then(process.pid)
                break
            if time.monotonic() > deadline:
                break
        if elapsed is None:
            raise SystemExit("%s never said %r" % (argv[0], marker))
        return elapsed, measured
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    bench, editor, folder, empty, runs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
    opened, bare, load = [], [], []
    for n in range(runs):
        o, _ = run_until([editor, folder], "quiz-editor-trace: opened")
        b, _ = run_until([os.path.join(bench, "quiz-editor-bare")], "shown")
        out = subprocess.run([os.path.join(bench, "quiz-editor-load"), folder], capture_output=True, text=True,
                             check=True).stdout.split()
        opened.append(o)
        bare.append(b)
        load.append(int(out[0]) / 1000)
        print("run %d: editor opened %.1f ms, bare window shown %.1f ms, library load %.2f ms (%s questions)"
              % (n + 1, o, b, load[-1], out[1]))
    full, nothing = [], []
    for n in range(max(3, runs // 3)):
        _, f = run_until([editor, folder], "quiz-editor-trace: opened", vm_hwm_kb)
        _, e = run_until([editor, empty], "quiz-editor-trace: opened", vm_hwm_kb)
        full.append(f)
        nothing.append(e)
        print("memory run %d: VmHWM %d kB with the folder, %d kB with an empty one" % (n + 1, f, e))
    text = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder) if name.endswith(".txt"))
    print("RESULT open_editor_ms %.2f" % statistics.median(opened))
    print("RESULT open_bare_ms %.2f" % statistics.median(bare))
    print("RESULT open_load_ms %.3f" % statistics.median(load))
    print("RESULT hwm_folder_kb %d" % statistics.median(full))
    print("RESULT hwm_empty_kb %d" % statistics.median(nothing))
    print("RESULT text_kb %d" % (text // 1024))


if __name__ == "__main__":
    main()
