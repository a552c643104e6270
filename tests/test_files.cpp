// SPDX-License-Identifier: MIT
// Files as people really keep them: names written on Windows, catalogues saved as UTF-16,
// menus whose separators must all show, the correction file in folders and with permissions
// of every kind (met as an ordinary user, since root ignores permissions), two programs
// saving at once, a crash while saving, and a program folder whose name is not UTF-8.

#include "TestSupport.h"

#include "Application.h"
#include "IniFiles.h"
#include "Paths.h"
#include "TextFiles.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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
    // When the click that ended the run began, when the first write began and the last one
    // ended, in nanoseconds of the machine's monotonic clock (0: never).
    struct Times {
        qint64 LastClick = 0;
        qint64 FirstWrite = 0;
        qint64 LastWrite = 0;
    };
    Times Timing() const
    {
        const QStringList parts = Last(QStringLiteral("timing")).split(QLatin1Char(' '));
        if (parts.size() != 3)
            return {};
        return {parts[0].toLongLong(), parts[1].toLongLong(), parts[2].toLongLong()};
    }
};

// A folder where two scenarios meet before the answer that ends their runs (--meet), so that
// they save at once; every user may write it.
struct MeetingFolder {
    QTemporaryDir Dir;
    MeetingFolder() { ::chmod(QFile::encodeName(Dir.path()).constData(), 0777); }
    QStringList Option() const { return {QStringLiteral("--meet"), Dir.path()}; }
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

// Starts `program` in `process`, as the ordinary user (uid: another one) when the tests run as
// root; as the user running them otherwise.
void StartAsUser(QProcess& process, const QString& program, const QStringList& arguments, uid_t uid = 0)
{
    if (!IsRoot()) {
        process.start(program, arguments);
        return;
    }
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=%1").arg(uid != 0 ? uid : OrdinaryUid()),
                              QStringLiteral("--regid=%1").arg(OrdinaryGid()), QStringLiteral("--clear-groups"),
                              QStringLiteral("--"), program} +
                      arguments);
}

// The quiz-scenario executable, copied into a folder every user may read, since the build
// folder may be private. Copied once: the first caller makes the copy while any other thread
// waits for it (a function's static is made once, under a lock).
QString ScenarioCopy()
{
    struct SharedCopy {
        QTemporaryDir Folder{QDir::tempPath() + QStringLiteral("/quiz-scenario-XXXXXX")};
        QString Path = Folder.path() + QStringLiteral("/quiz-scenario");
        SharedCopy()
        {
            QFile::copy(QStringLiteral(QUIZ_SCENARIO_EXE), Path);
            ::chmod(QFile::encodeName(Folder.path()).constData(), 0755);
            ::chmod(QFile::encodeName(Path).constData(), 0755);
        }
    };
    static const SharedCopy copy;
    return copy.Path;
}

// Starts quiz-scenario with the arguments; asUser: as the ordinary user (uid: another one);
// dataHome: the user's $XDG_DATA_HOME.
void StartScenario(QProcess& process, const QStringList& arguments, bool asUser = false,
                   const QString& dataHome = QString(), uid_t uid = 0)
{
    const QString copy = ScenarioCopy();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), QDir::tempPath());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!dataHome.isEmpty())
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    process.setProcessEnvironment(environment);
    if (asUser)
        StartAsUser(process, copy, arguments, uid);
    else
        process.start(copy, arguments);
}

// Runs quiz-scenario to its end (see StartScenario).
ScenarioRun RunScenario(const QStringList& arguments, bool asUser = false, const QString& dataHome = QString(),
                        uid_t uid = 0)
{
    QProcess process;
    StartScenario(process, arguments, asUser, dataHome, uid);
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
    struct stat info { };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Every file below a folder, hidden ones too.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// Whether the ordinary user may add a file to the folder: tried as that user.
bool UserMayCreateIn(const QString& folder)
{
    const QString probe = folder + QStringLiteral("/probe-of-the-user");
    QProcess process;
    StartAsUser(process, QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral(": > \"$1\""), QStringLiteral("sh"), probe});
    process.waitForFinished(30000);
    const bool created = QFile::exists(probe);
    QFile::remove(probe);
    return created;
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

    void Start(QProcess& process, const QStringList& steps) const
    {
        StartScenario(process, QStringList{QStringLiteral("--folder"), Folder.Path()} + steps, true, DataHome());
    }

    ScenarioRun FailAll() const
    {
        return Run({QStringLiteral("learn"), QStringLiteral("1"), QStringLiteral("fail-all")});
    }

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
    const ScenarioRun run =
        Run({QStringLiteral("learn"), QStringLiteral("1"), QStringLiteral("fail-all"), QStringLiteral("fix")});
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

    const ScenarioRun run =
        RunScenario({QStringLiteral("--folder"), Folder.Path(), QStringLiteral("fix"), QStringLiteral("learn"),
                     QStringLiteral("1"), QStringLiteral("fail-all"), QStringLiteral("fix")},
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

    // The two meet before their last answers, so they save at once; each write of a piece
    // waits, so that a save takes long enough for the other to come to it.
    const MeetingFolder meeting;
    ScenarioRun other;
    std::thread thread([&] {
        other = Run(meeting.Option() + QStringList{QStringLiteral("--slow-write"), QStringLiteral("300"),
                                                   QStringLiteral("learn"), QStringLiteral("2"),
                                                   QStringLiteral("fail-all")});
    });
    const ScenarioRun mine =
        Run(meeting.Option() + QStringList{QStringLiteral("--slow-write"), QStringLiteral("300"),
                                           QStringLiteral("learn"), QStringLiteral("1"), QStringLiteral("fail-all")});
    thread.join();
    GiveToUser(Folder.Path(), 0755);
    ASSERT_EQ(mine.ExitCode, 0) << Describe(mine);
    ASSERT_EQ(other.ExitCode, 0) << Describe(other);
    const QByteArray fix = ReadBytes(Fix());
    EXPECT_TRUE(fix == Written || fix == "P1;S1;V1;\r\nP2;S2;V2;\r\n") << Printable(fix);
    EXPECT_TRUE(FilesBelow(DataHome()).isEmpty()) << "a copy of the earlier file was left behind";

    // The saves overlapped, and the lock made them take turns: the second began while the
    // first was writing, and wrote only once the first had written all.
    const ScenarioRun::Times a = mine.Timing();
    const ScenarioRun::Times b = other.Timing();
    ASSERT_GT(a.FirstWrite, 0) << Describe(mine);
    ASSERT_GT(b.FirstWrite, 0) << Describe(other);
    const ScenarioRun::Times& first = a.FirstWrite < b.FirstWrite ? a : b;
    const ScenarioRun::Times& second = a.FirstWrite < b.FirstWrite ? b : a;
    EXPECT_LT(second.LastClick, first.LastWrite) << "the second save began after the first had ended";
    EXPECT_GT(second.FirstWrite, first.LastWrite) << "the two rewrites in place wrote at the same time";
}

// ---- A rewrite in place, cut short -------------------------------------------------------

// A correction file of 1003 corrections (some 300 KB), owned by the user, in a folder that
// takes no new file from them. The run is Opravy, which loads 1000 of them, ended by a Limit
// of two answers, answered right: the file it writes is the old one without two lines, the
// last three (never loaded) taken from the copy of the old content.
class InPlaceSave : public UserFolder {
protected:
    void SetUp() override
    {
        UserFolder::SetUp();
        for (int i = 1; i <= 1003; ++i)
            Old += "F" + QByteArray::number(i) + " " + QByteArray(290, 'x') + ";R;W;\r\n";
        Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}}, 1, 2));
        Folder.Write("Test.fix", Old);
        GiveToUser(Fix(), 0644);
        KeepFromUser(Folder.Path(), 0555);
        Inode = StatOf(Fix()).st_ino;
        Entries = FolderEntries(Folder);
    }
    void TearDown() override { GiveToUser(Folder.Path(), 0755); }

    ScenarioRun Save(const QStringList& faults) const
    {
        return Run(faults + QStringList{QStringLiteral("fix"), QStringLiteral("right-all")});
    }

    // Test.fix is the earlier file, byte for byte, still the same file, with nothing left
    // beside it or in the user's folder.
    void ExpectTheOldFileWhole() const
    {
        EXPECT_EQ(ReadBytes(Fix()).size(), Old.size());
        EXPECT_TRUE(ReadBytes(Fix()) == Old) << "Test.fix is neither the old file nor the new one";
        EXPECT_EQ(StatOf(Fix()).st_ino, Inode);
        EXPECT_EQ(FolderEntries(Folder), Entries);
        EXPECT_TRUE(FilesBelow(DataHome()).isEmpty()) << Str(FilesBelow(DataHome()).join(' '));
    }

    QByteArray Old;
    ino_t Inode = 0;
    QStringList Entries;
    const QString Stopped = QStringLiteral("Načteno bylo jen prvních 1000 otázek, víc jich program najednou nepojme. "
                                           "Otázky ze souboru Test.fix od této hranice dál nebyly načteny.");
};

TEST_F(InPlaceSave, RefusesTheTemporaryFileAndRewritesTheSameFileWhole)
{
    ASSERT_FALSE(UserMayCreateIn(Folder.Path())) << "the folder takes new files: the rewrite would not be in place";
    const ScenarioRun run = Save({});
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);
    ASSERT_NE(run.Last("user"), QStringLiteral("0"));
    EXPECT_EQ(run.Last("page"), QStringLiteral("status"));
    EXPECT_EQ(run.Dialogs(), QStringList{Stopped}) << Describe(run);
    // The two corrections answered right are gone; the others stay in their order, the three
    // never loaded at the end.
    const QByteArray saved = ReadBytes(Fix());
    EXPECT_EQ(saved.count("\r\n"), 1001);
    qsizetype from = 0;
    for (const QByteArray& line : saved.split('\n')) {
        from = Old.indexOf(line, from);
        ASSERT_GE(from, 0) << "not a line of the old file, or out of order";
    }
    EXPECT_TRUE(saved.endsWith(Old.mid(Old.indexOf("F1001 "))));
    EXPECT_EQ(StatOf(Fix()).st_ino, Inode) << "rewritten in place, not replaced";
    EXPECT_EQ(FolderEntries(Folder), Entries);
    EXPECT_TRUE(FilesBelow(DataHome()).isEmpty()) << "the copy of the earlier content was not removed";
}

// The save is killed at points all along its way: writing the copy of the earlier content,
// emptying and rewriting the file, putting the earlier content back after a failed write.
// After each kill, the next start of the program mends the file at once, and Opravy then
// finds the old file whole.
TEST_F(InPlaceSave, KilledAtAnyPointIsMendedAtTheNextStart)
{
    ASSERT_FALSE(UserMayCreateIn(Folder.Path()));
    const qint64 old = Old.size(); // the copy is a short header and these bytes; the new file is 2 lines shorter
    struct Kill {
        const char* Name;
        qint64 CrashAfter;              // bytes written by the save in all
        qint64 FailAfter;               // -1: no write failure
        bool CopyComplete;              // the kill comes after the copy is complete
        qint64 RecoveryCrashAfter = -1; // the next Opravy is killed too, putting the old content back
    };
    const Kill kills[] = {
        {"before the copy is begun", 0, -1, false},
        {"in the copy's header", 10, -1, false},
        {"half way through the copy", old / 2, -1, false},
        {"before the copy's last byte", old - 1, -1, false},
        {"at the first bytes of the new file", old + 400, -1, true},
        {"half way through the new file", old + old / 2, -1, true},
        {"in the last corrections loaded", 2 * old - 2500, -1, true},
        // The new file ends in the 906 bytes never loaded (the header is far below 700 bytes).
        {"in the corrections never loaded, taken from the copy", 2 * old - 800, -1, true},
        {"putting the old content back after a failed write", old + old / 2 + old / 3, old + old / 2, true},
        {"half way through the new file, and the next Opravy half way through putting it back", old + old / 2, -1, true,
         old / 2},
    };
    for (const Kill& k : kills) {
        SCOPED_TRACE(k.Name);
        Folder.Write("Test.fix", Old);
        QStringList faults{QStringLiteral("--crash-after"), QString::number(k.CrashAfter)};
        if (k.FailAfter >= 0)
            faults << QStringLiteral("--fail-write-after") << QString::number(k.FailAfter);
        const ScenarioRun killed = Save(faults);
        ASSERT_EQ(killed.ExitCode, 70) << "the simulated crash did not happen\n" << Describe(killed);
        ASSERT_NE(killed.Last("user"), QStringLiteral("0"));
        const QStringList left = FilesBelow(DataHome());
        if (k.CopyComplete) {
            // Cut short, but a whole copy of the earlier content waits in the user's folder.
            EXPECT_NE(ReadBytes(Fix()), Old);
            ASSERT_EQ(left.size(), 1) << Str(left.join(' '));
            EXPECT_TRUE(ReadBytes(left[0]).endsWith(Old));
        } else {
            EXPECT_TRUE(ReadBytes(Fix()) == Old) << "touched before its copy was complete";
        }
        if (k.RecoveryCrashAfter >= 0) {
            const ScenarioRun again =
                Run({QStringLiteral("--crash-after"), QString::number(k.RecoveryCrashAfter), QStringLiteral("fix")});
            ASSERT_EQ(again.ExitCode, 70) << "the recovery was not killed\n" << Describe(again);
            EXPECT_EQ(FilesBelow(DataHome()), left) << "the copy went before the old content was back";
        }

        // The next start mends the file before the window shows, with no command chosen.
        const ScenarioRun started = Run({});
        ASSERT_EQ(started.ExitCode, 0) << Describe(started);
        EXPECT_TRUE(started.Dialogs().isEmpty()) << Describe(started);
        ExpectTheOldFileWhole();

        const ScenarioRun next = Run({QStringLiteral("fix")});
        ASSERT_EQ(next.ExitCode, 0) << Describe(next);
        EXPECT_EQ(next.Dialogs(), QStringList{Stopped}) << Describe(next);
        EXPECT_EQ(next.Last("questions"), QStringLiteral("1000"));
        ExpectTheOldFileWhole();
    }
}

// As the faults were found: real kills at random moments of the rewrite (each save waits a
// little before every piece it writes, so the moments spread over it), once the copy of the
// earlier content is there.
TEST_F(InPlaceSave, KilledAtRandomMomentsOfTheRewriteLeavesTheOldFileOrTheNew)
{
    ASSERT_EQ(Save({}).ExitCode, 0);
    const QByteArray saved = ReadBytes(Fix());
    ASSERT_NE(saved, Old);
    QRandomGenerator random(20240617);
    for (int round = 0; round < 5; ++round) {
        const int delayMs = random.bounded(120);
        SCOPED_TRACE(testing::Message() << "killed " << delayMs << " ms after the copy was made");
        Folder.Write("Test.fix", Old);
        QProcess save;
        Start(save, {QStringLiteral("--slow-write"), QStringLiteral("30"), QStringLiteral("fix"),
                     QStringLiteral("right-all")});
        QElapsedTimer waited;
        waited.start();
        while (FilesBelow(DataHome()).isEmpty() && save.state() != QProcess::NotRunning && waited.elapsed() < 60000)
            QThread::msleep(2);
        ASSERT_EQ(FilesBelow(DataHome()).size(), 1)
            << "the save never made its copy: " << Str(save.readAllStandardError());
        QThread::msleep(static_cast<unsigned long>(delayMs));
        save.kill();
        ASSERT_TRUE(save.waitForFinished(30000));
        ASSERT_EQ(save.exitStatus(), QProcess::CrashExit) << "the save ended before the kill";

        const ScenarioRun next = Run({QStringLiteral("fix")});
        ASSERT_EQ(next.ExitCode, 0) << Describe(next);
        const QByteArray now = ReadBytes(Fix());
        EXPECT_TRUE(now == Old || now == saved) << "Test.fix is neither the old file nor the new one";
        EXPECT_EQ(next.Last("questions"), QStringLiteral("1000"));
        EXPECT_EQ(StatOf(Fix()).st_ino, Inode);
        EXPECT_EQ(FolderEntries(Folder), Entries);
        EXPECT_TRUE(FilesBelow(DataHome()).isEmpty());
    }
}

// A write that fails part way puts the earlier content back at once. A save after a kill
// recovers the file before it copies it, so a failing save puts back the old file, not the
// cut one, and one that succeeds writes its own from the start of the file.
TEST_F(InPlaceSave, AFailedWriteAndASaveAfterAKillLeaveTheOldFileOrTheNewWhole)
{
    const qint64 old = Old.size();
    const ScenarioRun failed = Save({QStringLiteral("--fail-write-after"), QString::number(old + old / 2)});
    ASSERT_EQ(failed.ExitCode, 0) << Describe(failed);
    ASSERT_NE(failed.Last("user"), QStringLiteral("0"));
    EXPECT_EQ(failed.Last("page"), QStringLiteral("status"));
    EXPECT_EQ(failed.Dialogs(), (QStringList{Stopped, QStringLiteral("I/O error 28.")})) << Describe(failed);
    ExpectTheOldFileWhole();

    const ScenarioRun killed = Save({QStringLiteral("--crash-after"), QString::number(old + old / 2)});
    ASSERT_EQ(killed.ExitCode, 70) << Describe(killed);
    ASSERT_NE(ReadBytes(Fix()), Old);
    // A learning run whose two failed questions make some 4 KB: the write fails after 1000.
    Folder.Write("a.txt", NumberedQuestions("Q" + QByteArray(2000, 'q'), 1, 3));
    const ScenarioRun next = Run({QStringLiteral("--fail-write-after"), QString::number(old + 1000),
                                  QStringLiteral("learn"), QStringLiteral("1"), QStringLiteral("fail-all")});
    ASSERT_EQ(next.ExitCode, 0) << Describe(next);
    EXPECT_EQ(next.Dialogs(), QStringList{QStringLiteral("I/O error 28.")}) << Describe(next);
    ExpectTheOldFileWhole();

    ASSERT_EQ(Save({QStringLiteral("--crash-after"), QString::number(old + old / 2)}).ExitCode, 70);
    const ScenarioRun saved = Run({QStringLiteral("learn"), QStringLiteral("1"), QStringLiteral("fail-all")});
    ASSERT_EQ(saved.ExitCode, 0) << Describe(saved);
    EXPECT_TRUE(saved.Dialogs().isEmpty()) << Describe(saved);
    const QByteArray fix = ReadBytes(Fix());
    EXPECT_EQ(fix.count("\r\n"), 2);
    EXPECT_TRUE(fix.startsWith("Q") && fix.endsWith(";R;W;\r\n")) << Printable(fix.left(40));
    EXPECT_EQ(StatOf(Fix()).st_ino, Inode);
    EXPECT_TRUE(FilesBelow(DataHome()).isEmpty());
}

// ---- The correction file on disk ---------------------------------------------------------

TEST_F(UserFolder, ASymbolicLinkStaysALinkAndTheFileItPointsToGetsTheContent)
{
    ASSERT_TRUE(QDir(Folder.Path()).mkdir("keep"));
    Folder.Write("keep/real.fix", "OLD;X;\r\n");
    ASSERT_TRUE(QFile::link(QStringLiteral("keep/real.fix"), Fix())); // relative, as users make them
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
    // Two tests of 1000 long questions each. The two runs meet before their last answers, so
    // they save at once, and again at their first write, so that both are inside a write
    // together; every piece written waits, so that their pieces come in turns.
    Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "b.txt"}}));
    Folder.Write("a.txt", NumberedQuestions("A" + QByteArray(300, 'a'), 1, 1000));
    Folder.Write("b.txt", NumberedQuestions("B" + QByteArray(300, 'b'), 1, 1000));
    const MeetingFolder meeting;
    const MeetingFolder writing;
    const auto save = [&](const char* test) {
        return RunScenario(QStringList{QStringLiteral("--folder"), Folder.Path()} + meeting.Option() +
                           QStringList{QStringLiteral("--meet-writing"), writing.Dir.path()} +
                           QStringList{QStringLiteral("--slow-write"), QStringLiteral("100"), QStringLiteral("learn"),
                                       QString::fromLatin1(test), QStringLiteral("fail-all")});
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

    // The two wrote at the same time: both were inside a write when they met, and each began
    // before the other ended.
    EXPECT_EQ(mine.Last(QStringLiteral("met-writing")), QStringLiteral("2")) << Describe(mine);
    EXPECT_EQ(other.Last(QStringLiteral("met-writing")), QStringLiteral("2")) << Describe(other);
    const ScenarioRun::Times m = mine.Timing();
    const ScenarioRun::Times o = other.Timing();
    ASSERT_GT(m.FirstWrite, 0) << Describe(mine);
    ASSERT_GT(o.FirstWrite, 0) << Describe(other);
    EXPECT_LT(m.FirstWrite, o.LastWrite) << "the saves did not overlap";
    EXPECT_LT(o.FirstWrite, m.LastWrite) << "the saves did not overlap";
}

// ---- A full disk --------------------------------------------------------------------------

// A small memory file system, mounted for one test (only root may mount): a disk that is full,
// of room or of inodes, without filling a real one.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const char* options)
    {
        if (!FMountPoint.isValid()) {
            FError = QStringLiteral("no temporary folder for the mount point");
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(Path()).constData(), "tmpfs", 0, options) != 0)
            FError = QString::fromLocal8Bit(std::strerror(errno));
        else
            FMounted = true;
    }
    ~SmallFileSystem()
    {
        if (FMounted)
            ::umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
    }
    bool Mounted() const { return FMounted; }
    const QString& Error() const { return FError; }
    QString Path() const { return FMountPoint.path(); }

    // Fills it so that only `bytes` stay free, and no inode at all: one file takes the room,
    // then empty files take the inodes.
    void FillLeaving(qint64 bytes) const
    {
        const QByteArray base = QFile::encodeName(Path());
        struct statvfs info { };
        ASSERT_EQ(::statvfs(base.constData(), &info), 0);
        qint64 room = static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_bsize) - bytes;
        ASSERT_GT(room, 0);
        const int filler = ::open((base + "/filler").constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(filler, 0);
        const QByteArray zeros(64 * 1024, '\0');
        for (; room > 0; room -= zeros.size())
            ASSERT_GT(::write(filler, zeros.constData(), static_cast<size_t>(std::min<qint64>(room, zeros.size()))), 0);
        ::close(filler);
        for (int i = 0;; ++i) {
            ASSERT_LT(i, 100000) << "the inodes never ran out";
            const int handle = ::open((base + "/inode" + QByteArray::number(i)).constData(),
                                      O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
            if (handle < 0) {
                ASSERT_EQ(errno, ENOSPC) << std::strerror(errno);
                break;
            }
            ::close(handle);
        }
    }

    qint64 FreeBytes() const
    {
        struct statvfs info { };
        ::statvfs(QFile::encodeName(Path()).constData(), &info);
        return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_bsize);
    }

private:
    QTemporaryDir FMountPoint;
    bool FMounted = false;
    QString FError;
};

// Sets $XDG_DATA_HOME while it lives.
class DataHomeAt {
public:
    explicit DataHomeAt(const QString& path)
        : FPrevious(qgetenv("XDG_DATA_HOME")), FHad(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(path));
    }
    ~DataHomeAt()
    {
        if (FHad)
            qputenv("XDG_DATA_HOME", FPrevious);
        else
            qunsetenv("XDG_DATA_HOME");
    }

private:
    QByteArray FPrevious;
    bool FHad;
};

// A program folder on a file system with no free inode and 200 kB free, holding a correction
// file of 30 corrections (300 kB): no temporary file can be made beside it, so it is rewritten
// in place, its earlier content kept in the user's folder meanwhile.
struct FullDiskCase {
    const char* Name;
    int NewKb;              // what the run writes
    bool CopyOnTheFullDisk; // the user's folder is on the full disk too: no copy can be made
    bool Saved;             // the new file is written, else the old one stays and "I/O error 28." is shown
};

class CorrectionFileOnAFullDisk : public ::testing::TestWithParam<FullDiskCase> { };

TEST_P(CorrectionFileOnAFullDisk, IsTheOldFileOrTheNewOneWhole)
{
    const FullDiskCase& c = GetParam();
    if (!IsRoot())
        GTEST_SKIP() << "NOT TESTED: a file system without free inodes needs a tmpfs mount, and only root may mount";
    SmallFileSystem disk("size=2m,nr_inodes=64");
    if (!disk.Mounted())
        GTEST_SKIP() << "NOT TESTED: a file system without free inodes needs a tmpfs mount, and mounting one failed: "
                     << Str(disk.Error());

    QTemporaryDir home;
    ProgramFolder folder(disk.Path());
    DataHomeAt dataHome(c.CopyOnTheFullDisk ? disk.Path() + QStringLiteral("/home") : home.path());
    MakePrivateFolders(UserDataFolder()); // made by an earlier save
    DialogRecorder dialogs;

    QByteArray old;
    for (int i = 1; i <= 30; ++i)
        old += "Old" + QByteArray::number(i) + " " + QByteArray(10 * 1000 - 20, 'o') + ";R;W;\r\n";
    ASSERT_EQ(old.count("\r\n"), 30);
    const int perQuestion = c.NewKb * 1000 / 30;
    folder.Write("q.txt", NumberedQuestions("New " + QByteArray(perQuestion - 20, 'n') + " ", 1, 30));
    folder.Write("Test.fix", old);
    disk.FillLeaving(200 * 1024);
    if (HasFatalFailure())
        return;

    // No file can be made there, and 200 kB are free.
    const int probe =
        ::open(QFile::encodeName(folder.Path() + "probe").constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_LT(probe, 0);
    ASSERT_EQ(errno, ENOSPC);
    ASSERT_NEAR(disk.FreeBytes(), 200 * 1024, 8 * 1024);
    const struct stat before = StatOf(folder.Path() + "Test.fix");

    TFormMain form;
    TFormMainTest::LoadQuestions(form, "q.txt", 1);
    ASSERT_EQ(form.QuestionCount(), 30);
    for (int i = 1; i <= 30; ++i)
        TFormMainTest::Question(form, i).Failed = true;
    Application::Dispatch([&form](TObject*) { TFormMainTest::SaveFixes(form); }, nullptr);

    const QByteArray now = ReadBytes(folder.Path() + "Test.fix");
    const struct stat after = StatOf(folder.Path() + "Test.fix");
    EXPECT_EQ(after.st_ino, before.st_ino);
    if (c.Saved) {
        EXPECT_TRUE(dialogs.Dialogs().empty()) << Str(dialogs.Texts().front());
        EXPECT_EQ(now.count("\r\n"), 30);
        EXPECT_TRUE(now.startsWith("New ") && now.endsWith("30;R;W;\r\n")) << now.size() << " bytes";
        EXPECT_GT(now.size(), old.size());
    } else {
        EXPECT_EQ(dialogs.Texts(), std::vector<QString>{QStringLiteral("I/O error 28.")});
        EXPECT_EQ(now.size(), old.size());
        EXPECT_TRUE(now == old) << "the old corrections are lost";
    }
    if (c.CopyOnTheFullDisk) { // never touched
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
    EXPECT_TRUE(FilesBelow(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(CorrectionFile, CorrectionFileOnAFullDisk,
                         ::testing::ValuesIn(std::vector<FullDiskCase>{
                             // The emptied file frees 300 kB: 500 kB in all, not enough for 900 kB.
                             {"a new file too big for the room", 900, false, false},
                             {"a new file that fits in the room the old one leaves", 400, false, true},
                             {"no room for the copy of the old content either", 400, true, false},
                         }),
                         NameOfCase());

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
    write("Test.ini", MakeCatalogue({{"\xC8"
                                      "e\x9Atina",
                                      "\xE8"
                                      "esky.txt"}}));
    write("\xC4\x8D"
          "esky.txt",
          MakeQuestions({"Q1;R;W"}));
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
    process.start(
        QStringLiteral("bash"),
        {QStringLiteral("-c"), QStringLiteral("ulimit -s 160 && exec timeout 3 '%1/Test'").arg(folder.path())});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 124) << "124: still running when the timeout came; 139: a crash";
}

// ---- Names, encodings and separators through the window --------------------------------

struct NameCase {
    const char* Name;
    QByteArray File; // as the catalogue names it
    QString OnDisk;  // where the file is; empty: nowhere
    int Questions;
    QStringList Dialogs;
};

class CatalogueNames : public WindowTestWithParam<NameCase> { };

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
    folder.Write("Test.ini", MakeCatalogue({{"T", "\xE8"
                                                  "esky.txt"},
                                            {"U", "TESTY\\\xE8"
                                                  "esky.TXT"}}));
    const QByteArray path = QFile::encodeName(folder.Path());
    ASSERT_EQ(::mkdir((path + "testy").constData(), 0755), 0);
    for (const QByteArray& name : {QByteArray("\xE8"
                                              "esky.txt"),
                                   QByteArray("testy/\xE8"
                                              "esky.txt")}) {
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
    ::unlink((path + "\xE8"
                     "esky.txt")
                 .constData());
    ::unlink((path + "testy/\xE8"
                     "esky.txt")
                 .constData());
}

INSTANTIATE_TEST_SUITE_P(Files, CatalogueNames,
                         ::testing::ValuesIn(std::vector<NameCase>{
                             {"Windows-1250 name stored under its UTF-8 name",
                              "\xE8"
                              "esky.txt",
                              QStringLiteral("česky.txt"),
                              2,
                              {}},
                             {"Windows-1250 name, UTF-8 name in other case",
                              "\xC8"
                              "ESKY.TXT",
                              QStringLiteral("česky.txt"),
                              2,
                              {}},
                             {"Windows-1250 name with a backslash",
                              "Testy\\\xE8"
                              "esky.txt",
                              QStringLiteral("testy/Česky.txt"),
                              2,
                              {}},
                             {"UTF-8 name in other case", "ČESKY.txt", QStringLiteral("česky.txt"), 2, {}},
                             {"a missing Windows-1250 name is reported as the catalogue gives it",
                              "\xE8"
                              "esky.txt",
                              QString(),
                              0,
                              {QStringLiteral("Nepodařilo se otevřít soubor česky.txt")}},
                         }),
                         NameOfCase());

struct Utf16Case {
    const char* Name;
    QStringConverter::Encoding Encoding;
    QByteArray Mark;
};

class Utf16Catalogue : public WindowTestWithParam<Utf16Case> { };

TEST_P(Utf16Catalogue, ReadsAsItsUtf8Form)
{
    const Utf16Case& c = GetParam();
    const QString text =
        QStringLiteral("[Tests]\r\nTimeout=4\r\nCount=2\r\nLimit=7\r\n[Test1]\r\nTitle=Zeměpis\r\n"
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

// A character beyond U+FFFF is two UTF-16 units, which the catalogue reads as one character.
TEST(Utf16Catalogue, KeepsACharacterOfTwoUnits)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    const QString text = QStringLiteral("[T]\r\nk=a\U0001F600b\U0001F600\r\nlast=\U0001F600");
    const TIniFile ini = TIniFile::FromContent("\xFF\xFE" + QByteArray(encoder.encode(text)));
    EXPECT_EQ(ini.ReadString("T", "k", "<default>"), QStringLiteral("a\U0001F600b\U0001F600").toUtf8());
    EXPECT_EQ(ini.ReadString("T", "last", "<default>"), QStringLiteral("\U0001F600").toUtf8());
}

// A UTF-16 text that is not quite UTF-16 reads the same in the question files (whatever pieces
// they come in), in the catalogue and in the catalogue's editor: a surrogate without its
// partner is "?", and an odd last byte, which no unit can hold, is U+FFFD.
TEST(Utf16Text, ThatIsDamagedReadsAlikeInEveryReader)
{
    struct Case {
        const char* Name;
        QByteArray Mark;
        QByteArray Tail; // after the value "A", in the mark's byte order
        QByteArray Read; // the value's UTF-8 form
    };
    const Case cases[] = {
        {"an odd last byte", "\xFF\xFE", "\x42", "A\xEF\xBF\xBD"},
        {"an odd last byte, big-endian", "\xFE\xFF", "\x42", "A\xEF\xBF\xBD"},
        {"a high surrogate last", "\xFF\xFE", "\x3D\xD8", "A?"},
        {"a high surrogate and an odd byte", "\xFF\xFE", "\x3D\xD8\x42", "A?\xEF\xBF\xBD"},
        {"a high surrogate before a letter", "\xFF\xFE",
         Bytes("\x3D\xD8"
               "B\0"),
         "A?B"},
        {"a low surrogate alone", "\xFF\xFE",
         Bytes("\x00\xDC"
               "B\0"),
         "A?B"},
        {"a pair of surrogates", "\xFF\xFE", Bytes("\x3D\xD8\x00\xDE"), "A\xF0\x9F\x98\x80"},
    };
    const auto encode = [](const QByteArray& mark, const QString& text) {
        return QByteArray(
            QStringEncoder(mark == "\xFF\xFE" ? QStringConverter::Utf16LE : QStringConverter::Utf16BE).encode(text));
    };
    for (const Case& c : cases) {
        const QByteArray questions = c.Mark + encode(c.Mark, QStringLiteral("Q;A")) + c.Tail;
        const QByteArray catalogue = c.Mark + encode(c.Mark, QStringLiteral("[T]\r\nk=A")) + c.Tail;
        for (const qsizetype piece : {0, 1, 2, 3, 5}) {
            SCOPED_TRACE(testing::Message() << c.Name << ", pieces of " << piece);
            TTextReader reader;
            reader.OpenBytes(questions, piece);
            QByteArray line;
            ASSERT_EQ(reader.ReadLine(line), TReadStatus::Line);
            EXPECT_EQ(Printable(line), Printable("Q;" + c.Read));
            EXPECT_TRUE(reader.Eof());
        }
        const TIniFile ini = TIniFile::FromContent(catalogue);
        EXPECT_EQ(Printable(ini.ReadString("T", "k", "<missing>")), Printable(c.Read)) << c.Name;
        // The editor that adds tests to a catalogue takes the text as the reader does.
        const TIniEditor editor(catalogue);
        EXPECT_TRUE(editor.IsUtf16()) << c.Name;
        EXPECT_EQ(Printable(editor.Values().ReadString("T", "k", "<missing>")), Printable(c.Read)) << c.Name;
    }
    // A text of one odd byte after its mark is that byte's U+FFFD too.
    TTextReader reader;
    reader.OpenBytes("\xFF\xFE\x42");
    EXPECT_EQ(Printable(reader.ReadLine()), Printable("\xEF\xBF\xBD"));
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
        {"UTF-16, Ctrl+Z next",
         Bytes("\xFF\xFEQ\0"
               "1\0;\0A\0\r\0\n\0Q\0"
               "2\0;\0B\0\x1A\0m\0"),
         TReadStatus::Line},
        {"UTF-16, text next",
         Bytes("\xFF\xFEQ\0"
               "1\0;\0A\0\r\0\n\0Q\0"
               "2\0;\0B\0x\0"),
         TReadStatus::TooMuchText},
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

// The lines a reading never took are written after new ones as they were: from the start of
// the line it stopped at, whatever the marks, pieces and line ends of the file.
TEST(TextRest, IsWrittenAfterNewLinesFromTheLineTheReadingStoppedAt)
{
    struct Case {
        const char* Name;
        QByteArray File;
        qsizetype MaxLine;
        qint64 MaxBytes;
        int Lines;       // lines read before the reading is stopped by hand; 0: a limit stops it
        QByteArray Rest; // as it is written after the new line
    };
    const auto utf16 = [](QStringConverter::Encoding encoding, const QString& text) {
        return QByteArray(QStringEncoder(encoding).encode(text));
    };
    // A character of two units whose units fall into two pieces of 64 KiB of the rest.
    const QString split =
        QStringLiteral("B;") + QString(32765, QLatin1Char('x')) + QStringLiteral("\U0001F600;\r\nC;č\r\n");
    const Case cases[] = {
        {"a byte limit inside a line", "A;1\r\nB;2\r\nC;3\r\n", 100, 7, 0, "B;2\r\nC;3\r\n"},
        {"a line too long", "A;1\r\nBBBBBBBBBB;2\r\nC;3", 5, 100, 0, "BBBBBBBBBB;2\r\nC;3"},
        {"a line read and not taken",
         "A;1\r\nB;2\r\n\x1A"
         "after",
         100, 100, 1,
         "B;2\r\n\x1A"
         "after"},
        {"a UTF-8 mark",
         "\xEF\xBB\xBF"
         "A;1\r\nB;\xC5\xBE\r\n",
         100, 100, 1, "B;\xC5\xBE\r\n"},
        {"LF line ends become CR LF up to a Ctrl+Z",
         "A;1\nB;2\nC;3\n\x1A"
         "x\ny",
         100, 100, 1,
         "B;2\r\nC;3\r\n\x1A"
         "x\ny"},
        {"UTF-16 with a character split between pieces",
         "\xFF\xFE" + utf16(QStringConverter::Utf16LE, "A;1\r\n" + split), std::numeric_limits<qsizetype>::max(),
         std::numeric_limits<qint64>::max(), 1, split.toUtf8()},
        {"UTF-16 big-endian after a second mark",
         "\xFE\xFF" + utf16(QStringConverter::Utf16BE, QStringLiteral("\uFEFFA;1\r\nB;ž\r\n")), 100, 100, 1,
         QStringLiteral("B;ž\r\n").toUtf8()},
        {"UTF-16 with LF line ends", "\xFF\xFE" + utf16(QStringConverter::Utf16LE, QStringLiteral("A;1\nB;ž\nC;3")),
         100, 100, 1, QStringLiteral("B;ž\r\nC;3").toUtf8()},
        {"UTF-16 with an odd last byte",
         "\xFF\xFE" + utf16(QStringConverter::Utf16LE, QStringLiteral("A;1\r\nB;2")) + "\x42", 100, 100, 1,
         "B;2\xEF\xBF\xBD"},
    };
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Test.fix");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.File);
        file.close();

        TTextReader reader;
        ASSERT_TRUE(reader.Open(path));
        reader.SetLimits(c.MaxLine, c.MaxBytes);
        QByteArray line;
        int read = 0;
        while (!reader.Eof() && reader.ReadLine(line) == TReadStatus::Line) {
            if (++read > c.Lines && c.Lines > 0)
                break;
        }
        ASSERT_GT(read, 0);
        ASSERT_TRUE(c.Lines > 0 || !reader.Eof() || read < 3) << "no limit stopped the reading";
        const TTextRest rest = reader.RestFromLastLine();
        reader.Close();

        TTextWriter writer;
        ASSERT_TRUE(writer.Open(path));
        ASSERT_TRUE(writer.Earlier() == rest.File);
        writer.Write("NEW;\r\n");
        writer.WriteRest(rest);
        writer.Commit();
        const QByteArray written = ReadBytes(path);
        const QByteArray expected = "NEW;\r\n" + c.Rest;
        qsizetype differ = 0;
        while (differ < std::min(written.size(), expected.size()) && written[differ] == expected[differ])
            ++differ;
        EXPECT_TRUE(written == expected) << written.size() << " bytes written, " << expected.size()
                                         << " expected; from byte " << differ << ": "
                                         << Printable(written.mid(differ, 40)) << " for "
                                         << Printable(expected.mid(differ, 40));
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
    int Menu;                          // 0: Test, 1: Učení
    std::vector<int> SeparatorIndexes; // in the drop-down
};

class Separators : public WindowTestWithParam<SeparatorCase> { };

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

INSTANTIATE_TEST_SUITE_P(Menus, Separators,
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
            expected +=
                "F" + QByteArray::number(i) + ";R" + QByteArray::number(i) + ";W" + QByteArray::number(i) + ";\r\n";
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

// ---- Opravy over more than one load takes ---------------------------------------------------

// Answers right until the run leaves the test page; the texts of the questions answered.
QSet<QByteArray> AnswerEveryQuestionRight(TFormMain& form)
{
    QSet<QByteArray> answered;
    for (int step = 0; step < 2000 && ShownPage(form) == Page::Test; ++step) {
        answered.insert(form.Questions(form.Current()).Text);
        if (!Click(RightButton(form)))
            break;
    }
    EXPECT_EQ(ShownPage(form), Page::Status);
    return answered;
}

// The lines of a correction file, each with its CR LF.
QList<QByteArray> LinesOf(const QByteArray& text)
{
    QList<QByteArray> lines;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = text.indexOf("\r\n", from);
        const qsizetype next = end < 0 ? text.size() : end + 2;
        lines.append(text.mid(from, next - from));
        from = next;
    }
    return lines;
}

// What the save keeps of a correction file whose first `loaded` lines were loaded: the loaded
// ones not answered right, then every line never loaded, as it was.
QByteArray KeptOf(const QByteArray& file, int loaded, const QSet<QByteArray>& answered)
{
    QByteArray kept;
    const QList<QByteArray> lines = LinesOf(file);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i >= loaded || !answered.contains(lines[i].left(lines[i].indexOf(';')).trimmed()))
            kept += lines[i];
    }
    return kept;
}

struct UnreadCase {
    const char* Name;
    std::function<QByteArray()> Make; // Test.fix, each line as the program writes it
    int Limit;                        // of the catalogue; 0: the run answers every question right
    int Loaded;
    QString Stop; // the load's message
};

class OpravyOverTheLimits : public WindowTestWithParam<UnreadCase> { };

TEST_P(OpravyOverTheLimits, KeepsTheCorrectionsNeverLoaded)
{
    const UnreadCase& c = GetParam();
    const QByteArray fix = c.Make();
    Folder.Write("Test.ini", MakeCatalogue({}, 1, c.Limit));
    Folder.Write("Test.fix", fix);
    TFormMain& form = Open();
    ASSERT_TRUE(Trigger(form.miFix));
    ASSERT_EQ(form.QuestionCount(), c.Loaded);
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{c.Stop});

    const QSet<QByteArray> answered = AnswerEveryQuestionRight(form);
    ASSERT_EQ(answered.size(), c.Limit > 0 ? c.Limit : c.Loaded);
    const QByteArray saved = Folder.Read("Test.fix");
    const QByteArray expected = KeptOf(fix, c.Loaded, answered);
    EXPECT_EQ(saved.size(), expected.size());
    EXPECT_TRUE(saved == expected) << "the corrections never loaded are not kept as they were";
    EXPECT_EQ(Dialogs.Dialogs().size(), 1u) << Str(Dialogs.Texts().back());
}

QByteArray MegabyteCorrections(int count)
{
    QByteArray fix;
    for (int i = 1; i <= count; ++i)
        fix += "F" + QByteArray::number(i) + " " + QByteArray("slovo ").repeated(166660) + ";R" +
               QByteArray::number(i) + ";W;\r\n";
    return fix;
}

INSTANTIATE_TEST_SUITE_P(
    Opravy, OpravyOverTheLimits,
    ::testing::ValuesIn(std::vector<UnreadCase>{
        // 16 MiB take 16 of these lines of a megabyte and a part of the 17th.
        {"twenty corrections of a megabyte, the sixteen loaded answered right", [] { return MegabyteCorrections(20); },
         0, 16,
         QStringLiteral("Soubory s otázkami mají dohromady víc než 16 MiB, víc program najednou nenačte. "
                        "Otázky ze souboru Test.fix od řádku 17 dál nebyly načteny.")},
        {"a line over a megabyte",
         [] { return QByteArray("Q1;R;W;\r\n") + "Q2 " + QByteArray(2 * 1024 * 1024, 'x') + ";R;W;\r\nQ3;R;W;\r\n"; },
         0, 1,
         QStringLiteral("Řádek 2 souboru Test.fix je delší než 1 MiB, tak dlouhou otázku program nenačte. "
                        "Otázky od tohoto řádku dál nebyly načteny.")},
        {"more than a thousand corrections, a Limit ending the run",
         [] {
             QByteArray fix;
             for (int i = 1; i <= 1003; ++i)
                 fix += "F" + QByteArray::number(i) + ";R;W;\r\n";
             return fix;
         },
         3, 1000,
         QStringLiteral("Načteno bylo jen prvních 1000 otázek, víc jich program najednou nepojme. "
                        "Otázky ze souboru Test.fix od této hranice dál nebyly načteny.")},
    }),
    NameOfCase());

using CorrectionFileOverTheLimits = WindowTest;

// The program writes such a file itself: a question file with LF line ends just under the
// limit, all of whose questions fail, grows past it once written with CR LF.
TEST_F(CorrectionFileOverTheLimits, ThatTheProgramWroteItselfKeepsItsLastLine)
{
    QByteArray questions;
    for (int i = 1; i <= MaxQuestions; ++i) {
        const QByteArray head = "Q" + QByteArray::number(i) + " ";
        questions += head + QByteArray(16776 - head.size() - 5, 'q') + ";R;W\n"; // 16776 bytes
    }
    ASSERT_LE(questions.size(), MaxLoadBytes);
    Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}}, 1, 1));
    Folder.Write("a.txt", questions);
    TFormMain& form = Open();
    ASSERT_TRUE(Trigger(LearnItem(form, 1)));
    ASSERT_EQ(form.QuestionCount(), MaxQuestions);
    for (int i = 1; i <= MaxQuestions; ++i)
        TFormMainTest::Question(form, i).Failed = true;
    TFormMainTest::SaveFixes(form);
    const QByteArray fix = Folder.Read("Test.fix");
    ASSERT_GT(fix.size(), MaxLoadBytes);

    ASSERT_TRUE(Trigger(form.miFix));
    ASSERT_EQ(form.QuestionCount(), MaxQuestions - 1);
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{QStringLiteral(
                                   "Soubory s otázkami mají dohromady víc než 16 MiB, víc program najednou nenačte. "
                                   "Otázky ze souboru Test.fix od řádku 1000 dál nebyly načteny.")});
    const QSet<QByteArray> answered = AnswerEveryQuestionRight(form); // the Limit: one answer
    ASSERT_EQ(answered.size(), 1);
    const QByteArray saved = Folder.Read("Test.fix");
    EXPECT_EQ(saved.size(), fix.size() - LinesOf(fix)[0].size());
    EXPECT_TRUE(saved == KeptOf(fix, MaxQuestions - 1, answered));
    EXPECT_TRUE(saved.endsWith(LinesOf(fix).last()));
}

// The lines never loaded are known only for the file as it was read: when another program has
// written it since, it stays as that program left it, and the user is told.
TEST_F(CorrectionFileOverTheLimits, ChangedSinceItsLoadIsNotOverwritten)
{
    Folder.Write("Test.fix", QByteArray("Q1;R;W;\r\n") + "Q2 " + QByteArray(2 * 1024 * 1024, 'x') + ";R;W;\r\n");
    TFormMain& form = Open();
    ASSERT_TRUE(Trigger(form.miFix));
    ASSERT_EQ(form.QuestionCount(), 1);
    Dialogs.Clear();
    Folder.Write("Test.fix", "OTHER;R;W;\r\n"); // another program's save
    AnswerEveryQuestionRight(form);
    EXPECT_EQ(Dialogs.Texts(),
              std::vector<QString>{QStringLiteral(
                  "Soubor oprav Test.fix se od načtení změnil. Výsledek tohoto učení program neuložil, aby "
                  "nepřepsal opravy, které nenačetl.")});
    EXPECT_EQ(Folder.Read("Test.fix"), QByteArray("OTHER;R;W;\r\n"));
    EXPECT_EQ(FolderEntries(Folder), (QStringList{"Test.fix"}));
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
