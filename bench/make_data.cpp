// SPDX-License-Identifier: MIT
// Writes the benchmarks' catalogue and 30 question files (1000 questions) into a folder,
// so that a copy of the program beside them loads the full store.
//
// Usage: quiz-bench-data FOLDER

#include "BenchData.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    if (!BenchData::WriteFolder(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write the question files into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
