#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The authors' editor's benchmarks: builds build-bench/ (Release) and prints a Markdown table, each
# row beside a reference measured in the same run, on a folder of 30 tests of 1000 questions each:
#   - opening the folder to a usable window (whole process, under Xvfb: launch until the editor
#     says "opened"), against a bare window of its size (launch until it says "shown") plus the
#     file library's own load of the same files; target: within 2× the reference;
#   - an edit of a cell in a 1000-question test, with its findings and the preview, against
#     quiz-check's check of that file alone; target: within a frame (16 ms);
#   - saving that file, against the trainer's own write of its correction file of 1000 questions;
#     target: within 2×;
#   - scrolling the 1000-row table from top to bottom, which reads no file and runs no check
#     (the benchmark fails if it does), against the same scroll over a plain model;
#   - peak memory once the folder is open and checked, against the editor on an empty folder:
#     what the folder adds; target: within 3× its text.
# The table also goes to build-bench/RESULTS-editor.md. Knobs: BENCH_REPETITIONS (in-process,
# default 10), BENCH_RUNS (whole-process launches of each, default 15).
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/context.sh

BUILD=$PWD/build-bench
REPETITIONS=${BENCH_REPETITIONS:-10}
RUNS=${BENCH_RUNS:-15}

bash scripts/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
  fonts-liberation libbenchmark-dev libx11-dev libxtst-dev xvfb xauth python3
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIZ_BUILD_BENCHMARKS=ON -DQUIZ_BUILD_TESTS=OFF
fi
cmake --build "$BUILD" -j2 --target quiz-editor quiz-bench-editor quiz-editor-bare quiz-editor-load quiz-bench-data

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The folder: the benchmark material's 1000 questions in each of 30 files, and an empty folder.
mkdir "$out/material" "$out/folder" "$out/empty"
"$BUILD/bench/quiz-bench-data" "$out/material"
{
  printf '[Tests]\r\nTimeout=1\r\nCount=30\r\nLimit=0\r\n'
  for n in $(seq 30); do
    cp "$out/material/vse.txt" "$out/folder/test$n.txt"
    printf '[Test%d]\r\nTitle=Test %d\r\nFile=test%d.txt\r\nRating=1\r\n' "$n" "$n" "$n"
  done
} > "$out/folder/Test.ini"
printf '[Tests]\r\nTimeout=1\r\nCount=0\r\nLimit=0\r\n' > "$out/empty/Test.ini"

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
echo "== the editor's in-process benchmarks, $REPETITIONS repetitions each, interleaved =="
run_interleaved "$out/context.txt" "$out/editor.csv" "$REPETITIONS" "$BUILD/bench/quiz-bench-editor"
machine=$(machine_line "$out/context.txt")
echo "== the editor's whole process under Xvfb: $RUNS launches each, in turns =="
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/editor_process.py "$BUILD/bench" "$BUILD/quiz-editor" \
  "$out/folder" "$out/empty" "$RUNS" | tee "$out/process.txt"

median_us() {
  local medians
  medians=$(median_us_in "$out/editor.csv" "$1")
  [ -n "$medians" ] || { echo "no median for $1" >&2; return 1; }
  echo "$medians"
}
failed=$(failed_in "$out/editor.csv")
result() { awk -v k="$1" '$1 == "RESULT" && $2 == k { print $3 }' "$out/process.txt"; }

read -r edit_w edit_c <<<"$(median_us BM_Edit)"
read -r check_w check_c <<<"$(median_us BM_Edit_CheckOfTheFile)"
read -r folder_w folder_c <<<"$(median_us BM_Edit_FolderCheck/iterations:3)"
read -r save_w save_c <<<"$(median_us BM_Save)"
read -r fix_w fix_c <<<"$(median_us BM_TrainerSaveFixes)"
read -r scroll_w scroll_c <<<"$(median_us BM_Scroll)"
read -r plain_w plain_c <<<"$(median_us BM_Scroll_PlainTable)"

table=$(awk -v edit_w="$edit_w" -v edit_c="$edit_c" -v check_w="$check_w" -v check_c="$check_c" \
  -v folder_w="$folder_w" -v folder_c="$folder_c" -v save_w="$save_w" -v save_c="$save_c" \
  -v fix_w="$fix_w" -v fix_c="$fix_c" -v scroll_w="$scroll_w" -v scroll_c="$scroll_c" \
  -v plain_w="$plain_w" -v plain_c="$plain_c" \
  -v open_e="$(result open_editor_ms)" -v open_b="$(result open_bare_ms)" -v open_l="$(result open_load_ms)" \
  -v hwm_f="$(result hwm_folder_kb)" -v hwm_e="$(result hwm_empty_kb)" -v text="$(result text_kb)" '
  function t(us) { return us >= 1000 ? sprintf("%.2f ms", us / 1000) : sprintf("%.0f µs", us) }
  function wc(w, c) { return t(w) " (CPU " t(c) ")" }
  function r(a, b) { return b > 0 ? sprintf("%.2f×", a / b) : "–" }
  function verdict(ok) { return ok ? "met" : "**missed**" }
  BEGIN {
    print "| # | Measure | Median | Reference | Reference median | Ratio | Target | Verdict |"
    print "|---|---|---|---|---|---|---|---|"
    printf "| 9 | Opening a folder of 30 tests × 1000 questions to a usable window (whole process: launch until the editor says \"opened\") | %.1f ms | a bare window of its size until it is shown, %.1f ms, + the file library'"'"'s load of the same files, %.1f ms | %.1f ms | %s | ≤ 2× | %s |\n",
      open_e, open_b, open_l, open_b + open_l, r(open_e, open_b + open_l), verdict(open_e <= 2 * (open_b + open_l))
    printf "| 9b | An edit of a cell in a 1000-question test, with its findings (the file checked at once) and the preview | %s | quiz-check'"'"'s check of that file alone | %s | %s | < 16 ms (a frame) | %s |\n",
      wc(edit_w, edit_c), wc(check_w, check_c), r(edit_w, check_w), verdict(edit_w < 16000)
    printf "| 9c | (after each edit, in a thread of its own) the whole folder'"'"'s check, 30 000 questions | %s | – | – | – | – | – |\n",
      wc(folder_w, folder_c)
    printf "| 9d | Saving the 1000-question file after an edit (written whole, fsync, rename) | %s | the trainer'"'"'s write of its correction file of 1000 questions (SaveFixes) | %s | %s | ≤ 2× | %s |\n",
      wc(save_w, save_c), wc(fix_w, fix_c), r(save_w, fix_w), verdict(save_w <= 2 * fix_w)
    printf "| 9e | Scrolling the 1000-row table top to bottom, page by page, each page painted (no file read, no check run) | %s | the same scroll of a table over a plain model of the same texts | %s | %s | – | – |\n",
      wc(scroll_w, scroll_c), wc(plain_w, plain_c), r(scroll_w, plain_w)
    printf "| 9f | Peak memory (VmHWM), the folder open and checked | %.1f MB | the editor on an empty folder | %.1f MB | +%.1f MB for %.1f MB of text (%.2f×) | ≤ 3× the text | %s |\n",
      hwm_f / 1024, hwm_e / 1024, (hwm_f - hwm_e) / 1024, text / 1024, (text > 0 ? (hwm_f - hwm_e) / text : 0), verdict(hwm_f - hwm_e <= 3 * text)
  }')

{
  echo "Editor benchmarks of $(date -u '+%Y-%m-%d %H:%M UTC') on: $machine"
  echo "Load average (1, 5, 15 minutes) at the start: $load_start; at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "(in-process: median of $REPETITIONS repetitions, interleaved; whole process: median of $RUNS launches each, in turns)"
  echo
  echo "$table"
  if [ -n "$failed" ]; then
    echo
    echo "Benchmarks that reported an error (their figures are not valid): $failed"
  fi
} > "$BUILD/RESULTS-editor.md"
echo
cat "$BUILD/RESULTS-editor.md"
[ -z "$failed" ]
