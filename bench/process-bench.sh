#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process measurements under one Xvfb server: start-up time (launch until the main window
# is mapped) of the trainer against a bare Qt window, RUNS times each in alternation, then the
# peak memory (VmHWM) of the bare window, of the trainer once shown, and of the trainer after
# Test › Vše has loaded 1000 questions (typed as Alt+T, Enter), MEMORY_RUNS times each.
#
# Usage: bench/process-bench.sh BUILD_DIR [RUNS] [MEMORY_RUNS]
# BUILD_DIR holds app/Test (with the sample catalogue beside it) and bench/ with the tools.
# Prints the probe's lines; "RESULT name value" lines carry the medians.
set -euo pipefail

BUILD=$(cd "${1:?usage: $0 BUILD_DIR [RUNS] [MEMORY_RUNS]}" && pwd)
RUNS=${2:-15}
MEMORY_RUNS=${3:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A program folder whose catalogue lists 30 question files with 1000 questions in all.
mkdir "$work/program"
cp "$BUILD/app/Test" "$work/program/Test"
"$BUILD/bench/quiz-bench-data" "$work/program"

cat > "$work/run.sh" <<INNER
set -euo pipefail
echo "== start-up: launch until the main window is mapped, $RUNS runs each =="
"$BUILD/bench/quiz-winprobe" startup "$RUNS" "$BUILD/app/Test" "$BUILD/bench/quiz-bare-window"
echo "== peak memory, $MEMORY_RUNS runs each =="
"$BUILD/bench/quiz-winprobe" memory "$MEMORY_RUNS" "$work/program/Test" "$BUILD/bench/quiz-bare-window"
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/run.sh"

# The first load of a process against a reload of the same file, in fresh processes.
echo "== first load of a process against a reload, $RUNS processes =="
for _ in $(seq "$RUNS"); do
  "$BUILD/bench/quiz-loadprobe" "$work/program"
done > "$work/loads.txt"
awk '{ print "load first " $1 " µs, reload " $2 " µs" }' "$work/loads.txt"
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "RESULT load_first_us $(cut -d' ' -f1 "$work/loads.txt" | median)"
echo "RESULT load_reload_us $(cut -d' ' -f2 "$work/loads.txt" | median)"
