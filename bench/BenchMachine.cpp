// SPDX-License-Identifier: MIT
#include "BenchMachine.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/utsname.h>
#include <unistd.h>

namespace BenchMachine {

namespace {

// The value of the first line of file that starts with key (e.g. "model name"), after its
// separator (":" or "=") and blanks, without quotes; empty when no line does.
std::string firstValue(const char* file, const std::string& key, char separator)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        const std::size_t at = line.find(separator, key.size());
        if (at == std::string::npos || line.find_first_not_of(" \t", key.size()) != at)
            continue; // a longer key that starts with this one
        std::string value = line.substr(at + 1);
        value.erase(0, value.find_first_not_of(" \t\""));
        value.erase(value.find_last_not_of(" \t\"") + 1);
        return value;
    }
    return {};
}

void append(std::string& line, const std::string& part)
{
    if (part.empty())
        return;
    if (!line.empty())
        line += ", ";
    line += part;
}

} // namespace

std::string Describe()
{
    std::string line;
    std::string cpu = firstValue("/proc/cpuinfo", "model name", ':');
    if (cpu.empty()) // processors that name no model there, as many ARM ones
        cpu = firstValue("/proc/cpuinfo", "Hardware", ':');
    append(line, cpu.empty() ? std::string("unknown processor") : cpu);

    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (cores > 0)
        append(line, std::to_string(cores) + (cores == 1 ? " core" : " cores"));

    const std::string memory = firstValue("/proc/meminfo", "MemTotal", ':'); // "24576000 kB"
    if (!memory.empty()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f GiB memory", std::strtod(memory.c_str(), nullptr) / (1024.0 * 1024.0));
        append(line, text);
    }

    struct utsname system = {};
    if (::uname(&system) == 0)
        append(line, std::string(system.sysname) + ' ' + system.release);
    append(line, firstValue("/etc/os-release", "PRETTY_NAME", '='));
    return line;
}

void AddToContext()
{
    benchmark::AddCustomContext("machine", Describe());
}

} // namespace BenchMachine
