// SPDX-License-Identifier: MIT
#pragma once
// The main function of a benchmark program that needs a Qt application: the offscreen platform
// unless another is named, Google Benchmark's own options, the machine in the context, and the
// application alive while `run` runs the benchmarks (and lets go of what they made, which must
// go before the application does).

#include "BenchMachine.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

namespace BenchMachine {

template <class TApplication, class TRun>
int RunWithQt(int argc, char** argv, TRun run)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    AddToContext();
    int qtArgc = 1;
    TApplication application(qtArgc, argv);
    run();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchMachine
