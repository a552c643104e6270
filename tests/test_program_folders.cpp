// SPDX-License-Identifier: MIT
// A program folder of one's own: made with a copy of the trainer and a new catalogue, whole,
// without touching what a folder already holds.

#include "ProgramFolders.h"
#include "TestSupport.h"

#include "IniFiles.h"
#include "uQuestions.h"

#include <QFile>
#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(ProgramFolder, IsMadeWithTheTrainerAndAnEmptyCatalogue)
{
    ProgramFolder parent;
    const QString folder = parent.Path() + QStringLiteral("a/b/Zeměpis/");
    QString error;
    ASSERT_TRUE(MakeProgramFolder(QFile::encodeName(folder), QUIZ_APP_EXE, error)) << error.toStdString();
    EXPECT_EQ(ReadAll(folder + QStringLiteral("Test")), ReadAll(QStringLiteral(QUIZ_APP_EXE)));
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(folder + QStringLiteral("Test")).constData(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR) << "the trainer's copy cannot be run";
    const TIniFile catalogue(folder + QStringLiteral("Test.ini"));
    EXPECT_EQ(CatalogueState(catalogue), TCatalogueState::NoTests);
    EXPECT_EQ(ReadCatalogueSettings(catalogue).Timeout, TimeoutSetting.Default);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file was left";
}

TEST(ProgramFolder, KeepsTheFilesAFolderHasAlready)
{
    ProgramFolder folder;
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
        EXPECT_FALSE(QFile::exists(QFile::decodeName(c.Folder))) << "a folder was made all the same";
    }
}

} // namespace
