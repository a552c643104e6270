// SPDX-License-Identifier: MIT
// Files as people really keep them: names written on Windows, catalogues saved as UTF-16,
// menus whose separators must all show, the correction file in folders and with permissions
// of every kind (met as an ordinary user, since root ignores permissions), two programs
// saving at once, a crash while saving, and a program folder whose name is not UTF-8.

#include "TestSupport.h"

#include "platform/IniFiles.h"
#include "platform/Paths.h"
#include "platform/TextFiles.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// ---- Running the window in a process of its own ------------------------------------------

struct ScenarioRun {
    int ExitCode = -1;
    QStringList Lines; // what it printed, line by line
    QString Errors;

    QStringList Dialogs() const
    {
        QStringList texts;
        for (const QString& line : Lines) {
            if (line.startsWith(QLatin1String("dialog ")))
                texts << line.mid(7);
        }
        return texts;
    }
    // The value of the last line that starts with `key`.
    QString Last(const QString& key) const
    {
        for (qsizetype i = Lines.size() - 1; i >= 0; --i) {
            if (Lines[i].startsWith(key + QLatin1Char(' ')))
                return Lines[i].mid(key.size() + 1);
        }
        return QString();
    }
};

bool IsRoot()
{
    return ::geteuid() == 0;
}

// The user the permission tests run as: "nobody" when the tests run as root (who would pass
// every permission check), else the user running them.
uid_t OrdinaryUid()
{
    return IsRoot() ? 65534 : ::getuid();
}

gid_t OrdinaryGid()
{
    return IsRoot() ? 65534 : ::getgid();
}

// Makes path belong to the ordinary user (as root) with the given mode.
void GiveToUser(const QString& path, mode_t mode)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (IsRoot())
        ASSERT_EQ(::lchown(bytes.constData(), OrdinaryUid(), OrdinaryGid()), 0) << bytes.constData();
    ASSERT_EQ(::chmod(bytes.constData(), mode), 0) << bytes.constData();
}

// Makes path belong to someone other than the ordinary user (root, when the tests run as
// root; else the user who runs them, whose own permission bits then apply).
void KeepFromUser(const QString& path, mode_t mode)
{
    const QByteArray bytes = QFile::encodeName(path);
    ASSERT_EQ(::chmod(bytes.constData(), mode), 0) << bytes.constData();
}

// Runs quiz-scenario with the arguments; asUser: as the ordinary user (uid: another one);
// dataHome: the user's $XDG_DATA_HOME. The executable is copied to a folder every user may
// read first, since the build folder may be private.
ScenarioRun RunScenario(const QStringList& arguments, bool asUser = false, const QString& dataHome = QString(),
                        uid_t uid = 0)
{
    static QTemporaryDir shared(QDir::tempPath() + QStringLiteral("/quiz-scenario-XXXXXX"));
    const QString copy = shared.path() + QStringLiteral("/quiz-scenario");
    if (!QFile::exists(copy)) {
        QFile::copy(QStringLiteral(QUIZ_SCENARIO_EXE), copy);
        ::chmod(QFile::encodeName(shared.path()).constData(), 0755);
        ::chmod(QFile::encodeName(copy).constData(), 0755);
    }
    QString program = copy;
    QStringList args = arguments;
    if (asUser && IsRoot()) {
        args = QStringList{QStringLiteral("--reuid=%1").arg(uid != 0 ? uid : OrdinaryUid()),
                           QStringLiteral("--regid=%1").arg(OrdinaryGid()),
                           QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
            + arguments;
        program = QStringLiteral("setpriv");
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), QDir::tempPath());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!dataHome.isEmpty())
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    ScenarioRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.Errors = QStringLiteral("did not finish");
        return run;
    }
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.Errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

std::string Describe(const ScenarioRun& run)
{
    return Str(run.Lines.join(QLatin1Char('\n')) + QStringLiteral("\n-- stderr:\n") + run.Errors);
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct stat StatOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// ---- The correction file as an ordinary user ---------------------------------------------

// A program folder the ordinary user may enter, with one test of three questions; every run
// fails all three, so Test.fix gets all three.
class UserFolder : public WindowTest {
protected:
    void SetUp() override
    {
        Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}}));
        Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2", "Q3;R3;W3"}));
        ASSERT_TRUE(Homes.isValid());
        GiveToUser(Homes.path(), 0755);
    }

    QString Fix() const { return Folder.Path() + QStringLiteral("Test.fix"); }

    // A user's own data folder ($XDG_DATA_HOME), theirs alone.
    QString DataHome(uid_t uid = 0) const
    {
        const QString path = Homes.path() + QStringLiteral("/data-%1").arg(uid);
        QDir().mkpath(path);
        const QByteArray bytes = QFile::encodeName(path);
        if (IsRoot())
            ::chown(bytes.constData(), uid != 0 ? uid : OrdinaryUid(), OrdinaryGid());
        ::chmod(bytes.constData(), 0700);
        return path;
    }

    // The correction files below a data folder.
    static QStringList KeptIn(const QString& dataHome)
    {
        QStringList files;
        QDirIterator it(dataHome, {QStringLiteral("Test.fix")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    ScenarioRun Run(const QStringList& steps, uid_t uid = 0) const
    {
        return RunScenario(QStringList{QStringLiteral("--folder"), Folder.Path()} + steps, true, DataHome(uid), uid);
    }

    ScenarioRun FailAll() const { return Run({QStringLiteral("learn"), QStringLiteral("1"), QStringLiteral("fail-all")}); }

    QTemporaryDir Homes;

    static constexpr char Written[] = "Q1;R1;W1;\r\nQ2;R2;W2;\r\nQ3;R3;W3;\r\n";
};

TEST_F(UserFolder, TheScenarioRunsAsAnOrdinaryUser)
{
    GiveToUser(Folder.Path(), 0755);
    const ScenarioRun run = FailAll();
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);
    EXPECT_EQ(run.Last("user").toUInt(), OrdinaryUid()) << Describe(run);
    EXPECT_NE(run.Last("user"), QStringLiteral("0")) << "the permission tests would prove nothing as root";
    EXPECT_EQ(run.Last("page"), QStringLiteral("status"));
    EXPECT_EQ(ReadBytes(Fix()), QByteArray(Written));
}

TEST_F(UserFolder, AReadOnlyCorrectionFileIsRefusedAndKept)
{
    GiveToUser(Folder.Path(), 0755);
    Folder.Write("Test.fix", "KEPT;X;\r\n");
    GiveToUser(Fix(), 0444);
    const struct stat before = StatOf(Fix());

    const ScenarioRun run = FailAll();
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);
    ASSERT_NE(run.Last("user"), QStringLiteral("0"));
    EXPECT_EQ(run.Last("page"), QStringLiteral("status")) << "the run did not reach its end";
    EXPECT_EQ(run.Dialogs(), QStringList{OpenFailureText("Test.fix")}) << Describe(run);
    EXPECT_EQ(ReadBytes(Fix()), QByteArray("KEPT;X;\r\n"));
    const struct stat after = StatOf(Fix());
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
    EXPECT_EQ(FolderEntries(Folder), (QStringList{"Test.fix", "Test.ini", "a.txt"}));
}

TEST_F(UserFolder, AFolderThatTakesNoNewFileHasItsCorrectionFileRewrittenInPlace)
{
    Folder.Write("Test.fix", "OLD;X;\r\n");
    GiveToUser(Fix(), 0644);
    KeepFromUser(Folder.Path(), 0555); // the user may enter the folder, not add to it
    const struct stat before = StatOf(Fix());

    const ScenarioRun run = FailAll();
    GiveToUser(Folder.Path(), 0755); // so the folder can be removed
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);
    ASSERT_NE(run.Last("user"), QStringLiteral("0"));
    EXPECT_EQ(run.Last("page"), QStringLiteral("status"));
    EXPECT_TRUE(run.Dialogs().isEmpty()) << Describe(run);
    EXPECT_EQ(ReadBytes(Fix()), QByteArray(Written));
    EXPECT_EQ(StatOf(Fix()).st_ino, before.st_ino) << "rewritten in place, not replaced";
}

// A program folder installed for everyone: each user keeps a correction file of their own,
// and Opravy finds it there.
TEST_F(UserFolder, AFolderThatIsNotTheUsersKeepsTheCorrectionFileInTheUsersDataFolder)
{
    KeepFromUser(Folder.Path(), 0555);
    const ScenarioRun run = Run({QStringLiteral("learn"), QStringLiteral("1"), QStringLiteral("fail-all"),
                                 QStringLiteral("fix")});
    GiveToUser(Folder.Path(), 0755);
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);
    ASSERT_NE(run.Last("user"), QStringLiteral("0"));
    EXPECT_TRUE(run.Dialogs().isEmpty()) << Describe(run);
    EXPECT_EQ(run.Last("questions"), QStringLiteral("3")) << "Opravy did not find the user's file";
    EXPECT_FALSE(Folder.Exists("Test.fix"));
    const QStringList kept = KeptIn(DataHome());
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].contains(QStringLiteral("/quiz-trainer/"))) << Str(kept[0]);
    EXPECT_EQ(ReadBytes(kept[0]), QByteArray(Written));
    EXPECT_EQ(StatOf(kept[0]).st_uid, OrdinaryUid());
}

TEST_F(UserFolder, TwoUsersOfOneInstalledFolderKeepTwoFiles)
{
    if (!IsRoot())
        GTEST_SKIP() << "two users need root to be run as";
    Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "b.txt"}}));
    Folder.Write("b.txt", MakeQuestions({"P1;S1;V1", "P2;S2;V2"}));
    KeepFromUser(Folder.Path(), 0555);
    const uid_t first = OrdinaryUid();
    const uid_t second = OrdinaryUid() - 1;
    const ScenarioRun one = Run({QStringLiteral("learn"), QStringLiteral("1"), QStringLiteral("fail-all")}, first);
    const ScenarioRun two = Run({QStringLiteral("learn"), QStringLiteral("2"), QStringLiteral("fail-all")}, second);
    ASSERT_EQ(one.ExitCode, 0) << Describe(one);
    ASSERT_EQ(two.ExitCode, 0) << Describe(two);
    EXPECT_EQ(one.Last("user").toUInt(), first);
    EXPECT_EQ(two.Last("user").toUInt(), second);
    const QStringList firstFiles = KeptIn(DataHome(first));
    const QStringList secondFiles = KeptIn(DataHome(second));
    ASSERT_EQ(firstFiles.size(), 1);
    ASSERT_EQ(secondFiles.size(), 1);
    EXPECT_EQ(ReadBytes(firstFiles[0]), QByteArray(Written));
    EXPECT_EQ(ReadBytes(secondFiles[0]), QByteArray("P1;S1;V1;\r\nP2;S2;V2;\r\n"));
    // Each user's Opravy gets their own questions back.
    EXPECT_EQ(Run({QStringLiteral("fix")}, first).Last("questions"), QStringLiteral("3"));
    EXPECT_EQ(Run({QStringLiteral("fix")}, second).Last("questions"), QStringLiteral("2"));
    GiveToUser(Folder.Path(), 0755);
}

// A correction file the user may not write, in a folder that is not theirs either: the user
// keeps their own instead.
TEST_F(UserFolder, AnUnwritableCorrectionFileInAFolderNotTheUsersLeadsToTheUsersOwn)
{
    Folder.Write("Test.fix", "SHARED;X;\r\n");
    KeepFromUser(Fix(), 0444);
    KeepFromUser(Folder.Path(), 0555);
    const ScenarioRun run = FailAll();
    GiveToUser(Folder.Path(), 0755);
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);
    ASSERT_NE(run.Last("user"), QStringLiteral("0"));
    EXPECT_TRUE(run.Dialogs().isEmpty()) << Describe(run);
    EXPECT_EQ(ReadBytes(Fix()), QByteArray("SHARED;X;\r\n"));
    ASSERT_EQ(KeptIn(DataHome()).size(), 1);
}

TEST_F(UserFolder, AnUnreadableCorrectionFileIsSavedReadableAndOpravyLoadsIt)
{
    GiveToUser(Folder.Path(), 0755);
    Folder.Write("Test.fix", "OLD;X;\r\n");
    GiveToUser(Fix(), 0220); // writable, not readable

    const ScenarioRun run = RunScenario({QStringLiteral("--folder"), Folder.Path(), QStringLiteral("fix"),
                                         QStringLiteral("learn"), QStringLiteral("1"), QStringLiteral("fail-all"),
                                         QStringLiteral("fix")},
                                        true);
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);
    ASSERT_NE(run.Last("user"), QStringLiteral("0"));
    // Opravy before: the file cannot be read; after the run it can, and holds the questions.
    EXPECT_EQ(run.Dialogs(), QStringList{OpenFailureText("Test.fix")}) << Describe(run);
    EXPECT_EQ(run.Last("questions"), QStringLiteral("3")) << Describe(run);
    EXPECT_EQ(run.Last("page"), QStringLiteral("test"));
    EXPECT_EQ(StatOf(Fix()).st_mode & 0600, 0600u);
    EXPECT_EQ(StatOf(Fix()).st_uid, OrdinaryUid());
}

TEST_F(UserFolder, TwoProgramsRewritingInPlaceAtOnceLeaveOneWholeFile)
{
    Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "b.txt"}}));
    Folder.Write("b.txt", MakeQuestions({"P1;S1;V1", "P2;S2;V2"}));
    Folder.Write("Test.fix", "OLD;X;\r\n");
    GiveToUser(Fix(), 0644);
    KeepFromUser(Folder.Path(), 0555);

    // Each write of a piece waits, so the two saves surely overlap.
    QList<ScenarioRun> runs;
    std::thread other([&] {
        runs.append(RunScenario({QStringLiteral("--folder"), Folder.Path(), QStringLiteral("--slow-write"),
                                 QStringLiteral("300"), QStringLiteral("learn"), QStringLiteral("2"),
                                 QStringLiteral("fail-all")},
                                true));
    });
    const ScenarioRun mine = RunScenario({QStringLiteral("--folder"), Folder.Path(), QStringLiteral("--slow-write"),
                                          QStringLiteral("300"), QStringLiteral("learn"), QStringLiteral("1"),
                                          QStringLiteral("fail-all")},
                                         true);
    other.join();
    GiveToUser(Folder.Path(), 0755);
    ASSERT_EQ(mine.ExitCode, 0) << Describe(mine);
    ASSERT_EQ(runs.size(), 1);
    ASSERT_EQ(runs[0].ExitCode, 0) << Describe(runs[0]);
    const QByteArray fix = ReadBytes(Fix());
    EXPECT_TRUE(fix == Written || fix == "P1;S1;V1;\r\nP2;S2;V2;\r\n") << Printable(fix);
}

// ---- The correction file on disk ---------------------------------------------------------

TEST_F(UserFolder, ASymbolicLinkStaysALinkAndTheFileItPointsToGetsTheContent)
{
    ASSERT_TRUE(QDir(Folder.Path()).mkdir("keep"));
    Folder.Write("keep/real.fix", "OLD;X;\r\n");
    ASSERT_TRUE(QFile::link(QStringLiteral("keep/real.fix"), Fix()));  // relative, as users make them
    ASSERT_TRUE(QFile::link(QStringLiteral("keep/new.fix"), Folder.Path() + "dangling")); // made on saving

    const ScenarioRun run = RunScenario({QStringLiteral("--folder"), Folder.Path(), QStringLiteral("learn"),
                                         QStringLiteral("1"), QStringLiteral("fail-all")});
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);
    EXPECT_TRUE(run.Dialogs().isEmpty()) << Describe(run);
    EXPECT_TRUE(S_ISLNK(StatOf(Fix()).st_mode));
    EXPECT_EQ(QFile::symLinkTarget(Fix()), Folder.Path() + "keep/real.fix");
    EXPECT_EQ(ReadBytes(Folder.Path() + "keep/real.fix"), QByteArray(Written));
    EXPECT_EQ(FolderEntries(Folder), (QStringList{"Test.fix", "Test.ini", "a.txt", "dangling", "keep"}));
    EXPECT_EQ(QDir(Folder.Path() + "keep").entryList(QDir::Files | QDir::Hidden), QStringList{"real.fix"});

    // A link to a file not there yet: the file is made where the link points.
    ASSERT_TRUE(QFile::remove(Fix()));
    ASSERT_TRUE(QFile::rename(Folder.Path() + "dangling", Fix()));
    const ScenarioRun again = RunScenario({QStringLiteral("--folder"), Folder.Path(), QStringLiteral("learn"),
                                           QStringLiteral("1"), QStringLiteral("fail-all")});
    ASSERT_EQ(again.ExitCode, 0) << Describe(again);
    EXPECT_TRUE(S_ISLNK(StatOf(Fix()).st_mode));
    EXPECT_EQ(ReadBytes(Folder.Path() + "keep/new.fix"), QByteArray(Written));
}

TEST_F(UserFolder, ACrashWhileSavingLeavesTheEarlierFileAndNothingElse)
{
    // Enough questions that the save writes several pieces before the crash.
    Folder.Write("a.txt", NumberedQuestions("Q" + QByteArray(200, 'q'), 1, 1000));
    Folder.Write("Test.fix", "OLD;X;\r\n");
    const QStringList before = FolderEntries(Folder);
    for (const char* crashAfter : {"0", "70000", "150000"}) {
        SCOPED_TRACE(crashAfter);
        const ScenarioRun run = RunScenario({QStringLiteral("--folder"), Folder.Path(), QStringLiteral("--crash-after"),
                                             QString::fromLatin1(crashAfter), QStringLiteral("learn"),
                                             QStringLiteral("1"), QStringLiteral("fail-all")});
        EXPECT_EQ(run.ExitCode, 70) << "the simulated crash did not happen\n" << Describe(run);
        EXPECT_EQ(FolderEntries(Folder), before);
        EXPECT_EQ(ReadBytes(Fix()), QByteArray("OLD;X;\r\n"));
    }
}

TEST_F(UserFolder, TwoProgramsSavingAtOnceLeaveOneWholeFile)
{
    // Two tests of 1000 long questions each; every piece written waits, so the saves overlap.
    Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "b.txt"}}));
    Folder.Write("a.txt", NumberedQuestions("A" + QByteArray(300, 'a'), 1, 1000));
    Folder.Write("b.txt", NumberedQuestions("B" + QByteArray(300, 'b'), 1, 1000));
    const auto save = [&](const char* test) {
        return RunScenario({QStringLiteral("--folder"), Folder.Path(), QStringLiteral("--slow-write"),
                            QStringLiteral("60"), QStringLiteral("learn"), QString::fromLatin1(test),
                            QStringLiteral("fail-all")});
    };
    ScenarioRun other;
    std::thread thread([&] { other = save("2"); });
    const ScenarioRun mine = save("1");
    thread.join();
    ASSERT_EQ(mine.ExitCode, 0) << Describe(mine);
    ASSERT_EQ(other.ExitCode, 0) << Describe(other);
    const QByteArray fix = ReadBytes(Fix());
    QByteArray a;
    QByteArray b;
    for (int i = 1; i <= 1000; ++i) {
        a += "A" + QByteArray(300, 'a') + QByteArray::number(i) + ";R;W;\r\n";
        b += "B" + QByteArray(300, 'b') + QByteArray::number(i) + ";R;W;\r\n";
    }
    EXPECT_TRUE(fix == a || fix == b) << "a mix of " << fix.size() << " bytes";
    EXPECT_EQ(FolderEntries(Folder), (QStringList{"Test.fix", "Test.ini", "a.txt", "b.txt"}));
}

// ---- The program folder ------------------------------------------------------------------

// A folder named in Windows-1250 ("složka"), holding the program with a catalogue that names
// its file in Windows-1250 too, stored under its UTF-8 name as copies from Windows are. Paths
// here are bytes (std::filesystem takes them as they are); Qt's text paths cannot name them.
TEST(ProgramFolderName, ThatIsNotUtf8IsFoundAsBytes)
{
    namespace fs = std::filesystem;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const fs::path folder = fs::path(QFile::encodeName(root.path()).toStdString()) / std::string("slo\xBEka");
    fs::create_directory(folder);
    const auto write = [&](const std::string& name, const QByteArray& bytes) {
        std::FILE* f = std::fopen((folder / name).c_str(), "wb");
        ASSERT_NE(f, nullptr) << (folder / name);
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f);
        std::fclose(f);
    };
    write("Test.ini", MakeCatalogue({{"\xC8" "e\x9Atina", "\xE8" "esky.txt"}}));
    write("\xC4\x8D" "esky.txt", MakeQuestions({"Q1;R;W"}));
    fs::copy_file(QFile::encodeName(QStringLiteral(QUIZ_SCENARIO_EXE)).toStdString(), folder / "quiz-scenario");
    // Started through a link with a plain name, it still finds the folder it really is in.
    fs::create_symlink(folder / "quiz-scenario", fs::path(QFile::encodeName(root.path()).toStdString()) / "run");

    QProcess process;
    process.setProcessEnvironment([] {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return e;
    }());
    process.start(root.path() + QStringLiteral("/run"),
                  {QStringLiteral("menu"), QStringLiteral("learn"), QStringLiteral("1"), QStringLiteral("fail-all")});
    const bool finished = process.waitForFinished(60000);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const bool written = fs::exists(folder / "Test.fix");
    fs::remove_all(folder); // QTemporaryDir could not name it
    ASSERT_TRUE(finished);
    EXPECT_EQ(process.exitCode(), 0) << Str(out) << process.readAllStandardError().constData();
    EXPECT_TRUE(out.contains(QStringLiteral("test Čeština\n"))) << Str(out);
    EXPECT_TRUE(out.contains(QStringLiteral("questions 1\n"))) << Str(out);
    EXPECT_FALSE(out.contains(QStringLiteral("dialog"))) << Str(out);
    EXPECT_TRUE(written) << "Test.fix was not written in the program folder";
}

// The question store no longer lives on the stack: the program starts with a small one.
TEST(ProgramStart, NeedsNoBigStack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUIZ_APP_EXE), folder.path() + QStringLiteral("/Test")));
    QProcess process;
    process.setProcessEnvironment([] {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return e;
    }());
    // 160 KiB: less than the store alone needs. The program runs until the timeout ends it.
    process.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                           QStringLiteral("ulimit -s 160 && exec timeout 3 '%1/Test'").arg(folder.path())});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 124) << "124: still running when the timeout came; 139: a crash";
}

// ---- Names, encodings and separators through the window --------------------------------

struct NameCase {
    const char* Name;
    QByteArray File;  // as the catalogue names it
    QString OnDisk;   // where the file is; empty: nowhere
    int Questions;
    QStringList Dialogs;
};

class CatalogueNames : public WindowTestWithParam<NameCase> {};

TEST_P(CatalogueNames, AreFoundAsAWindowsAuthorMeantThem)
{
    const NameCase& c = GetParam();
    Folder.Write("Test.ini", MakeCatalogue({{"T", c.File}}));
    if (!c.OnDisk.isEmpty()) {
        QDir(Folder.Path()).mkpath(QFileInfo(c.OnDisk).path());
        Folder.Write(c.OnDisk, MakeQuestions({"Q1;R;W", "Q2;R;W"}));
    }
    TFormMain& form = Open();
    ASSERT_TRUE(Trigger(TestItem(form, 1)));
    EXPECT_EQ(form.QuestionCount(), c.Questions);
    const std::vector<QString> texts = Dialogs.Texts();
    EXPECT_EQ(QStringList(texts.begin(), texts.end()), c.Dialogs);
}

// A file whose name on disk is not valid UTF-8 cannot be written through a QString path.
TEST(CatalogueNames, AreFoundUnderTheirWindows1250Bytes)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    folder.Write("Test.ini", MakeCatalogue({{"T", "\xE8" "esky.txt"}, {"U", "TESTY\\\xE8" "esky.TXT"}}));
    const QByteArray path = QFile::encodeName(folder.Path());
    ASSERT_EQ(::mkdir((path + "testy").constData(), 0755), 0);
    for (const QByteArray& name : {QByteArray("\xE8" "esky.txt"), QByteArray("testy/\xE8" "esky.txt")}) {
        FILE* f = std::fopen((path + name).constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("Q1;R;W\r\n", f);
        std::fclose(f);
    }
    TFormMain form;
    form.show();
    ASSERT_TRUE(Trigger(TestItem(form, 1)));
    EXPECT_EQ(form.QuestionCount(), 1);
    ASSERT_TRUE(Trigger(TestItem(form, 2)));
    EXPECT_EQ(form.QuestionCount(), 1);
    EXPECT_TRUE(dialogs.Dialogs().empty());
    // The folder's own removal cannot name these files.
    ::unlink((path + "\xE8" "esky.txt").constData());
    ::unlink((path + "testy/\xE8" "esky.txt").constData());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueNames,
    ::testing::ValuesIn(std::vector<NameCase>{
        {"Windows-1250 name stored under its UTF-8 name", "\xE8" "esky.txt", QStringLiteral("česky.txt"), 2, {}},
        {"Windows-1250 name, UTF-8 name in other case", "\xC8" "ESKY.TXT", QStringLiteral("česky.txt"), 2, {}},
        {"Windows-1250 name with a backslash", "Testy\\\xE8" "esky.txt", QStringLiteral("testy/Česky.txt"), 2, {}},
        {"UTF-8 name in other case", "ČESKY.txt", QStringLiteral("česky.txt"), 2, {}},
        {"a missing Windows-1250 name is reported as the catalogue gives it", "\xE8" "esky.txt", QString(), 0,
         {QStringLiteral("Nepodařilo se otevřít soubor česky.txt")}},
    }),
    NameOfCase());

struct Utf16Case {
    const char* Name;
    QStringConverter::Encoding Encoding;
    QByteArray Mark;
};

class Utf16Catalogue : public WindowTestWithParam<Utf16Case> {};

TEST_P(Utf16Catalogue, ReadsAsItsUtf8Form)
{
    const Utf16Case& c = GetParam();
    const QString text = QStringLiteral("[Tests]\r\nTimeout=4\r\nCount=2\r\nLimit=7\r\n[Test1]\r\nTitle=Zeměpis\r\n"
                                        "File=země.txt\r\nRating=3\r\n[test2]\r\ntitle = \"Čeština\"\r\nfile=c.txt\r\n");
    QStringEncoder encoder(c.Encoding);
    Folder.Write("Test.ini", c.Mark + QByteArray(encoder.encode(text)));
    Folder.Write("země.txt", MakeQuestions({"Kde?;Tady;Tam"}));
    TFormMain& form = Open();
    ASSERT_EQ(form.TestCount(), 2);
    EXPECT_EQ(form.Timer->Interval(), 4000);
    EXPECT_EQ(form.Limit(), 7);
    EXPECT_EQ(form.Tests(1).Title, QStringLiteral("Zeměpis").toUtf8());
    EXPECT_EQ(form.Tests(1).FileName, QStringLiteral("země.txt").toUtf8());
    EXPECT_EQ(form.Tests(1).Rating, 3);
    EXPECT_EQ(form.Tests(2).Title, QStringLiteral("Čeština").toUtf8());
    EXPECT_EQ(TestItem(form, 2)->Caption(), QStringLiteral("Čeština"));
    ASSERT_TRUE(Trigger(TestItem(form, 1)));
    EXPECT_EQ(form.QuestionCount(), 1);
}

// A character beyond U+FFFF is two UTF-16 units; a piece of the text that ends between them
// (or inside the second one) must not break it into two.
TEST(Utf16CatalogueInPieces, KeepsACharacterWhosePairOfUnitsIsSplitBetweenThem)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    const QString text = QStringLiteral("[T]\r\nk=a\U0001F600b\U0001F600\r\nlast=\U0001F600");
    const QByteArray content = "\xFF\xFE" + QByteArray(encoder.encode(text));
    for (qsizetype piece = 1; piece <= 16; ++piece) {
        SCOPED_TRACE(piece);
        const TIniFile ini = TIniFile::FromContent(content, TIniFile::Keep::Values, {}, piece);
        EXPECT_EQ(ini.ReadString("T", "k", "<default>"), QStringLiteral("a\U0001F600b\U0001F600").toUtf8());
        EXPECT_EQ(ini.ReadString("T", "last", "<default>"), QStringLiteral("\U0001F600").toUtf8());
    }
}

// A Ctrl+Z right after the last byte the limit lets in ends the text there, as the end of
// the file would: the reading is whole, not stopped for too much text.
TEST(TextReader, ACtrlZRightAfterTheByteLimitEndsTheText)
{
    struct Case {
        const char* Name;
        QByteArray Bytes;
        TReadStatus Last;
    };
    const QByteArray text = "Q1;A\r\nQ2;B"; // 11 bytes
    const Case cases[] = {
        {"Ctrl+Z next", text + "\x1A" + "more", TReadStatus::Line},
        {"the end next", text, TReadStatus::Line},
        {"text next", text + "x", TReadStatus::TooMuchText},
        {"UTF-16, Ctrl+Z next", Bytes("\xFF\xFEQ\0" "1\0;\0A\0\r\0\n\0Q\0" "2\0;\0B\0\x1A\0m\0"), TReadStatus::Line},
        {"UTF-16, text next", Bytes("\xFF\xFEQ\0" "1\0;\0A\0\r\0\n\0Q\0" "2\0;\0B\0x\0"), TReadStatus::TooMuchText},
    };
    for (const Case& c : cases) {
        for (const qsizetype piece : {0, 1, 4, 11}) {
            SCOPED_TRACE(testing::Message() << c.Name << ", pieces of " << piece);
            TTextReader reader;
            reader.OpenBytes(c.Bytes, piece);
            reader.SetLimits(100, text.size());
            QByteArray line;
            ASSERT_EQ(reader.ReadLine(line), TReadStatus::Line);
            EXPECT_EQ(line, QByteArray("Q1;A"));
            const TReadStatus last = reader.ReadLine(line);
            EXPECT_EQ(last, c.Last);
            if (last == TReadStatus::Line)
                EXPECT_EQ(line, QByteArray("Q2;B"));
            EXPECT_TRUE(reader.Eof());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Utf16Catalogue,
                         ::testing::ValuesIn(std::vector<Utf16Case>{
                             {"little-endian", QStringConverter::Utf16LE, "\xFF\xFE"},
                             {"big-endian", QStringConverter::Utf16BE, "\xFE\xFF"},
                         }),
                         NameOfCase());

TEST(CatalogueTitle, CutInsideALetterShowsTheWholeLettersBeforeIt)
{
    ProgramFolder folder;
    // 1100 letters of two bytes: the 2047-byte cut would split the 1024th.
    const QByteArray title = QStringLiteral("ž").toUtf8().repeated(1100);
    folder.Write("Test.ini", MakeCatalogue({{title, "q.txt"}}));
    TFormMain form;
    EXPECT_EQ(form.Tests(1).Title, QStringLiteral("ž").toUtf8().repeated(1023));
    EXPECT_EQ(TestItem(form, 1)->Caption(), QStringLiteral("ž").repeated(1023));
}

struct SeparatorCase {
    const char* Name;
    std::vector<QByteArray> Titles;
    int Menu;                         // 0: Test, 1: Učení
    std::vector<int> SeparatorIndexes; // in the drop-down
};

class Separators : public WindowTestWithParam<SeparatorCase> {};

TEST_P(Separators, AreAllDrawn)
{
    const SeparatorCase& c = GetParam();
    std::vector<CatalogueEntry> tests;
    for (const QByteArray& title : c.Titles)
        tests.push_back({title, "q.txt"});
    Folder.Write("Test.ini", MakeCatalogue(tests));
    TFormMain& form = Open();
    QMenu* menu = (c.Menu == 0 ? form.miTest : form.miLearn)->Submenu();
    ASSERT_NE(menu, nullptr);
    menu->popup(form.mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    const QList<QAction*> actions = menu->actions();
    for (const int index : c.SeparatorIndexes) {
        SCOPED_TRACE(index);
        ASSERT_LT(index, actions.size());
        EXPECT_TRUE(actions[index]->isSeparator());
        EXPECT_GT(menu->actionGeometry(actions[index]).height(), 0) << "the separator line is not drawn";
    }
    menu->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Menus, Separators,
    ::testing::ValuesIn(std::vector<SeparatorCase>{
        {"Test menu without a catalogue ends in its line", {}, 0, {1}},
        {"Učení menu without a catalogue ends in its line", {}, 1, {2}},
        {"a title of a dash right after the fixed line", {"-", "A"}, 0, {1, 2}},
        {"two dashes side by side", {"A", "-", "-", "B"}, 0, {1, 3, 4}},
        {"a dash at the end of the menu", {"A", "-"}, 1, {2, 4}},
    }),
    NameOfCase());

// ---- The correction file through the window ----------------------------------------------

TEST(Opravy, AQuestionWithAGapComesBackTheSame)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    FixedRandomClock clock(DefaultClockReading);
    folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}}));
    folder.Write("a.txt", MakeQuestions({"Q;A;;C", "R;;B;;D"}));
    TFormMain form;
    form.show();
    ASSERT_TRUE(Trigger(LearnItem(form, 1)));
    ASSERT_EQ(form.QuestionCount(), 2);
    const TQuestion first = form.Questions(1);
    const TQuestion second = form.Questions(2);
    // Pass both with "Další" until the run can only end by a right answer of Q.
    for (int i = 0; i < 20 && !(form.Questions(1).Failed && form.Questions(2).Failed); ++i)
        ASSERT_TRUE(Click(form.btnNext));
    ASSERT_TRUE(form.Questions(1).Failed && form.Questions(2).Failed);
    EXPECT_EQ(folder.Read("Test.fix"), QByteArray()) << "the run is not over yet";
    // R has no right answer, so the run goes on until a run command replaces it; save now.
    TFormMainTest::SaveFixes(form);
    EXPECT_EQ(folder.Read("Test.fix"), QByteArray("Q;A;;C;\r\nR;;B;;D;\r\n"));

    ASSERT_TRUE(Trigger(form.miFix));
    ASSERT_EQ(form.QuestionCount(), 2);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const TQuestion& original = i == 1 ? first : second;
        const TQuestion& loaded = form.Questions(i);
        EXPECT_EQ(loaded.Text, original.Text);
        for (int k = 1; k <= MaxAnswers; ++k)
            EXPECT_EQ(loaded.Answers[k], original.Answers[k]) << k;
        EXPECT_EQ(loaded.AnswerCount, original.AnswerCount);
    }
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

TEST(Opravy, ALimitThatEndsTheRunKeepsTheCorrectionsNeverAsked)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    FixedRandomClock clock(DefaultClockReading);
    folder.Write("Test.ini", "[Tests]\r\nLimit=2\r\n");
    folder.Write("Test.fix", MakeQuestions({"F1;R1;W1;", "F2;R2;W2;", "F3;R3;W3;", "F4;R4;W4;"}));
    TFormMain form;
    form.show();
    ASSERT_TRUE(Trigger(form.miFix));
    ASSERT_EQ(form.QuestionCount(), 4);
    // Two answers end the run: one right, one wrong.
    const int firstShown = form.Current();
    ASSERT_TRUE(Click(RightButton(form)));
    ASSERT_EQ(ShownPage(form), Page::Test);
    const int secondShown = form.Current();
    ASSERT_NE(secondShown, firstShown);
    ASSERT_TRUE(Click(WrongButton(form)));
    ASSERT_TRUE(FireTimer(form));
    ASSERT_EQ(ShownPage(form), Page::Status);

    // Kept: the question that failed and the two never asked, in store order; dropped: the
    // one answered right.
    QByteArray expected;
    for (int i = 1; i <= 4; ++i) {
        if (i != firstShown)
            expected += "F" + QByteArray::number(i) + ";R" + QByteArray::number(i) + ";W" + QByteArray::number(i)
                + ";\r\n";
    }
    EXPECT_EQ(folder.Read("Test.fix"), expected);
    EXPECT_EQ(form.lbQuestions->Count(), 1) << "the problem list names the failed question only";

    // A run over a test with the same limit keeps only what failed.
    folder.Write("Test.ini", "[Tests]\r\nLimit=2\r\nCount=1\r\n[Test1]\r\nFile=a.txt\r\n");
    folder.Write("a.txt", MakeQuestions({"A1;R;W", "A2;R;W", "A3;R;W"}));
    TFormMain other;
    other.show();
    ASSERT_TRUE(Trigger(LearnItem(other, 1)));
    ASSERT_TRUE(Click(RightButton(other)));
    ASSERT_TRUE(Click(WrongButton(other)));
    ASSERT_TRUE(FireTimer(other));
    ASSERT_EQ(ShownPage(other), Page::Status);
    EXPECT_EQ(folder.Read("Test.fix"), TFormMainTest::Question(other, other.Current()).Text + ";R;W;\r\n");
}

// ---- Memory with a hostile folder ----------------------------------------------------------

// Whatever the folder holds, one load takes a bounded amount of memory: here files that never
// end (sparse and huge), a line longer than any question, and far more text than a load may hold.
TEST(HostileFolderMemory, StaysWithinItsBound)
{
    ProgramFolder quiet;
    ProgramFolder hostile;
    quiet.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}}));
    quiet.Write("a.txt", MakeQuestions({"Q;R;W"}));
    hostile.Write("Test.ini", MakeCatalogue({{"Řídký", "sparse.txt"}, {"Dlouhý", "long.txt"}, {"Velký", "big.txt"}}));
    hostile.Write("sparse.txt", "");
    ASSERT_TRUE(QFile::resize(hostile.Path() + "sparse.txt", qint64(100) << 30));
    hostile.Write("long.txt", "Q;" + QByteArray(200 * 1024 * 1024, 'x'));
    hostile.Write("big.txt", ("Q;" + QByteArray(5000, 'y') + "\r\n").repeated(20000)); // 100 MB of questions
    long peak[2] = {0, 0};
    int k = 0;
    for (const ProgramFolder* folder : {&quiet, &hostile}) {
        for (const int test : {1, 2, 3}) {
            const ScenarioRun run = RunScenario({QStringLiteral("--folder"), folder->Path(), QStringLiteral("learn"),
                                                 QString::number(folder == &quiet ? 1 : test)});
            ASSERT_EQ(run.ExitCode, 0) << Describe(run);
            peak[k] = std::max(peak[k], run.Last("peak-kb").toLong());
        }
        ++k;
    }
    ASSERT_GT(peak[0], 0);
    // The limits allow 16 MiB of text per load; the store and buffers around it stay below
    // twice that.
    EXPECT_LT(peak[1] - peak[0], 32 * 1024) << "quiet " << peak[0] << " KB, hostile " << peak[1] << " KB";
}

} // namespace
