// SPDX-License-Identifier: MIT
// The first load of a process against a reload: a fresh process makes the window, loads the
// one file of 1000 questions into the empty store (the first load, as a user's first test is)
// and then loads it again into the store that holds it. Prints both times in microseconds;
// bench/process-bench.sh runs it many times and takes the medians.
//
// Usage: quiz-loadprobe PROGRAM_FOLDER   (written by quiz-bench-data)

#include "BenchData.h"
#include "Fixtures.h"
#include "FormMainTest.h"

#include "Application.h"
#include "Paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::InitFont();
    SetProgramDirectory(QString::fromLocal8Bit(argv[1]));
    DialogRecorder dialogs;
    auto form = std::make_unique<TFormMain>();
    form->show();
    QApplication::processEvents();

    qint64 ns[2] = {0, 0};
    for (qint64& time : ns) {
        QElapsedTimer timer;
        timer.start();
        TFormMainTest::BeginLoad(*form);
        TFormMainTest::LoadQuestions(*form, BenchData::AllInOneFile, 1);
        time = timer.nsecsElapsed();
        if (form->QuestionCount() != BenchData::Questions || !dialogs.Dialogs().empty()) {
            std::fprintf(stderr, "the file did not load whole and quietly\n");
            return 1;
        }
    }
    std::printf("%.1f %.1f\n", ns[0] / 1000.0, ns[1] / 1000.0);
    return 0;
}
