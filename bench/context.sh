# SPDX-License-Identifier: MIT
# Sourced by bench/run-all.sh, bench/convert-bench.sh and bench/check-bench.sh. A benchmark
# program writes its context to standard error, and with it the machine as bench/BenchMachine.cpp
# read it at run time (the line "machine: ..."); these keep that context and take the machine
# from it for the table, and read the medians of a run from its CSV file.

# run_keeping_context FILE COMMAND...: runs COMMAND with its standard error in FILE, shows that
# after it, and exits the script with COMMAND's status when it failed.
run_keeping_context() {
  local file=$1 status=0
  shift
  "$@" 2>"$file" || status=$?
  cat "$file" >&2
  [ "$status" -eq 0 ] || exit "$status"
}

# machine_line FILE: the machine named in the context kept in FILE; fails when it names none.
machine_line() {
  local machine
  machine=$(sed -n 's/^machine: //p' "$1" | head -1)
  if [ -z "$machine" ]; then
    echo "the benchmark did not name the machine in its context ($1)" >&2
    return 1
  fi
  echo "$machine"
}

# run_interleaved CONTEXT CSV REPETITIONS PROGRAM...: runs a Google Benchmark program on the
# offscreen platform, its repetitions interleaved in random order (so that a change in the
# machine's load during the run falls on subject and reference alike), keeping its context in
# CONTEXT and the aggregates in CSV.
run_interleaved() {
  local context=$1 csv=$2 repetitions=$3
  shift 3
  run_keeping_context "$context" env QT_QPA_PLATFORM=offscreen "$@" \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true \
    --benchmark_out="$csv" --benchmark_out_format=csv
}

# median_us_in CSV NAME: "<wall> <cpu>" medians of one benchmark in microseconds, or nothing
# when it failed. CSV: name,iterations,real_time,cpu_time,time_unit,...
median_us_in() {
  awk -F, -v want="\"$2/real_time_median\"" '
    $1 == want {
      f = 1
      if ($5 == "ns") f = 0.001; else if ($5 == "ms") f = 1000; else if ($5 == "s") f = 1e6
      printf "%.3f %.3f\n", $3 * f, $4 * f
    }' "$1"
}

# failed_in CSV: the benchmarks of the run that reported an error.
failed_in() {
  awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "error_occurred") c = i; next }
           c && $c == "true" { print $1 }' "$1"
}
