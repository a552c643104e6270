#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quiz-check's benchmarks: builds build-bench/ (Release) and prints a Markdown table.
#   - The check of one question file of 1000 questions held in memory, every text measured for
#     its box in the trainer's font (a QGuiApplication, as quiz-check runs), against the
#     trainer's own load of the same bytes (Google Benchmark, quiz-bench-check, repetitions
#     interleaved). Target: well under a frame (16 ms).
#   - The same check without the measuring, the whole folder held in memory (its catalogue
#     naming that file), and the measuring of the file's texts by the layout alone against the
#     same with the bound that spares most layouts.
# The table also goes to build-bench/RESULTS-check.md. Knob: BENCH_REPETITIONS (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/context.sh

BUILD=$PWD/build-bench
REPETITIONS=${BENCH_REPETITIONS:-10}

bash scripts/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
  fonts-liberation libbenchmark-dev libx11-dev libxtst-dev libquazip1-qt6-dev
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_BUILD_BENCHMARKS=ON -DQUIZ_BUILD_TESTS=OFF
fi
cmake --build "$BUILD" -j2 --target quiz-bench-check

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== quiz-check's checks against the trainer's load, $REPETITIONS repetitions each, interleaved =="
run_interleaved "$out/context.txt" "$out/check.csv" "$REPETITIONS" "$BUILD/bench/quiz-bench-check"
machine=$(machine_line "$out/context.txt")

median_us() {
  local medians
  medians=$(median_us_in "$out/check.csv" "$1")
  [ -n "$medians" ] || { echo "no median for $1" >&2; return 1; }
  echo "$medians"
}
failed=$(failed_in "$out/check.csv")

read -r check_w check_c <<<"$(median_us BM_CheckFile/measured:1)"
read -r plain_w plain_c <<<"$(median_us BM_CheckFile/measured:0)"
read -r load_w load_c <<<"$(median_us BM_LoadFile)"
read -r folder_w folder_c <<<"$(median_us BM_CheckFolder)"
read -r layout_w layout_c <<<"$(median_us BM_FitTexts/bounded:0)"
read -r bound_w bound_c <<<"$(median_us BM_FitTexts/bounded:1)"

table=$(awk -v check_w="$check_w" -v check_c="$check_c" -v plain_w="$plain_w" -v plain_c="$plain_c" \
  -v load_w="$load_w" -v load_c="$load_c" -v folder_w="$folder_w" -v folder_c="$folder_c" \
  -v layout_w="$layout_w" -v layout_c="$layout_c" -v bound_w="$bound_w" -v bound_c="$bound_c" '
  function t(us) { return us >= 1000 ? sprintf("%.2f ms", us / 1000) : sprintf("%.0f µs", us) }
  function wc(w, c) { return t(w) " (CPU " t(c) ")" }
  function r(a, b) { return b > 0 ? sprintf("%.2f×", a / b) : "–" }
  BEGIN {
    print "| # | Measure | Median | Reference | Reference median | Ratio (wall; CPU) | Target | Verdict |"
    print "|---|---|---|---|---|---|---|---|"
    printf "| 7 | The check of one question file of 1000 questions held in memory, every text measured for its box | %s | the trainer'"'"'s load of the same bytes (TQuestionLoad) | %s | %s; %s | < 16 ms (a frame) | %s |\n",
      wc(check_w, check_c), wc(load_w, load_c), r(check_w, load_w), r(check_c, load_c), (check_w < 16000 ? "met" : "**missed**")
    printf "| 7b | The same check without the measuring | %s | the same load | %s | %s; %s | – | – |\n",
      wc(plain_w, plain_c), wc(load_w, load_c), r(plain_w, load_w), r(plain_c, load_c)
    printf "| 7c | The whole folder held in memory: its catalogue, that file, the loads of its test and of \"Vše\" | %s | the same load | %s | %s; %s | – | – |\n",
      wc(folder_w, folder_c), wc(load_w, load_c), r(folder_w, load_w), r(folder_c, load_c)
    printf "| 7d | Every text of the file'"'"'s questions measured with the bound that spares most layouts (TMemoFit) | %s | the same texts laid out (TextFitsMemo) | %s | %s; %s | – | – |\n",
      wc(bound_w, bound_c), wc(layout_w, layout_c), r(bound_w, layout_w), r(bound_c, layout_c)
  }')

{
  echo "quiz-check benchmarks of $(date -u '+%Y-%m-%d %H:%M UTC') on: $machine"
  echo "Load average (1, 5, 15 minutes) at the start: $load_start; at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "(median of $REPETITIONS repetitions, interleaved)"
  echo
  echo "$table"
  if [ -n "$failed" ]; then
    echo
    echo "Benchmarks that reported an error (their figures are not valid): $failed"
  fi
} > "$BUILD/RESULTS-check.md"
echo
cat "$BUILD/RESULTS-check.md"
[ -z "$failed" ]
