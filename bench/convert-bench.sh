#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quiz-convert's benchmarks: builds build-bench/ (Release) and prints a Markdown table.
#   - The whole conversion as a user runs it (the figure with a target): quiz-convert converting
#     a bank into a new program folder on the disk, as a process, against its floor
#     (bench/convert_floor.cpp: the same bank read, and the files quiz-convert wrote for it,
#     taken from a run beforehand, written the way its writer writes them). Banks of 10,000
#     and 100,000 questions in each format, as quiz-bench-convert shapes them, their texts
#     generated from Czech words and, a second set, the Czech questions of examples/ in turn.
#     The commands take turns (bench/process-pairs.py); the ratio is the median of the rounds'
#     ratios. Target: at most 3 times the floor.
#   - The reading alone in the process (quiz-bench-convert, Google Benchmark, repetitions
#     interleaved) against a plain read of the file, at both sizes: how the reading grows with
#     the bank. No target for the text formats; for the formats in a ZIP archive (QTI, .xlsx,
#     .ods) the reference is a bare QXmlStreamReader pass over the archive's XML members,
#     uncompressed in memory beforehand, and the target at most 3 times it.
#   - Peak memory of the whole process (GNU time's maximum resident set size) converting each
#     bank, against the program's base: the same command on a bank of one question; for an
#     archive, against its XML text uncompressed.
# The table also goes to build-bench/RESULTS-convert.md.
#
# Knobs: BENCH_PROCESS_ROUNDS (rounds of the whole conversions, default 9), BENCH_REPETITIONS
# (in-process repetitions, default 10), BENCH_MEMORY_RUNS (default 5), and CONVERT_COMPARE: the
# path of another build's quiz-convert, timed in the same rounds (its files must be the same
# bytes), to compare two versions of the code.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/context.sh

BUILD=$PWD/build-bench
ROUNDS=${BENCH_PROCESS_ROUNDS:-9}
REPETITIONS=${BENCH_REPETITIONS:-10}
MEMORY_RUNS=${BENCH_MEMORY_RUNS:-5}
COMPARE=${CONVERT_COMPARE:-}

bash scripts/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
  libbenchmark-dev libx11-dev libxtst-dev time python3 libquazip1-qt6-dev
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_BUILD_BENCHMARKS=ON -DQUIZ_BUILD_TESTS=OFF
fi
cmake --build "$BUILD" -j2 --target quiz-convert quiz-bench-convert quiz-convert-floor

# On the disk, where a user's program folder is.
out=$BUILD/convert-work
rm -rf "$out"
mkdir -p "$out"
trap 'rm -rf "$out"' EXIT

formats=(gift xml aiken csv qti xlsx ods)
extensions=(gift xml txt csv zip xlsx ods)
names=("GIFT" "Moodle XML" "Aiken" "CSV" "QTI 2.1 package" "XLSX" "ODS")
text_formats=(0 1 2 3)
all_formats=(0 1 2 3 4 5 6)
sizes=(10000 100000)
sets=(generated czech)
for set in "${sets[@]}"; do
  mkdir -p "$out/banks/$set"
  samples=()
  [ "$set" = czech ] && samples=(examples/*.txt)
  for n in 1 "${sizes[@]}"; do
    "$BUILD/bench/quiz-bench-convert" --write-banks "$out/banks/$set" "$n" "${samples[@]}"
  done
done
bank() { echo "$out/banks/$1/bank-${formats[$2]}-$3.${extensions[$2]}"; }

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== the whole conversion against its floor, $ROUNDS rounds each, interleaved =="
fresh=$out/fresh
for set in "${sets[@]}"; do
  for i in "${text_formats[@]}"; do
    for n in "${sizes[@]}"; do
      file=$(bank "$set" "$i" "$n")
      expected=$out/expected-$set-$i-$n
      "$BUILD/quiz-convert" -o "$expected" "$file" >/dev/null
      commands=(floor "$(printf '%q ' "$BUILD/bench/quiz-convert-floor" "$file" "$expected" "$fresh")"
        convert "$(printf '%q ' "$BUILD/quiz-convert" -o "$fresh" "$file")")
      if [ -n "$COMPARE" ]; then
        "$COMPARE" -o "$out/compared" "$file" >/dev/null
        diff -r "$expected" "$out/compared" >/dev/null || {
          echo "$COMPARE wrote other files than $BUILD/quiz-convert for $file" >&2
          exit 1
        }
        rm -rf "$out/compared"
        commands+=(compare "$(printf '%q ' "$COMPARE" -o "$fresh" "$file")")
      fi
      python3 bench/process-pairs.py "$ROUNDS" "$fresh" "${commands[@]}" | sed "s/^/$set $i $n /" | tee -a "$out/process.txt"
      rm -rf "$expected"
    done
  done
done

echo "== the reading in the process against a plain read, $REPETITIONS repetitions each, interleaved =="
run_keeping_context "$out/context.txt" "$BUILD/bench/quiz-bench-convert" --benchmark_repetitions="$REPETITIONS" \
  --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
  --benchmark_out="$out/read.csv" --benchmark_out_format=csv
machine=$(machine_line "$out/context.txt")

echo "== peak memory of the whole process, $MEMORY_RUNS runs each =="
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# peak_kb FILE: the median of the runs' maximum resident set size, in KiB.
peak_kb() {
  for _ in $(seq "$MEMORY_RUNS"); do
    rm -rf "$fresh"
    /usr/bin/time -f %M -o "$out/rss" "$BUILD/quiz-convert" -o "$fresh" "$1" >/dev/null
    cat "$out/rss"
  done | median
}
# text_kb FILE: the bank's text in KiB: the file, or an archive's XML members uncompressed.
text_kb() {
  python3 -c 'import sys, zipfile, os
p = sys.argv[1]
if zipfile.is_zipfile(p):
    print(sum(i.file_size for i in zipfile.ZipFile(p).infolist() if i.filename.endswith(".xml")) // 1024)
else:
    print(os.path.getsize(p) // 1024)' "$1"
}
declare -A hwm size
for i in "${all_formats[@]}"; do
  for n in 1 "${sizes[@]}"; do
    file=$(bank generated "$i" "$n")
    hwm[$i-$n]=$(peak_kb "$file")
    size[$i-$n]=$(text_kb "$file")
    echo "${formats[$i]}, $n questions ($((size[$i-$n])) KiB): peak ${hwm[$i-$n]} KiB"
  done
done

# read.csv: name,iterations,real_time,...,error_occurred,...,ms,plain_ms,ratio,...
# counter BENCHMARK NAME: the counter's value in the benchmark's median row.
counter() {
  awk -F, -v want="\"$1/manual_time_median\"" -v name="$2" '
    $1 == "name" { for (i = 1; i <= NF; ++i) if ($i == name || $i == "\"" name "\"") c = i; next }
    $1 == want && c { print $c; found = 1 }
    END { if (!found) { print "no " name " for " want > "/dev/stderr"; exit 1 } }' "$out/read.csv"
}
failed=$(awk -F, '$1 == "name" { for (i = 1; i <= NF; ++i) if ($i == "error_occurred") c = i; next }
                  c && $c == "true" { print $1 }' "$out/read.csv")
# process SET FORMAT N KIND NAME FIELD: a figure of bench/process-pairs.py's output.
process() { awk -v k="$1 $2 $3 $4 $5" -v f="$6" '$1 " " $2 " " $3 " " $4 " " $5 == k { print $(5 + f) }' "$out/process.txt"; }

{
  echo "quiz-convert benchmarks of $(date -u '+%Y-%m-%d %H:%M UTC') on: $machine"
  echo "Load average (1, 5, 15 minutes) at the start: $load_start; at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "(whole conversions: medians of $ROUNDS rounds, interleaved, the ratio the median of the rounds' ratios;" \
    "in-process: median of $REPETITIONS repetitions, each the median of its pairs; memory: median of $MEMORY_RUNS runs)"
  echo
  header="| Bank | Format | Questions | Floor: the bank read, the same files written | quiz-convert into a new folder | Ratio (wall; CPU) | Target (≤ 3×) |"
  rule="|---|---|---|---|---|---|---|"
  if [ -n "$COMPARE" ]; then
    header+=" Compared build | Its ratio (wall; CPU) |"
    rule+="---|---|"
  fi
  echo "$header"
  echo "$rule"
  for set in "${sets[@]}"; do
    for i in "${text_formats[@]}"; do
      for n in "${sizes[@]}"; do
        row=$(awk -v set="$set" -v f="${names[$i]}" -v n="$n" \
          -v fw="$(process "$set" "$i" "$n" RESULT floor 1)" -v fc="$(process "$set" "$i" "$n" RESULT floor 2)" \
          -v cw="$(process "$set" "$i" "$n" RESULT convert 1)" -v cc="$(process "$set" "$i" "$n" RESULT convert 2)" \
          -v rw="$(process "$set" "$i" "$n" RATIO convert 1)" -v rc="$(process "$set" "$i" "$n" RATIO convert 2)" 'BEGIN {
          printf "| %s | %s | %d | %.1f ms (CPU %.1f ms) | %.1f ms (CPU %.1f ms) | %.2f×; %.2f× | %s |",
            set, f, n, fw, fc, cw, cc, rw, rc, (rw <= 3 ? "met" : "**missed**") }')
        if [ -n "$COMPARE" ]; then
          row+=$(awk -v w="$(process "$set" "$i" "$n" RESULT compare 1)" -v c="$(process "$set" "$i" "$n" RESULT compare 2)" \
            -v rw="$(process "$set" "$i" "$n" RATIO compare 1)" -v rc="$(process "$set" "$i" "$n" RATIO compare 2)" \
            'BEGIN { printf " %.1f ms (CPU %.1f ms) | %.2f×; %.2f× |", w, c, rw, rc }')
        fi
        echo "$row"
      done
    done
  done
  echo
  echo "| Format | Reading 10,000 questions in the process | Plain read of the file | Ratio | Target | Reading 100,000 | Ratio | Time per question, 100,000 against 10,000 | Peak memory, 10,000 (base; text) | Above base | Target (≤ 3× the text) | 100,000: above base (text) |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
  for i in "${all_formats[@]}"; do
    target="none"
    if [ "$i" = 1 ]; then reference="QXmlStreamReader pass"; else reference="getline"; fi
    if [ "$i" -ge 4 ]; then reference="QXmlStreamReader pass over the XML uncompressed"; target="≤ 3×"; fi
    awk -v f="${names[$i]}" -v ref="$reference" -v target="$target" \
      -v r10="$(counter "BM_Read/format:$i/questions:10000" ms)" -v p10="$(counter "BM_Read/format:$i/questions:10000" plain_ms)" \
      -v q10="$(counter "BM_Read/format:$i/questions:10000" ratio)" \
      -v r100="$(counter "BM_Read/format:$i/questions:100000" ms)" -v q100="$(counter "BM_Read/format:$i/questions:100000" ratio)" \
      -v h="${hwm[$i-10000]}" -v h100="${hwm[$i-100000]}" -v base="${hwm[$i-1]}" -v s="${size[$i-10000]}" \
      -v s100="${size[$i-100000]}" 'BEGIN {
      above = h - base; above100 = h100 - base
      met = target == "none" ? "" : (q10 <= 3 && q100 <= 3 ? ": met" : ": **missed**")
      printf "| %s | %.2f ms | %s: %.2f ms | %.2f× | %s%s | %.1f ms | %.2f× | %.2f× | %.1f MB (%.1f MB; %.1f MB) | +%.1f MB (%.2f× the text) | %s | +%.1f MB (%.1f MB) |\n",
        f, r10, ref, p10, q10, target, met, r100, q100, (r100 / 10) / r10, h / 1024, base / 1024, s / 1024, above / 1024,
        above / s, (above <= 3 * s ? "met" : "**missed**"), above100 / 1024, s100 / 1024 }'
  done
  if [ -n "$failed" ]; then
    echo
    echo "Benchmarks that reported an error (their figures are not valid): $failed"
  fi
} >"$BUILD/RESULTS-convert.md"
echo
cat "$BUILD/RESULTS-convert.md"
[ -z "$failed" ]
