#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets (build-fuzz/) and runs them side by side.
#
#   fuzz/run.sh [SECONDS]      each target for SECONDS (default 60): the short run CI makes
#   fuzz/run.sh --runs N       each target until it has run N inputs: the long run
#   ... TARGET                 only that target (fuzz_catalogue, fuzz_questions,
#                              fuzz_question_file_text, fuzz_gift, fuzz_moodle_xml,
#                              fuzz_aiken, fuzz_csv, fuzz_qti, fuzz_xlsx or fuzz_ods). On this
#                              2-core machine two targets side by side run at half their
#                              rate each, so a long run goes faster one target after the other.
#
# The corpus starts from the sample files in examples/, the sample banks in tests/data/convert/
# and the small files in fuzz/corpus/,
# and grows in fuzz/corpus-work/ from run to run. Crashes, leaks and hangs are written to
# fuzz/out/<target>/ (with the full log); the script then exits non-zero. At the end it prints
# for each target the time taken, the inputs run and their rate, the corpus and the coverage.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: fuzz/run.sh [SECONDS] [TARGET] | fuzz/run.sh --runs N [TARGET]" >&2
  exit 2
}
limit=(-max_total_time=60)
if [ "${1:-}" = "--runs" ]; then
  [[ "${2:-}" =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] || usage
  limit=(-runs="$2")
  shift 2
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  [ "$1" -ge 1 ] || usage
  limit=(-max_total_time="$1")
  shift
fi
only="${1:-}"
[ $# -le 1 ] || usage
case "$only" in "" | fuzz_catalogue | fuzz_questions | fuzz_question_file_text | fuzz_gift | fuzz_moodle_xml | fuzz_aiken | \
  fuzz_csv | fuzz_qti | fuzz_xlsx | fuzz_ods) ;; *) usage ;; esac

bash scripts/ensure-packages.sh clang libclang-rt-14-dev cmake ninja-build qt6-base-dev libquazip1-qt6-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools

build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j2 --target fuzz_catalogue fuzz_questions fuzz_question_file_text fuzz_gift fuzz_moodle_xml fuzz_aiken \
  fuzz_csv fuzz_qti fuzz_xlsx fuzz_ods

work=fuzz/corpus-work
mkdir -p "$work/ini" "$work/questions"
cp examples/Test.ini fuzz/corpus/ini/* "$work/ini/"
cp examples/*.txt fuzz/corpus/questions/* "$work/questions/"
# The editor's target grows a corpus of its own from the same question files (its inputs end
# in an edit) and the edits in fuzz/corpus/question-edits/ (each a fault it once found).
mkdir -p "$work/question-edits"
cp examples/*.txt fuzz/corpus/questions/* fuzz/corpus/question-edits/* "$work/question-edits/"
mkdir -p "$work/gift" "$work/xml" "$work/aiken" "$work/csv"
cp tests/data/convert/*.gift fuzz/corpus/gift/* "$work/gift/"
cp tests/data/convert/*.xml fuzz/corpus/xml/* "$work/xml/"
cp tests/data/convert/chemie.txt fuzz/corpus/aiken/* "$work/aiken/"
cp tests/data/convert/*.csv tests/data/convert/*.tsv fuzz/corpus/csv/* "$work/csv/"
# The archive targets: QTI files as they are, the XML of an archive's members (FuzzArchive.h).
mkdir -p "$work/qti" "$work/xlsx" "$work/ods"
cp tests/data/convert/qti21-item.xml tests/data/convert/qti21/items/*.xml fuzz/corpus/qti/* "$work/qti/"
cp fuzz/corpus/xlsx/* "$work/xlsx/"
cp fuzz/corpus/ods/* "$work/ods/"
# Left by earlier versions of this script, when the reader's 64 KiB pieces could only be
# reached with inputs that large; small piece sizes reach the same borders now.
rm -f "$work"/questions/border-*.txt

# The sanitizer settings of the targets are built in (fuzz/FuzzOptions.cpp); these add to them.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# name, corpus, max_len, extra options. A catalogue needs a little over 2 KiB to reach the
# cut of a value at 2047 bytes; a question file reaches every border of the reader's pieces
# and the 1000-question limit well within 8 KiB.
targets=()
# The bank targets read a bank of a few questions and write it out twice.
for entry in "fuzz_catalogue ini 4096 -dict=fuzz/ini.dict" "fuzz_questions questions 8192" \
  "fuzz_question_file_text question-edits 4096" \
  "fuzz_gift gift 4096 -dict=fuzz/banks.dict" "fuzz_moodle_xml xml 8192 -dict=fuzz/banks.dict" \
  "fuzz_aiken aiken 4096 -dict=fuzz/banks.dict" "fuzz_csv csv 4096 -dict=fuzz/banks.dict" \
  "fuzz_qti qti 16384 -dict=fuzz/banks.dict" "fuzz_xlsx xlsx 8192 -dict=fuzz/banks.dict" \
  "fuzz_ods ods 8192 -dict=fuzz/banks.dict"; do
  [ -z "$only" ] || [ "${entry%% *}" = "$only" ] && targets+=("$entry")
done

pids=()
for entry in "${targets[@]}"; do
  read -r name corpus maxlen extra <<<"$entry"
  out="fuzz/out/$name"
  mkdir -p "$out"
  touch "$out/.started" # artifacts newer than this belong to this run
  date +%s >"$out/.start-time"
  echo "Running $name with ${limit[*]} (log: $out/log.txt)"
  # shellcheck disable=SC2086
  ( rc=0
    "$build/$name" "$work/$corpus" $extra "${limit[@]}" \
      -timeout=10 -rss_limit_mb=2048 -max_len="$maxlen" \
      -print_final_stats=1 -artifact_prefix="$out/" >"$out/log.txt" 2>&1 || rc=$?
    date +%s >"$out/.end-time"
    exit $rc ) &
  pids+=($!)
done

status=0
i=0
for entry in "${targets[@]}"; do
  read -r name corpus _ <<<"$entry"
  out="fuzz/out/$name"
  rc=0
  wait "${pids[$i]}" || rc=$?
  i=$((i + 1))
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/log.txt" | grep -o '[0-9]*$' | tail -1 || true)
  seconds=$(($(cat "$out/.end-time") - $(cat "$out/.start-time")))
  last=$(grep -E '^#[0-9]+' "$out/log.txt" | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  files=$(find "$work/$corpus" -type f | wc -l)
  bytes=$(find "$work/$corpus" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')
  rate="?"
  [ -n "$runs" ] && [ "$seconds" -gt 0 ] && rate=$((runs / seconds))
  echo "$name: ${runs:-?} executions in ${seconds} s (${rate}/s; libFuzzer's last figure: $(grep -o 'exec/s: [0-9]*' <<<"$last" || echo '?')), cov ${cov:-?}, ft ${ft:-?}, corpus $files files / $bytes bytes, exit code $rc"
  found=$(find "$out" -maxdepth 1 -type f -newer "$out/.started" \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \))
  if [ "$rc" -ne 0 ] || [ -n "$found" ]; then
    status=1
    echo "$name: FAILED - see $out/log.txt"
    grep -E 'ERROR: |invariant broken|SUMMARY: ' "$out/log.txt" | head -5 || true
    [ -n "$found" ] && echo "$found"
  fi
done
exit $status
