// SPDX-License-Identifier: MIT
// quiz-scenario: runs the trainer's window offscreen through a few steps and prints what a
// user would see, one line per event. The tests run it as another user (to meet file
// permissions that root ignores), in a folder it was copied into (to meet the program
// folder as the executable finds it), or twice at once.
//
// Usage: quiz-scenario [--folder DIR] [--crash-after BYTES] [--fail-write-after BYTES]
//                      [--slow-write MS] STEP...
//   menu       print the titles of the Test menu's tests ("test <title>")
//   learn N    choose Učení › test N (0: Vše)
//   fix        choose Učení › Opravy
//   fail-all   answer every question once wrong, then right, until the run ends
//   right-all  answer every question right until the run ends
// --crash-after ends the process as a crash would (status 70) once that many bytes are written;
// --fail-write-after makes writing fail with "disk full" from then on.
// Every run prints "user <uid>" first, then "dialog <text>" for each message box, and
// "page <name>" and "questions <count>" after each step; "peak-kb <VmHWM>" at the end.
// Exit status 0, or 1 when a step could not be done.

#include "Fixtures.h"
#include "FormMainTest.h"
#include "WindowDriver.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/TextFiles.h"

#include <QApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Answers until the run leaves the test page; with `failFirst` each question is first
// answered wrong (and its pause ended) once.
bool answerToTheEnd(TFormMain& form, bool failFirst)
{
    for (int step = 0; step < 100000 && ShownPage(form) == Page::Test; ++step) {
        const TQuestion& question = TFormMainTest::Question(form, form.Current());
        TButton* wrong = WrongButton(form);
        if (failFirst && !question.Failed && wrong) {
            if (!Click(wrong))
                return false;
            FireTimer(form);
            continue;
        }
        if (!Click(RightButton(form)))
            return false;
    }
    return ShownPage(form) != Page::Test;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::InitFont();
    say(QStringLiteral("user %1").arg(::geteuid()));

    int i = 1;
    for (; i < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "--folder" && i + 1 < argc)
            SetProgramDirectory(QByteArray(argv[++i]));
        else if (option == "--crash-after" && i + 1 < argc)
            TextFileFaults::CrashAfter(std::atoll(argv[++i]));
        else if (option == "--fail-write-after" && i + 1 < argc)
            TextFileFaults::FailWriteAfter(std::atoll(argv[++i]), ENOSPC);
        else if (option == "--slow-write" && i + 1 < argc)
            TextFileFaults::DelayWrites(std::atoi(argv[++i]));
        else
            break;
    }
    SetDialogHook([](const TDialog& d) { say(QStringLiteral("dialog ") + d.Text); });
    FixedRandomClock clock(1000, 7919);

    auto form = std::make_unique<TFormMain>();
    form->show();
    bool ok = true;
    for (; i < argc && ok; ++i) {
        const QByteArray step(argv[i]);
        if (step == "menu") {
            for (int n = 1; n <= form->TestCount(); ++n)
                say(QStringLiteral("test ") + ToDisplay(form->Tests(n).Title));
            continue;
        }
        if (step == "learn" && i + 1 < argc) {
            const int n = std::atoi(argv[++i]);
            ok = Trigger(n == 0 ? form->miLearnAll : LearnItem(*form, n));
        } else if (step == "fix") {
            ok = Trigger(form->miFix);
        } else if (step == "fail-all" || step == "right-all") {
            ok = answerToTheEnd(*form, step == "fail-all");
        } else {
            std::fprintf(stderr, "quiz-scenario: unknown step '%s'\n", step.constData());
            return 2;
        }
        say(QStringLiteral("page ") + QLatin1String(PageName(ShownPage(*form))));
        say(QStringLiteral("questions %1").arg(form->QuestionCount()));
    }
    say(QStringLiteral("peak-kb %1").arg(peakKb()));
    return ok && DriverFailures() == 0 ? 0 : 1;
}
