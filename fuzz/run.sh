#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz/) and runs each of them for a while.
#
#   fuzz/run.sh [SECONDS]      default 60 seconds per target; the targets run side by side
#
# The corpus starts from the sample files in examples/ and the small files in fuzz/corpus/,
# and grows in fuzz/corpus-work/ from run to run. Crashes, leaks and hangs are written to
# fuzz/out/<target>/ (with the full log); the script then exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

duration="${1:-60}"
if ! [[ "$duration" =~ ^[0-9]+$ ]] || [ "$duration" -lt 1 ]; then
  echo "usage: fuzz/run.sh [SECONDS]" >&2
  exit 2
fi

bash scripts/ensure-packages.sh clang libclang-rt-14-dev cmake ninja-build qt6-base-dev

build=build-fuzz
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_catalogue fuzz_questions

work=fuzz/corpus-work
mkdir -p "$work/ini" "$work/questions"
cp examples/Test.ini fuzz/corpus/ini/* "$work/ini/"
cp examples/*.txt fuzz/corpus/questions/* "$work/questions/"
# The reader takes the file in 64 KiB pieces: put a line end, and a Ctrl+Z, right on the
# border so the mutations start from there (too big to keep in the repository).
filler() { yes $'Q;right;wrong\r' | head -c 65535 || true; }
{ filler; printf '\r\nlast;x\r\n'; } > "$work/questions/border-crlf.txt"
{ filler; printf '\r\x1a;after\r\n'; } > "$work/questions/border-ctrlz.txt"
{ filler; printf '\r'; } > "$work/questions/border-cr-end.txt"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# name, max_len, extra options
targets=(
  "fuzz_catalogue ini 65536 -dict=fuzz/ini.dict"
  "fuzz_questions questions 1048576"
)

pids=()
for entry in "${targets[@]}"; do
  read -r name corpus maxlen extra <<<"$entry"
  out="fuzz/out/$name"
  mkdir -p "$out"
  touch "$out/.started" # artifacts newer than this belong to this run
  echo "Running $name for ${duration}s (log: $out/log.txt)"
  # shellcheck disable=SC2086
  "$build/$name" "$work/$corpus" $extra \
    -max_total_time="$duration" -timeout=10 -rss_limit_mb=2048 -max_len="$maxlen" \
    -print_final_stats=1 -artifact_prefix="$out/" >"$out/log.txt" 2>&1 &
  pids+=($!)
done

status=0
i=0
for entry in "${targets[@]}"; do
  read -r name _ <<<"$entry"
  out="fuzz/out/$name"
  rc=0
  wait "${pids[$i]}" || rc=$?
  i=$((i + 1))
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/log.txt" | grep -o '[0-9]*$' | tail -1 || true)
  found=$(find "$out" -maxdepth 1 -type f -newer "$out/.started" \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \))
  echo "$name: ${runs:-?} executions, exit code $rc"
  if [ "$rc" -ne 0 ] || [ -n "$found" ]; then
    status=1
    echo "$name: FAILED - see $out/log.txt"
    grep -E 'ERROR: |invariant broken|SUMMARY: ' "$out/log.txt" | head -5 || true
    [ -n "$found" ] && echo "$found"
  fi
done
exit $status
