// SPDX-License-Identifier: MIT
// Fault injection and hostile program folders: the program reports, goes on, shows no page of
// a stale run, keeps the earlier correction file and leaks no file handles.

#include "TestSupport.h"

#include "Application.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <functional>

namespace {

// Plays whole runs in a window opened on folders that are hard to read or write, then checks the
// dialogs, the page shown and the folder itself. The fault tests take a count from openFileHandles
// first, repeat one run with the failure moved on by a line or a byte, and compare the count after
// each run. The parameterised tests build their folder through a function in the case, before
// Open, since start-up is part of what they check.
int openFileHandles()
{
    // QDir::System adds entries that are not plain files, such as devices, pipes and sockets. The
    // number itself means little; the tests compare two counts taken in the same process.
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// Three question files with skipped lines between the questions: 9 lines read, 6 questions.
void writeThreeTests(const ProgramFolder& folder)
{
    folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt", 1}, {"B", "b.txt", 2}, {"C", "c.txt", 3}}));
    folder.Write("a.txt", MakeQuestions({"A1;r;w", "", "A2;r;w;x"}));
    folder.Write("b.txt", MakeQuestions({"; comment", "B1;r;w", "B2;r"}));
    folder.Write("c.txt", MakeQuestions({"C1;r;w;x;y;z", "   ", "C2;r;w"}));
}

// The number of questions among the first `lines` lines read over a.txt, b.txt and c.txt.
int questionsBeforeLine(int line)
{
    // One entry for each line of a.txt, b.txt and c.txt in turn, so it must change together with
    // writeThreeTests: blank lines and the comment line are false.
    static const bool isQuestion[] = {true, false, true, false, true, true, true, false, true};
    int count = 0;
    for (int i = 0; i < line - 1; ++i)
        count += isQuestion[i];
    return count;
}

using FaultInjection = WindowTest;

TEST_F(FaultInjection, AReadFailureAtEveryLineOfAllTestsIsReportedAndLeavesNoStalePage)
{
    writeThreeTests(Folder);
    TFormMain& form = Open();
    const int handles = openFileHandles();

    for (int line = 1; line <= 9; ++line) {
        SCOPED_TRACE(line);
        Trigger(form.miTestAll); // a page of an earlier run is on screen
        ASSERT_TRUE(form.pnlTest->Visible());
        Dialogs.Clear();

        {
            // Lives until the end of this block. The load at the end of the round must read all
            // nine lines again, so the fault may not outlast it.
            InjectedFaults faults;
            faults.FailReadAtLine(line, EIO);
            Trigger(form.miTestAll);
        }

        ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
        EXPECT_EQ(Dialogs.Dialogs()[0].Kind, TDialogKind::Exception);
        EXPECT_EQ(Dialogs.Dialogs()[0].Text, QStringLiteral("I/O error 5."));
        // Questions read before the failing line stay loaded, although no page shows them.
        EXPECT_EQ(form.QuestionCount(), questionsBeforeLine(line));
        EXPECT_EQ(ShownPage(form), Page::None);
        EXPECT_FALSE(form.Timer->Enabled());
        EXPECT_EQ(openFileHandles(), handles);

        // Nothing left on screen can be used, and the next command works again.
        Click(form.btnNext);
        EXPECT_EQ(ShownPage(form), Page::None);
        Trigger(form.miTestAll);
        EXPECT_EQ(form.QuestionCount(), 6);
        EXPECT_TRUE(form.pnlTest->Visible());
    }
}

// A learning run on two questions that fails both once with "Další" and then answers both
// right; the correction file is 2 lines. With the fixture's clock reading, "Další" on the
// first question drawn brings the other one.
void failBothQuestions(TFormMain& form)
{
    Trigger(form.miLearnAll);
    // Two clicks are enough: the first fails the question drawn, the second the other one. If a
    // third were needed, the assertion would end the loop.
    for (int skips = 0; !(form.Questions(1).Failed && form.Questions(2).Failed); ++skips) {
        ASSERT_LT(skips, 2) << "Další did not bring the other question";
        ASSERT_TRUE(Click(form.btnNext));
    }
    EXPECT_EQ(AnswerRightToTheEnd(form, 2), 2);
}

TEST_F(FaultInjection, AWriteFailureAtEveryByteOfTheCorrectionFileKeepsTheEarlierFile)
{
    Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Otázka jedna;r1;w1;x1", "Otázka dvě;r2;w2"}));
    TFormMain& form = Open();

    failBothQuestions(form);
    ASSERT_TRUE(form.pnlStatus->Visible());
    const QByteArray full = Folder.Read("Test.fix");
    ASSERT_EQ(full.count("\r\n"), 2);

    // Shares no beginning with the file a run writes, so even a partly overwritten file would
    // differ from it.
    const QByteArray earlier = "Dřívější;oprava;\r\n";
    const int handles = openFileHandles();
    for (qsizetype point = 0; point < full.size(); ++point) {
        SCOPED_TRACE(point);
        Folder.Write("Test.fix", earlier);
        // Taken after the earlier file is back in place: a temporary file left behind by the
        // failed save would show up as an extra entry.
        const QStringList listing = FolderEntries(Folder);
        Dialogs.Clear();

        {
            InjectedFaults faults;
            faults.FailWriteAfter(point, ENOSPC);
            failBothQuestions(form);
        }

        ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
        EXPECT_EQ(Dialogs.Dialogs()[0].Text, QStringLiteral("I/O error 28."));
        // The failed save does not keep the run from ending on its problem list page.
        EXPECT_TRUE(form.pnlStatus->Visible());
        EXPECT_EQ(Folder.Read("Test.fix"), earlier);
        EXPECT_EQ(FolderEntries(Folder), listing);
        EXPECT_EQ(openFileHandles(), handles);
    }
    failBothQuestions(form);
    EXPECT_EQ(Folder.Read("Test.fix"), full);
}

struct HostileFolder {
    const char* Name;
    // Called before the window opens. Its void return lets a case use ASSERT macros while it
    // builds the folder.
    std::function<void(const ProgramFolder&)> Make;
    int ExpectedQuestions; // after Test › Vše; -1: not checked
    std::vector<QString> ExpectedDialogs;
};

class HostileFolders : public WindowTestWithParam<HostileFolder> { };

TEST_P(HostileFolders, StartLoadWhatTheyCanAndReport)
{
    const HostileFolder& c = GetParam();
    c.Make(Folder);
    TFormMain& form = Open();
    EXPECT_TRUE(Dialogs.Dialogs().empty()); // start-up never complains

    Trigger(form.miTestAll);
    EXPECT_EQ(form.QuestionCount(), c.ExpectedQuestions);
    EXPECT_EQ(Dialogs.Texts(), c.ExpectedDialogs);
    EXPECT_EQ(form.pnlTest->Visible(), c.ExpectedQuestions > 0);

    // Play a short test to its end page; a long one a few steps.
    const int steps = form.QuestionCount() <= 100 ? form.QuestionCount() : 20;
    for (int i = 0; i < steps; ++i)
        Click(form.btnNext);
    // With 30 questions 30 clicks reach the score page; with 163 the loop stops after 20 and the
    // run is still on a question.
    EXPECT_EQ(form.pnlScore->Visible(), c.ExpectedQuestions > 0 && steps == c.ExpectedQuestions);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileFolders,
    ::testing::ValuesIn(std::vector<HostileFolder>{
        {"binary catalogue",
         [](const ProgramFolder& f) { f.Write("Test.ini", PseudoRandomBytes(1 << 20, 2463534242u)); },
         0,
         {}},
        {"hundred megabyte question file",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"Velký", "big.txt", 1}}));
             QByteArray line = "Q" + QByteArray(100 * 1024, 'q') + ";r;w\r\n"; // 102407 bytes
             // 1000 lines make 102,407,000 bytes. The limit of 16,777,216 bytes leaves room for
             // 163 × 102,407 = 16,692,341, and the remaining 84,875 are too few for another line.
             f.Write("big.txt", line.repeated(1000));
         },
         // 16 MiB hold 163 such lines and a part of the 164th.
         163,
         {QStringLiteral("Soubory s otázkami mají dohromady víc než 16 MiB, víc program najednou nenačte. "
                         "Otázky ze souboru big.txt od řádku 164 dál nebyly načteny.")}},
        {"fifty megabyte line",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"Dlouhý", "long.txt", 1}}));
             QByteArray text(50 * 1024 * 1024, 'x');
             // A space at every 80th place but no line break, so the 50 MiB still count as one
             // line.
             for (qsizetype i = 80; i < text.size(); i += 80)
                 text[i] = ' ';
             f.Write("long.txt", "Q1;r\r\n" + text + ";r;w\r\nQ2;r\r\n");
         },
         1,
         {QStringLiteral("Řádek 2 souboru long.txt je delší než 1 MiB, tak dlouhou otázku program nenačte. "
                         "Otázky od tohoto řádku dál nebyly načteny.")}},
        {"sparse hundred gigabyte question file",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"Řídký", "sparse.txt", 1}, {"Dobrý", "ok.txt", 1}}));
             f.Write("sparse.txt", "Q1;r\r\n");
             ASSERT_TRUE(QFile::resize(f.Path() + "sparse.txt", qint64(100) << 30));
             // This question is not loaded: a line that is too long ends the whole load, while a
             // file that cannot be opened is skipped, as the next case shows.
             f.Write("ok.txt", MakeQuestions({"Q;r;w"}));
         },
         1,
         {QStringLiteral("Řádek 2 souboru sparse.txt je delší než 1 MiB, tak dlouhou otázku program nenačte. "
                         "Otázky od tohoto řádku dál nebyly načteny.")}},
        {"named pipes in place of the catalogue's files",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"Roura", "pipe.txt", 1}, {"Dobrý", "ok.txt", 1}}));
             // Opening a pipe for reading normally waits for a writer, and there is none here, so
             // a plain open would hang the test.
             ASSERT_EQ(::mkfifo(QFile::encodeName(f.Path() + "pipe.txt").constData(), 0600), 0);
             f.Write("ok.txt", MakeQuestions({"Q;r;w"}));
         },
         1,
         {OpenFailureText("pipe.txt")}},
        {"a link to a device that never ends",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"Nula", "zero.txt", 1}, {"Dobrý", "ok.txt", 1}}));
             ASSERT_TRUE(QFile::link("/dev/zero", f.Path() + "zero.txt"));
             f.Write("ok.txt", MakeQuestions({"Q;r;w"}));
         },
         1,
         {OpenFailureText("zero.txt")}},
        {"a named pipe in place of the catalogue",
         [](const ProgramFolder& f) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(f.Path() + "Test.ini").constData(), 0600), 0);
         },
         0,
         {}},
        {"NUL bytes everywhere",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", Bytes("[Tests]\r\nCount=1\0\r\n[Test1]\r\nFile=n.txt\r\n\0\0\0"));
             f.Write("n.txt", Bytes("Q\0x;\0r;w\r\n\0;\0\r\n"));
         },
         1,
         {}},
        {"directory in place of a question file",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"Složka", "dir", 1}, {"Dobrý", "ok.txt", 1}}));
             QDir(f.Path()).mkdir("dir");
             f.Write("ok.txt", MakeQuestions({"Q;r;w"}));
         },
         1,
         {OpenFailureText("dir")}},
        {"directory in place of the catalogue",
         [](const ProgramFolder& f) { QDir(f.Path()).mkdir("Test.ini"); },
         0,
         {}},
        {"ten thousand tests declared",
         [](const ProgramFolder& f) {
             // All 10000 sections name the same file with one question, so the 30 questions
             // expected mean that 30 of the tests are used.
             QByteArray ini = "[Tests]\r\nCount=10000\r\n";
             for (int n = 1; n <= 10000; ++n)
                 ini += "[Test" + QByteArray::number(n) + "]\r\nFile=q.txt\r\n";
             f.Write("Test.ini", ini);
             f.Write("q.txt", MakeQuestions({"Q;r;w"}));
         },
         30,
         {}},
        {"deep relative paths",
         [](const ProgramFolder& f) {
             QByteArray deep;
             for (int i = 0; i < 40; ++i)
                 deep += "d" + QByteArray::number(i) + "/";
             QDir(f.Path()).mkpath(QString::fromLatin1(deep));
             f.Write(QString::fromLatin1(deep) + "q.txt", MakeQuestions({"Hluboko;r;w"}));
             // The first path lies 40 folders down and loads. The second climbs to the root, whose
             // parent is itself, and names a file that is not there. The third name has 304
             // characters, more than the 255 bytes usual file systems allow. The two failures are
             // reported in catalogue order.
             f.Write("Test.ini", MakeCatalogue({{"Hluboko", deep + "q.txt", 1},
                                                {"Nahoru", QByteArray("../").repeated(64) + "nic.txt", 1},
                                                {"Příliš dlouhé", QByteArray(300, 'x') + ".txt", 1}}));
         },
         1,
         {OpenFailureText(QString::fromLatin1(QByteArray("../").repeated(64) + "nic.txt")),
          OpenFailureText(QString(300, QLatin1Char('x')) + ".txt")}},
    }),
    NameOfCase());

// Something else in the correction file's place: Opravy and the save at the end of a run
// both report it, it stays as it was, and a pipe never blocks the program.
struct NotAFileCase {
    const char* Name;
    std::function<bool(const QByteArray& path)> Make;
    std::function<bool(const struct stat&)> IsStill;
};

class CorrectionFileInPlace : public WindowTestWithParam<NotAFileCase> { };

TEST_P(CorrectionFileInPlace, IsReportedAndKept)
{
    const NotAFileCase& c = GetParam();
    Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q;r;w"}));
    const QByteArray fix = QFile::encodeName(Folder.Path() + "Test.fix");
    ASSERT_TRUE(c.Make(fix));
    TFormMain& form = Open();

    Trigger(form.miFix);
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{OpenFailureText("Test.fix")});
    EXPECT_EQ(ShownPage(form), Page::None);

    Dialogs.Clear();
    Trigger(form.miLearnAll);
    // The only question answered right ends the run, and the end of the run tries to save.
    Click(RightButton(form));
    EXPECT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{OpenFailureText("Test.fix")});
    struct stat info { };
    // lstat looks at the entry itself, so a symbolic link put in its place would not pass for the
    // original.
    ASSERT_EQ(::lstat(fix.constData(), &info), 0);
    EXPECT_TRUE(c.IsStill(info));
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, CorrectionFileInPlace,
    ::testing::ValuesIn(std::vector<NotAFileCase>{
        {"a directory", [](const QByteArray& path) { return ::mkdir(path.constData(), 0700) == 0; },
         [](const struct stat& info) { return S_ISDIR(info.st_mode); }},
        {"a named pipe", [](const QByteArray& path) { return ::mkfifo(path.constData(), 0600) == 0; },
         [](const struct stat& info) { return S_ISFIFO(info.st_mode); }},
    }),
    NameOfCase());

} // namespace
