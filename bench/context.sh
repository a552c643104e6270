# SPDX-License-Identifier: MIT
# Sourced by bench/run-all.sh and bench/convert-bench.sh. A benchmark program writes its context
# to standard error, and with it the machine as bench/BenchMachine.cpp read it at run time (the
# line "machine: ..."); these keep that context and take the machine from it for the table.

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
