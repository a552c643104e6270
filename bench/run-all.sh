#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks (Release, in build-bench/) and runs them all, then prints one Markdown
# table of medians and ratios. Each figure stands beside a reference measured in the same run:
#   1. loading all tests (LoadTest(0), 30 files, 1000 questions) against a plain read of the
#      files; one file of the same 1000 questions, reloaded and into an empty store, against a
#      plain read of it and against the floor of any load into the store (that read plus one
#      copy of each field); the first load of a process against its second
#   2. ShowQuestion and a right-answer click in learning, on the real window (absolute times),
#      and a question with five 300-byte and five 2000-byte answers, shown and painted
#   3. SaveFixes of 1000 failed questions against one plain write of the same bytes with the
#      same safe replacement (wall time with the fsync's wait, and CPU time without it), and the
#      end of a learning run over them (the list and the file, where fsync is free)
#   4. start-up until the main window is mapped, against a bare Qt window with a menu bar
#   5. peak memory (VmHWM) with 1000 questions loaded, against the bare window
#   6. quiz-convert: whole conversions of banks of 10,000 and 100,000 questions into a new
#      folder against their floor, the reading alone against a plain read, and peak memory
#      (bench/convert-bench.sh, which prints a table of its own)
#   7. quiz-check: the check of one question file of 1000 questions held in memory, with the
#      fit of its texts measured, against the trainer's load of the same bytes
#      (bench/check-bench.sh, which prints a table of its own)
#   8. quiz-print: a sheet of 1000 questions and its key to PDF against Qt's own PDF of the same
#      text as one plain document, at 250 to 2000 questions, and the peak memory of whole
#      processes against the text they print (bench/print-bench.sh, a table of its own)
#   9. quiz-editor: opening a folder of 30 tests × 1000 questions, an edit with its findings and
#      preview, a save, scrolling and memory, each against its reference
#      (bench/editor-bench.sh, which prints a table of its own)
# The tables also go to build-bench/RESULTS.md, build-bench/RESULTS-convert.md,
# build-bench/RESULTS-check.md, build-bench/RESULTS-print.md and build-bench/RESULTS-editor.md,
# each headed by the machine it ran on as the benchmark read it at run time (its context entry
# "machine") and the load average at the start and the end.
#
# Knobs: BENCH_REPETITIONS (in-process repetitions, default 10), BENCH_RUNS (start-up launches
# of each program, default 15), BENCH_MEMORY_RUNS (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/context.sh

BUILD=$PWD/build-bench
REPETITIONS=${BENCH_REPETITIONS:-10}
RUNS=${BENCH_RUNS:-15}
MEMORY_RUNS=${BENCH_MEMORY_RUNS:-5}

bash scripts/ensure-packages.sh cmake ninja-build g++ qt6-base-dev libquazip1-qt6-dev qt6-tools-dev \
  qt6-tools-dev-tools qt6-l10n-tools fonts-liberation \
  fonts-dejavu-core libbenchmark-dev libx11-dev libxtst-dev xvfb xauth

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_BUILD_BENCHMARKS=ON -DQUIZ_BUILD_TESTS=OFF
cmake --build "$BUILD" -j2 --target Test quiz-bench quiz-bench-data quiz-bare-window quiz-winprobe quiz-loadprobe

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== in-process benchmarks, $REPETITIONS repetitions each, interleaved =="
run_interleaved "$out/context.txt" "$out/inprocess.csv" "$REPETITIONS" "$BUILD/bench/quiz-bench"
machine=$(machine_line "$out/context.txt")

bash bench/process-bench.sh "$BUILD" "$RUNS" "$MEMORY_RUNS" | tee "$out/process.txt"

# ---- The table ---------------------------------------------------------------------------
median_us() { median_us_in "$out/inprocess.csv" "$1"; }
failed=$(failed_in "$out/inprocess.csv")
result() { awk -v k="$1" '$1 == "RESULT" && $2 == k { print $3 }' "$out/process.txt"; }

read -r load_w load_c <<<"$(median_us BM_LoadAll_LoadTest)"
read -r fread_w fread_c <<<"$(median_us BM_LoadAll_FloorFread)"
read -r qfile_w qfile_c <<<"$(median_us BM_LoadAll_FloorQFile)"
read -r show_w show_c <<<"$(median_us BM_ShowQuestion)"
read -r showp_w showp_c <<<"$(median_us BM_ShowQuestion_Painted)"
read -r event_w event_c <<<"$(median_us BM_AnswerEvent)"
read -r click_w click_c <<<"$(median_us BM_AnswerClick)"
read -r clickp_w clickp_c <<<"$(median_us BM_AnswerClick_Painted)"
read -r save_w save_c <<<"$(median_us BM_SaveFixes)"
read -r one_w one_c <<<"$(median_us BM_LoadOne_Reload)"
read -r fresh_w fresh_c <<<"$(median_us BM_LoadOne_Fresh)"
read -r onef_w onef_c <<<"$(median_us BM_LoadOne_FloorFread)"
read -r onecopy_w onecopy_c <<<"$(median_us BM_LoadOne_FloorCopy)"
read -r long300_w long300_c <<<"$(median_us BM_ShowLong_Painted/300)"
read -r long2000_w long2000_c <<<"$(median_us BM_ShowLong_Painted/2000)"
read -r end_w end_c <<<"$(median_us BM_EndOfRun)"
read -r write_w write_c <<<"$(median_us BM_SaveFixes_FloorWrite)"
start_t=$(result startup_trainer_ms)
start_b=$(result startup_bare_ms)
hwm_t=$(result hwm_trainer_loaded_kb)
hwm_s=$(result hwm_trainer_shown_kb)
hwm_b=$(result hwm_bare_kb)
anon_t=$(result anon_trainer_loaded_kb)
anon_b=$(result anon_bare_kb)
file_t=$(result file_trainer_loaded_kb)
file_b=$(result file_bare_kb)
first_p=$(result load_first_us)
reload_p=$(result load_reload_us)

table=$(awk \
  -v load_w="$load_w" -v load_c="$load_c" -v fread_w="$fread_w" -v fread_c="$fread_c" \
  -v qfile_w="$qfile_w" -v qfile_c="$qfile_c" \
  -v show_w="$show_w" -v show_c="$show_c" -v showp_w="$showp_w" -v showp_c="$showp_c" \
  -v event_w="$event_w" -v event_c="$event_c" -v click_w="$click_w" -v click_c="$click_c" -v clickp_w="$clickp_w" -v clickp_c="$clickp_c" \
  -v save_w="$save_w" -v save_c="$save_c" -v write_w="$write_w" -v write_c="$write_c" \
  -v start_t="$start_t" -v start_b="$start_b" -v hwm_t="$hwm_t" -v hwm_s="$hwm_s" -v hwm_b="$hwm_b" \
  -v anon_t="$anon_t" -v anon_b="$anon_b" -v file_t="$file_t" -v file_b="$file_b" \
  -v one_w="$one_w" -v one_c="$one_c" -v fresh_w="$fresh_w" -v fresh_c="$fresh_c" -v onef_w="$onef_w" -v onef_c="$onef_c" -v onecopy_w="$onecopy_w" -v onecopy_c="$onecopy_c" \
  -v long300_w="$long300_w" -v long300_c="$long300_c" -v long2000_w="$long2000_w" -v long2000_c="$long2000_c" \
  -v end_w="$end_w" -v end_c="$end_c" -v first_p="$first_p" -v reload_p="$reload_p" '
  function t(us) { return us >= 1000 ? sprintf("%.2f ms", us / 1000) : sprintf("%.0f µs", us) }
  function wc(w, c) { return t(w) " (CPU " t(c) ")" }
  function r(a, b) { return b > 0 ? sprintf("%.2f×", a / b) : "–" }
  function verdict(ok) { return ok ? "met" : "**missed**" }
  BEGIN {
    print "| # | Measure | Median | Reference | Reference median | Ratio (wall; CPU) | Target | Verdict |"
    print "|---|---|---|---|---|---|---|---|"
    printf "| 1 | Load all tests: LoadTest(0), 30 files, 1000 questions | %s | fread of the 30 files + CR count | %s | %s; %s | ≤ 2× | %s |\n",
      wc(load_w, load_c), wc(fread_w, fread_c), r(load_w, fread_w), r(load_c, fread_c), verdict(load_w <= 2 * fread_w)
    printf "| 1b | (same load) | %s | QFile::readAll of the 30 files + CR count | %s | %s; %s | – | – |\n",
      wc(load_w, load_c), wc(qfile_w, qfile_c), r(load_w, qfile_w), r(load_c, qfile_c)
    printf "| 1c | Load one file of the same 1000 questions (a reload: the store holds them) | %s | the floor (1f): that file read with fread, each field copied once into a store of texts | %s | %s; %s | ≤ 1.5× | %s |\n",
      wc(one_w, one_c), wc(onecopy_w, onecopy_c), r(one_w, onecopy_w), r(one_c, onecopy_c), verdict(one_w <= 1.5 * onecopy_w)
    printf "| 1c-read | (the same reload) | %s | fread of that file + CR count | %s | %s; %s | – | – |\n",
      wc(one_w, one_c), wc(onef_w, onef_c), r(one_w, onef_w), r(one_c, onef_c)
    printf "| 1d | The same load into an empty store | %s | fread of that file + CR count | %s | %s; %s | ≤ 2× | %s |\n",
      wc(fresh_w, fresh_c), wc(onef_w, onef_c), r(fresh_w, onef_w), r(fresh_c, onef_c), verdict(fresh_w <= 2 * onef_w)
    printf "| 1e | The first load of a fresh process (whole process, cold caches) | %s | the second load in that process | %s | %s | – | – |\n",
      t(first_p), t(reload_p), r(first_p, reload_p)
    printf "| 1f | The floor of a load: that file read with fread, each field of each line copied once into a store of texts that holds them | %s | fread of that file + CR count | %s | %s; %s | – | – |\n",
      wc(onecopy_w, onecopy_c), wc(onef_w, onef_c), r(onecopy_w, onef_w), r(onecopy_c, onef_c)
    printf "| 2a | ShowQuestion per call (shown window) | %s | – | – | – | < 1 ms | %s |\n",
      wc(show_w, show_c), verdict(show_w < 1000)
    printf "| 2b | ShowQuestion + the repaint that follows | %s | – | – | – | – | – |\n", wc(showp_w, showp_c)
    printf "| 2c | Answer event in learning: a right answer (the button clicked: mark, count, draw, show the next question) | %s | – | – | – | < 1 ms | %s |\n",
      wc(event_w, event_c), verdict(event_w < 1000)
    printf "| 2d | The same as a mouse press and release on the button (Qt repaints the window on each) | %s | – | – | – | – | – |\n",
      wc(click_w, click_c)
    printf "| 2e | Mouse click + the repaint that follows | %s | – | – | – | – | – |\n", wc(clickp_w, clickp_c)
    printf "| 2f | A question with five 300-byte answers, shown and painted | %s | – | – | – | ≤ 0.5 ms | %s |\n",
      wc(long300_w, long300_c), verdict(long300_w <= 500)
    printf "| 2g | A question with five 2000-byte answers, shown and painted | %s | – | – | – | ≤ 1.5 ms | %s |\n",
      wc(long2000_w, long2000_c), verdict(long2000_w <= 1500)
    printf "| 3 | SaveFixes, 1000 failed questions: the bytes built, written to a new file, fsync, rename over Test.fix (wall: with the wait for the fsync; CPU: the work of the process itself, without that wait) | %s | the same bytes, built beforehand: one write + fsync + rename | %s | %s; %s | – | – |\n",
      wc(save_w, save_c), wc(write_w, write_c), r(save_w, write_w), r(save_c, write_c)
    printf "| 3b | End of a learning run over 1000 failed questions: problem list + Test.fix (memory file system: no fsync cost) | %s | – | – | – | ≤ 1 ms | %s |\n",
      wc(end_w, end_c), verdict(end_w <= 1000)
    printf "| 4 | Start-up until the main window is mapped | %.1f ms | bare QMainWindow + 3 menus | %.1f ms | %s | ≤ 1.1× | %s |\n",
      start_t, start_b, r(start_t, start_b), verdict(start_t <= 1.1 * start_b)
    printf "| 5 | Peak memory (VmHWM), 1000 questions loaded | %.1f MB | bare QMainWindow + 3 menus | %.1f MB | +%.2f MB | ≤ +2 MB | %s |\n",
      hwm_t / 1024, hwm_b / 1024, (hwm_t - hwm_b) / 1024, verdict(hwm_t - hwm_b <= 2048)
    printf "| 5b | Peak memory (VmHWM), trainer shown, nothing loaded | %.1f MB | bare QMainWindow + 3 menus | %.1f MB | +%.2f MB | – | – |\n",
      hwm_s / 1024, hwm_b / 1024, (hwm_s - hwm_b) / 1024
    printf "| 5c | of which private memory (RssAnon), 1000 questions loaded | %.1f MB | bare QMainWindow + 3 menus | %.1f MB | +%.2f MB | – | – |\n",
      anon_t / 1024, anon_b / 1024, (anon_t - anon_b) / 1024
    printf "| 5d | of which mapped files (RssFile: Qt libraries, fonts), 1000 questions loaded | %.1f MB | bare QMainWindow + 3 menus | %.1f MB | +%.2f MB | – | – |\n",
      file_t / 1024, file_b / 1024, (file_t - file_b) / 1024
  }')

{
  echo "Benchmarks of $(date -u '+%Y-%m-%d %H:%M UTC') on: $machine"
  echo "Load average (1, 5, 15 minutes) at the start: $load_start; at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "(in-process: median of $REPETITIONS repetitions; start-up: median of $RUNS launches each; memory: median of $MEMORY_RUNS runs each)"
  echo
  echo "$table"
  if [ -n "$failed" ]; then
    echo
    echo "Benchmarks that reported an error (their figures are not valid): $failed"
  fi
} > "$BUILD/RESULTS.md"

echo
cat "$BUILD/RESULTS.md"
[ -z "$failed" ]
echo
bash bench/convert-bench.sh
echo
bash bench/check-bench.sh
echo
bash bench/print-bench.sh
echo
bash bench/editor-bench.sh
