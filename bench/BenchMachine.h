// SPDX-License-Identifier: MIT
#pragma once
// The machine a benchmark runs on, read from the system at run time, never typed in: the
// processor's model, the cores online, the memory, the kernel and the system. Given to Google
// Benchmark as the context entry "machine", it heads the console output and the JSON file, and
// bench/run-all.sh and bench/convert-bench.sh take their tables' machine line from there.

#include <string>

namespace BenchMachine {

// One line, e.g. "AMD EPYC, 2 cores, 23.4 GiB memory, Linux 6.1.0-18-amd64, Debian GNU/Linux 12
// (bookworm)"; a part the system does not tell is left out.
std::string Describe();

// Adds Describe() to the benchmark's context as "machine"; call it before
// benchmark::RunSpecifiedBenchmarks.
void AddToContext();

} // namespace BenchMachine
