#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quiz-convert's benchmarks: builds build-bench/ (Release) and prints a Markdown table.
#   - Speed (Google Benchmark, quiz-bench-convert, repetitions interleaved): a bank of 10,000
#     questions in each format read and converted into question lines, and the whole run into a
#     fresh program folder (files written), against the same file read line by line with
#     std::getline (Moodle XML: a bare QXmlStreamReader pass); the same at 20,000 questions,
#     whose time per question shows how the time grows.
#   - Peak memory of the whole process (GNU time's maximum resident set size) converting each
#     bank of 10,000 and of 20,000 questions, against the program's base: the same command on a
#     bank of one question.
# The table also goes to build-bench/RESULTS-convert.md. Knobs: BENCH_REPETITIONS (default 10),
# BENCH_MEMORY_RUNS (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=$PWD/build-bench
REPETITIONS=${BENCH_REPETITIONS:-10}
MEMORY_RUNS=${BENCH_MEMORY_RUNS:-5}

bash scripts/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
  libbenchmark-dev libx11-dev libxtst-dev time
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_BUILD_BENCHMARKS=ON -DQUIZ_BUILD_TESTS=OFF
fi
cmake --build "$BUILD" -j2 --target quiz-convert quiz-bench-convert

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "== quiz-convert against a plain read, $REPETITIONS repetitions each, interleaved =="
"$BUILD/bench/quiz-bench-convert" --benchmark_repetitions="$REPETITIONS" --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true --benchmark_out="$out/convert.csv" --benchmark_out_format=csv

echo "== peak memory of the whole process, $MEMORY_RUNS runs each =="
banks="$out/banks"
mkdir "$banks"
for n in 1 10000 20000; do "$BUILD/bench/quiz-bench-convert" --write-banks "$banks" "$n"; done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# peak_kb FILE: the median of the runs' maximum resident set size, in KiB.
peak_kb() {
  for _ in $(seq "$MEMORY_RUNS"); do
    folder=$(mktemp -d -p "$out")
    /usr/bin/time -f %M -o "$out/rss" "$BUILD/quiz-convert" -o "$folder" "$1" > /dev/null
    cat "$out/rss"
    rm -rf "$folder"
  done | median
}
declare -A hwm size
formats=(gift xml aiken csv)
extensions=(gift xml txt csv)
for i in 0 1 2 3; do
  f=${formats[$i]}
  for n in 1 10000 20000; do
    file="$banks/bank-$f-$n.${extensions[$i]}"
    hwm[$f-$n]=$(peak_kb "$file")
    size[$f-$n]=$(($(stat -c %s "$file") / 1024))
    echo "$f, $n questions ($((size[$f-$n])) KiB): peak ${hwm[$f-$n]} KiB"
  done
done

# convert.csv: name,iterations,real_time,cpu_time,time_unit,...; medians in milliseconds.
median_ms() {
  awk -F, -v want="\"$1_median\"" '$1 == want {
      f = 1; if ($5 == "ns") f = 1e-6; else if ($5 == "us") f = 0.001; else if ($5 == "s") f = 1000
      printf "%.3f\n", $3 * f }' "$out/convert.csv"
}
failed=$(awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "error_occurred") c = i; next }
                  c && $c == "true" { print $1 }' "$out/convert.csv")

{
  echo "quiz-convert benchmarks of $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "(speed: median of $REPETITIONS repetitions, interleaved; memory: median of $MEMORY_RUNS runs)"
  echo
  echo "| Format | Read and convert 10,000 questions (BM_Read) | Plain read of the file | Ratio | Target (≤ 3×) | Whole run into a folder, files written (BM_Convert) | Ratio | Time per question, 20,000 against 10,000 | Peak memory, 10,000 (base; file) | Above base | Target (≤ 3× the file) | Peak memory, 20,000: above base |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
  for i in 0 1 2 3; do
    f=${formats[$i]}
    r10=$(median_ms "BM_Read/format:$i/questions:10000")
    r20=$(median_ms "BM_Read/format:$i/questions:20000")
    c10=$(median_ms "BM_Convert/format:$i/questions:10000")
    if [ "$f" = xml ]; then
      p10=$(median_ms "BM_PlainXml/format:1/questions:10000"); reference="QXmlStreamReader pass"
    else
      p10=$(median_ms "BM_PlainLines/format:$i/questions:10000"); reference="getline"
    fi
    awk -v f="$f" -v r10="$r10" -v r20="$r20" -v c10="$c10" -v p10="$p10" -v ref="$reference" \
        -v h="${hwm[$f-10000]}" -v h20="${hwm[$f-20000]}" -v base="${hwm[$f-1]}" -v s="${size[$f-10000]}" 'BEGIN {
      above = h - base; above20 = h20 - base
      printf "| %s | %.2f ms | %s: %.2f ms | %.2f× | %s | %.2f ms | %.2f× | %.2f× | %.1f MB (%.1f MB; %.1f MB) | +%.1f MB (%.2f× the file) | %s | +%.1f MB |\n",
        f, r10, ref, p10, r10 / p10, (r10 <= 3 * p10 ? "met" : "**missed**"), c10, c10 / p10, (r20 / 2) / r10,
        h / 1024, base / 1024, s / 1024, above / 1024, above / s, (above <= 3 * s ? "met" : "**missed**"), above20 / 1024 }'
  done
  if [ -n "$failed" ]; then
    echo
    echo "Benchmarks that reported an error (their figures are not valid): $failed"
  fi
} > "$BUILD/RESULTS-convert.md"
echo
cat "$BUILD/RESULTS-convert.md"
[ -z "$failed" ]
