// SPDX-License-Identifier: MIT
// quiz-scenario: runs the trainer's window offscreen through a few steps and prints what a
// user would see, one line per event. The tests run it as another user (to meet file
// permissions that root ignores), in a folder it was copied into (to meet the program
// folder as the executable finds it), or twice at once.
//
// Usage: quiz-scenario [--folder DIR] [--crash-after BYTES] [--fail-write-after BYTES]
//                      [--slow-write MS] [--meet DIR] [--meet-writing DIR] STEP...
//   menu       print the titles of the Test menu's tests ("test <title>")
//   learn N    choose Učení › test N (0: Vše)
//   fix        choose Učení › Opravy
//   fail-all   answer every question once wrong, then right, until the run ends
//   right-all  answer every question right until the run ends
// --crash-after ends the process as a crash would (status 70) once that many bytes are written;
// --fail-write-after makes writing fail with "disk full" from then on; --meet waits before the
// answer that ends a learning run without a Limit until another scenario given the same
// folder has come that far too, so that the two save at once; --meet-writing waits, at the first
// write of a file, until another scenario given the same folder is inside a write too, and says
// "met-writing <scenarios>" (2 when they met).
// Every run prints "user <uid>" first, then "dialog <text>" for each message box, and
// "page <name>" and "questions <count>" after each step; at the end "peak-kb <VmHWM>" and
// "timing <last click> <first write> <last write>": when the click that ended the last run
// began, when the first write of a file began and when the last one ended, in nanoseconds of
// the machine's monotonic clock (0: none), for telling whether two scenarios saved at once.
// Exit status 0, or 1 when a step could not be done.

#include "Fixtures.h"
#include "FormMainTest.h"
#include "WindowDriver.h"

#include "Application.h"
#include "Dialogs.h"
#include "Paths.h"
#include "TextCodec.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <chrono>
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

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Leaves this process's id in `folder` and waits, up to a minute, until another one's is there
// too; how many were there in the end.
int meetIn(const QString& folder)
{
    QFile mark(folder + QStringLiteral("/%1").arg(QCoreApplication::applicationPid()));
    mark.open(QIODevice::WriteOnly);
    mark.close();
    qsizetype met = 0;
    for (int waited = 0; waited < 60000; waited += 10) {
        met = QDir(folder).entryList(QDir::Files).size();
        if (met >= 2)
            break;
        QThread::msleep(10);
    }
    return static_cast<int>(met);
}

// The faults of the command line, noting when the first write began and the last one ended.
class TimedFaults : public InjectedFaults {
public:
    qsizetype BeforeWrite(qsizetype size, TWriteKind kind, int& error) override
    {
        if (FirstWrite == 0) {
            FirstWrite = nowNs();
            if (!MeetWriting.isEmpty())
                say(QStringLiteral("met-writing %1").arg(meetIn(MeetWriting)));
        }
        return InjectedFaults::BeforeWrite(size, kind, error);
    }
    void AfterWrite(qsizetype written, TWriteKind kind) override
    {
        InjectedFaults::AfterWrite(written, kind);
        LastWrite = nowNs();
    }

    qint64 FirstWrite = 0;
    qint64 LastWrite = 0;
    QString MeetWriting; // --meet-writing
};

qint64 gLastClick = 0; // when the last click began
QString gMeeting;      // --meet: the folder where two scenarios meet

// Waits in the meeting folder until another scenario has come there too.
void meet()
{
    if (meetIn(gMeeting) < 2)
        say(QStringLiteral("no other scenario came to the meeting"));
}

bool timedClick(TButton* button)
{
    gLastClick = nowNs();
    return Click(button);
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
            if (!timedClick(wrong))
                return false;
            FireTimer(form);
            continue;
        }
        // Right now, with no Limit, this is the answer that ends the run.
        if (!gMeeting.isEmpty() && form.Learning() && form.Limit() == 0 &&
            form.RightCount() + 1 == form.QuestionCount())
            meet();
        if (!timedClick(RightButton(form)))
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

    TimedFaults faults;
    int i = 1;
    for (; i < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "--folder" && i + 1 < argc)
            SetProgramDirectory(QByteArray(argv[++i]));
        else if (option == "--crash-after" && i + 1 < argc)
            faults.CrashAfter(std::atoll(argv[++i]));
        else if (option == "--fail-write-after" && i + 1 < argc)
            faults.FailWriteAfter(std::atoll(argv[++i]), ENOSPC);
        else if (option == "--slow-write" && i + 1 < argc)
            faults.DelayWrites(std::atoi(argv[++i]));
        else if (option == "--meet" && i + 1 < argc)
            gMeeting = QString::fromLocal8Bit(argv[++i]);
        else if (option == "--meet-writing" && i + 1 < argc)
            faults.MeetWriting = QString::fromLocal8Bit(argv[++i]);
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
    say(QStringLiteral("timing %1 %2 %3").arg(gLastClick).arg(faults.FirstWrite).arg(faults.LastWrite));
    return ok && DriverFailures() == 0 ? 0 : 1;
}
