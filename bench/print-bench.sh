#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quiz-print's benchmarks: builds build-bench/ (Release) and prints a Markdown table.
#   - A sheet of 1000 questions (one variant and its key) laid out and written to PDF in memory,
#     against Qt's own writing of the same text as one plain QTextDocument to PDF (Google
#     Benchmark, quiz-bench-print, repetitions interleaved). Target: at most 2 times Qt's. The
#     same at 250, 500 and 2000 questions shows how both grow (linearly: the time per question
#     stays the same), and the ODT of the 1000 questions is timed alone.
#   - Peak memory of the whole process (GNU time's maximum resident set size) printing the
#     benchmark folder (30 tests, 1000 questions) and a folder of 30 tests of 1000 questions
#     each (30,000 questions), against the same command on a folder of one question: what the
#     text adds, as a multiple of the question files' bytes.
# The table also goes to build-bench/RESULTS-print.md. Knobs: BENCH_REPETITIONS (default 10),
# BENCH_MEMORY_RUNS (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/context.sh

BUILD=$PWD/build-bench
REPETITIONS=${BENCH_REPETITIONS:-10}
MEMORY_RUNS=${BENCH_MEMORY_RUNS:-5}

bash scripts/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
  fonts-liberation libbenchmark-dev libx11-dev libxtst-dev libquazip1-qt6-dev time
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_BUILD_BENCHMARKS=ON -DQUIZ_BUILD_TESTS=OFF
fi
cmake --build "$BUILD" -j2 --target quiz-bench-print quiz-print quiz-bench-data

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== quiz-print's PDF against Qt's plain PDF of the same text, $REPETITIONS repetitions each, interleaved =="
run_interleaved "$out/context.txt" "$out/print.csv" "$REPETITIONS" "$BUILD/bench/quiz-bench-print"
machine=$(machine_line "$out/context.txt")
failed=$(failed_in "$out/print.csv")
median_us() {
  local medians
  medians=$(median_us_in "$out/print.csv" "$1")
  [ -n "$medians" ] || { echo "no median for $1" >&2; return 1; }
  echo "$medians"
}
declare -A ours theirs
for n in 250 500 1000 2000; do
  read -r ours[$n] _ <<<"$(median_us "BM_PrintPdf/$n")"
  read -r theirs[$n] _ <<<"$(median_us "BM_QtPlainPdf/$n")"
done
read -r odt _ <<<"$(median_us "BM_PrintOdt/1000")"

# ---- Peak memory of whole processes ----
echo "== peak memory of quiz-print, $MEMORY_RUNS runs each =="
mkdir "$out/bench" "$out/one" "$out/large"
"$BUILD/bench/quiz-bench-data" "$out/bench"
printf '[Tests]\r\nCount=1\r\n[Test1]\r\nTitle=Jedna\r\nFile=q.txt\r\n' > "$out/one/Test.ini"
printf 'Kde leží Praha?;v Čechách;na Moravě\r\n' > "$out/one/q.txt"
cp "$out/bench/vse.txt" "$out/large/vse.txt"
{
  printf '[Tests]\r\nCount=30\r\n'
  for t in $(seq 1 30); do printf '[Test%d]\r\nTitle=Test %d\r\nFile=vse.txt\r\n' "$t" "$t"; done
} > "$out/large/Test.ini"
text_bytes() { # the bytes of the question files a folder's tests name, each time it is named
  local folder=$1 sum=0 file
  for file in $(sed -n 's/^File=\(.*\)\r$/\1/p' "$folder/Test.ini"); do
    sum=$((sum + $(stat -c %s "$folder/$file")))
  done
  echo "$sum"
}
peak_kb() { # the median over MEMORY_RUNS of the maximum resident set size, in KiB
  local folder=$1 i
  for i in $(seq 1 "$MEMORY_RUNS"); do
    /usr/bin/time -f '%M' -o "$out/time.txt" "$BUILD/quiz-print" -o "$out/out.pdf" --seed 1 "$folder" > /dev/null
    cat "$out/time.txt"
  done | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}
base_kb=$(peak_kb "$out/one")
bench_kb=$(peak_kb "$out/bench")
large_kb=$(peak_kb "$out/large")
bench_text=$(text_bytes "$out/bench")
large_text=$(text_bytes "$out/large")

table=$(awk -v o250="${ours[250]}" -v o500="${ours[500]}" -v o1000="${ours[1000]}" -v o2000="${ours[2000]}" \
  -v t250="${theirs[250]}" -v t500="${theirs[500]}" -v t1000="${theirs[1000]}" -v t2000="${theirs[2000]}" \
  -v odt="$odt" -v base="$base_kb" -v bench="$bench_kb" -v large="$large_kb" \
  -v btext="$bench_text" -v ltext="$large_text" '
  function t(us) { return us >= 1000 ? sprintf("%.1f ms", us / 1000) : sprintf("%.0f µs", us) }
  function r(a, b) { return b > 0 ? sprintf("%.2f×", a / b) : "–" }
  function mb(kb) { return sprintf("%.1f MB", kb * 1024 / 1e6) }
  BEGIN {
    print "| # | Measure | Median | Reference | Reference median | Ratio | Target | Verdict |"
    print "|---|---|---|---|---|---|---|---|"
    printf "| 8 | quiz-print: a sheet of 1000 questions and its key laid out and written to PDF (in memory) | %s | Qt'"'"'s own PDF of the same text as one plain QTextDocument | %s | %s | ≤ 2× | %s |\n",
      t(o1000), t(t1000), r(o1000, t1000), (o1000 <= 2 * t1000 ? "met" : "**missed**")
    printf "| 8b | The same at 250 / 500 / 2000 questions | %s / %s / %s | the same reference | %s / %s / %s | %s / %s / %s | – | – |\n",
      t(o250), t(o500), t(o2000), t(t250), t(t500), t(t2000), r(o250, t250), r(o500, t500), r(o2000, t2000)
    printf "| 8c | Time per question at 250 / 500 / 1000 / 2000 questions (linear growth: the same) | %.0f / %.0f / %.0f / %.0f µs | – | – | 2000 against 1000: %s | linear | %s |\n",
      o250 / 250, o500 / 500, o1000 / 1000, o2000 / 2000, r(o2000, 2 * o1000), (o2000 <= 2.3 * o1000 ? "met" : "**missed**")
    printf "| 8d | The ODT of the same 1000 questions (in memory) | %s | – | – | – | – | – |\n", t(odt)
    printf "| 8e | Peak memory printing 30 tests, 1000 questions (%.0f kB of question files) / 30 tests of 1000 questions (%.1f MB) | %s / %s | the same on one question | %s | +%s = %.1f× / +%s = %.1f× the text | small multiple of the text | %s |\n",
      btext / 1000, ltext / 1e6, mb(bench), mb(large), mb(base), mb(bench - base), (bench - base) * 1024 / btext, mb(large - base), (large - base) * 1024 / ltext,
      ((large - base) * 1024 <= 10 * ltext ? "met" : "**missed**")
  }')

{
  echo "quiz-print benchmarks of $(date -u '+%Y-%m-%d %H:%M UTC') on: $machine"
  echo "Load average (1, 5, 15 minutes) at the start: $load_start; at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "(median of $REPETITIONS repetitions, interleaved; memory the median of $MEMORY_RUNS runs)"
  echo
  echo "$table"
  if [ -n "$failed" ]; then
    echo
    echo "Benchmarks that reported an error (their figures are not valid): $failed"
  fi
} > "$BUILD/RESULTS-print.md"
echo
cat "$BUILD/RESULTS-print.md"
[ -z "$failed" ]
