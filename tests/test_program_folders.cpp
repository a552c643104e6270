// SPDX-License-Identifier: MIT
// A program folder of one's own: made with a copy of the trainer and a new catalogue, whole,
// without touching what a folder already holds.

#include "ProgramFolders.h"
#include "TestSupport.h"

#include "IniFiles.h"
#include "uQuestions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// A file that cannot be opened gives a marker text instead of an empty array, so it does not pass
// for an empty file and the failure message shows what happened.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(ProgramFolder, IsMadeWithTheTrainerAndAnEmptyCatalogue)
{
    ProgramFolder parent;
    // Neither a nor a/b exists yet, so the whole chain has to be made. The letter ě takes the name
    // through QFile::encodeName, which turns it into the bytes used for file names.
    const QString folder = parent.Path() + QStringLiteral("a/b/Zeměpis/");
    QString error;
    ASSERT_TRUE(MakeProgramFolder(QFile::encodeName(folder), QUIZ_APP_EXE, error)) << error.toStdString();
    EXPECT_EQ(ReadAll(folder + QStringLiteral("Test")), ReadAll(QStringLiteral(QUIZ_APP_EXE)));
    // The word struct is needed, since the plain name stat also means the function called below.
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(folder + QStringLiteral("Test")).constData(), &info), 0);
    // Equal bytes say nothing about the file's mode, so the owner's execute bit is checked by
    // itself.
    EXPECT_TRUE(info.st_mode & S_IXUSR) << "the trainer's copy cannot be run";
    const TIniFile catalogue(folder + QStringLiteral("Test.ini"));
    EXPECT_EQ(CatalogueState(catalogue), TCatalogueState::NoTests);
    EXPECT_EQ(ReadCatalogueSettings(catalogue).Timeout, TimeoutSetting.Default);
    // Hidden makes names with a leading dot count too. The two files expected are Test and
    // Test.ini.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file was left";
}

TEST(ProgramFolder, KeepsTheFilesAFolderHasAlready)
{
    ProgramFolder folder;
    // Both contents differ from what a fresh folder gets: Count=1 is no empty catalogue and "my
    // own" is not the trainer, so a rewrite of either would show below. The call must still report
    // success.
    folder.Write("Test.ini", "[Tests]\r\nCount=1\r\n");
    folder.Write("Test", "my own");
    QString error;
    ASSERT_TRUE(MakeProgramFolder(QFile::encodeName(folder.Path()), QUIZ_APP_EXE, error)) << error.toStdString();
    EXPECT_EQ(folder.Read("Test.ini"), QByteArray("[Tests]\r\nCount=1\r\n"));
    EXPECT_EQ(folder.Read("Test"), QByteArray("my own"));
}

TEST(ProgramFolder, SaysWhyItCannotBeMade)
{
    ProgramFolder parent;
    parent.Write("file", "x");
    struct Case {
        const char* Name;
        QByteArray Folder;
        QByteArray Trainer;
        QString Reason;
    };
    const QByteArray base = QFile::encodeName(parent.Path());
    // An empty Trainer stands for one that was not found, whereas base + "missing" is a path that
    // cannot be opened. The two must give different reasons.
    const Case cases[] = {
        {"no trainer", base + "new/", QByteArray(), QStringLiteral("the trainer was not found")},
        {"a file where the folder goes", base + "file/", QUIZ_APP_EXE, QStringLiteral("cannot make the folder")},
        {"a trainer that cannot be read", base + "other/", base + "missing", QStringLiteral("cannot read the trainer")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QString error;
        EXPECT_FALSE(MakeProgramFolder(c.Folder, c.Trainer, error));
        EXPECT_TRUE(error.contains(c.Reason)) << error.toStdString();
        // The slash at the end of the path matters in the second case: such a path resolves to a
        // folder alone, so the plain file written above does not count as existing.
        EXPECT_FALSE(QFile::exists(QFile::decodeName(c.Folder))) << "a folder was made all the same";
    }
}

// ---- A folder of one's own by command, and its menu entry ----------------------------------

// The trainer's --new-folder, run as a teacher runs it, with a private home and data folder.
struct NewFolderRun {
    // Stays -1 when the program did not start, ran out of time or crashed. An exit code lies
    // between 0 and 255, so no real result can be mistaken for it.
    int Status = -1;
    QString Out, Err;
};

// The arguments go to the program as a list, without a shell, so the blank in a folder name needs
// no quoting. An empty workingDir keeps the test's own.
NewFolderRun RunNewFolder(const QStringList& arguments, const QString& dataHome, const QString& workingDir = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Menu entries go below this folder, in applications, so a run leaves the menu of whoever runs
    // the tests alone.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    // LC_ALL outranks LANG and the other LC_ variables, so the encoding of names and output does
    // not depend on the locale set outside.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // no display needed
    process.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(QUIZ_APP_EXE), arguments);
    NewFolderRun run;
    // The wait also fails when the program could not be started. After kill, the second wait lets
    // the process end before its QProcess is destroyed.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // exitCode means nothing after a crash, so a crash is reported as -1, which neither a check
    // for 0 nor one for 2 accepts.
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(NewFolderCommand, MakesTheFolderWithTheTrainerAndOnRequestItsMenuEntry)
{
    ProgramFolder parent;
    const QString data = parent.Path() + QStringLiteral("data");
    // Relative to where it is run, as a teacher types it.
    const NewFolderRun run = RunNewFolder(
        {QStringLiteral("--new-folder"), QStringLiteral("Zeměpis 5A"), QStringLiteral("--menu")}, data, parent.Path());
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    // canonicalFilePath resolves links and drops the slash at the end; it is empty if the folder
    // is not there. The entry must name the folder in this form, and MenuEntryName below gets the
    // slash added back.
    const QString folder = QFileInfo(parent.Path() + QStringLiteral("Zeměpis 5A")).canonicalFilePath();
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/Test")), ReadAll(QStringLiteral(QUIZ_APP_EXE)));
    EXPECT_EQ(CatalogueState(TIniFile(folder + QStringLiteral("/Test.ini"))), TCatalogueState::NoTests);
    const QStringList entries = QDir(data + QStringLiteral("/applications")).entryList(QDir::Files | QDir::Hidden);
    // This has to stop the test on a mismatch, since entries[0] is read next.
    ASSERT_EQ(entries.size(), 1) << entries.join(' ').toStdString();
    const QString entryPath = data + QStringLiteral("/applications/") + entries[0];
    EXPECT_EQ(entries[0], QString::fromLatin1(MenuEntryName(QFile::encodeName(folder) + '/')));
    const QString entry = QString::fromUtf8(ReadAll(entryPath));
    // Whole lines are compared, so a longer path that merely begins with the folder does not pass
    // for it. The Exec path is in quotes because of the blank in "Zeměpis 5A".
    for (const QString& line :
         {QStringLiteral("Name=Test – Zeměpis 5A"), QStringLiteral("Exec=\"") + folder + QStringLiteral("/Test\""),
          QStringLiteral("Path=") + folder, QStringLiteral("Icon=quiz-trainer"),
          QStringLiteral("StartupWMClass=quiz-trainer"), QStringLiteral("GenericName[cs]=Trenažér testových otázek")})
        EXPECT_TRUE(entry.split(QLatin1Char('\n')).contains(line)) << line.toStdString() << " not in\n"
                                                                   << entry.toStdString();
    EXPECT_TRUE(run.Out.contains(QStringLiteral("Menu entry: ") + entryPath)) << run.Out.toStdString();
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(entryPath).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    // Again, over the same folder: the entry is written anew in its place, the files kept.
    parent.Write(QStringLiteral("Zeměpis 5A/Test.ini"), "[Tests]\r\nCount=0\r\n; mine\r\n");
    // Now the folder is given by its absolute path and no working directory is set. The entry name
    // must come out the same as for the relative path, or a second entry would appear beside the
    // first.
    const NewFolderRun again = RunNewFolder({QStringLiteral("--new-folder"), folder, QStringLiteral("--menu")}, data);
    ASSERT_EQ(again.Status, 0) << again.Err.toStdString();
    EXPECT_EQ(QDir(data + QStringLiteral("/applications")).entryList(QDir::Files | QDir::Hidden), entries);
    EXPECT_EQ(ReadAll(folder + QStringLiteral("/Test.ini")), QByteArray("[Tests]\r\nCount=0\r\n; mine\r\n"));

    // Without --menu, no entry.
    const NewFolderRun plain =
        RunNewFolder({QStringLiteral("--new-folder"), parent.Path() + QStringLiteral("other")}, data);
    ASSERT_EQ(plain.Status, 0) << plain.Err.toStdString();
    EXPECT_TRUE(QFile::exists(parent.Path() + QStringLiteral("other/Test")));
    EXPECT_EQ(QDir(data + QStringLiteral("/applications")).entryList(QDir::Files | QDir::Hidden), entries);
}

TEST(NewFolderCommand, RefusesArgumentsItDoesNotUnderstandAndMakesNothing)
{
    ProgramFolder parent;
    const QString folder = parent.Path() + QStringLiteral("f");
    // The last three have a good folder followed by something unknown, so the whole command line
    // has to be checked before anything is made.
    const QStringList cases[] = {
        {QStringLiteral("--new-folder")},
        {QStringLiteral("--new-folder"), QStringLiteral("")},
        {QStringLiteral("--new-folder"), folder, QStringLiteral("--menu"), QStringLiteral("--menu-for-everyone")},
        {QStringLiteral("--new-folder"), folder, QStringLiteral("--bogus")},
        {QStringLiteral("--new-folder"), folder, QStringLiteral("extra")},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const NewFolderRun run = RunNewFolder(arguments, parent.Path() + QStringLiteral("data"));
        EXPECT_EQ(run.Status, 2) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.startsWith(QStringLiteral("Usage: quiz-trainer --new-folder FOLDER")))
            << run.Err.toStdString();
        // The data folder passed as XDG_DATA_HOME would lie in the same parent, so it must be
        // absent too.
        EXPECT_EQ(QDir(parent.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}

// A folder whose name a menu entry cannot hold gets no entry, and no half-written file.
TEST(MenuEntry, RefusesANameItCannotHold)
{
    QTemporaryDir menu;
    ASSERT_TRUE(menu.isValid());
    const QByteArray menuFolder = QFile::encodeName(menu.path()) + '/';
    // A line break would end the entry's line early, and the byte FF occurs in no UTF-8 text. The
    // test does not make these folders: the name alone must lead to the refusal.
    for (const QByteArray& folder :
         {QByteArray("/srv/line\nend/"), QByteArray("/srv/tab\there/"), QByteArray("/srv/bad \xff byte/")}) {
        SCOPED_TRACE(folder.toStdString());
        QByteArray written;
        QString error;
        EXPECT_FALSE(WriteMenuEntry(menuFolder, folder, written, error));
        EXPECT_TRUE(error.contains(QStringLiteral("menu entry cannot name"))) << error.toStdString();
        EXPECT_TRUE(QDir(menu.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // Two folders, two entries; the package's own entry name is never used.
    EXPECT_NE(MenuEntryName("/srv/a/"), MenuEntryName("/srv/b/"));
    EXPECT_NE(MenuEntryName("/srv/a/"), QByteArray("quiz-trainer.desktop"));
}

} // namespace
