// SPDX-License-Identifier: MIT
// Nothing lost: unsaved changes kept in the user's data folder come back when the folder is
// opened again (or go, when discarded); a save that fails leaves every file as it was and the
// changes unsaved; hostile folders open with the reason for each file that cannot be edited,
// never hang, and saved unchanged keep every byte; a file reached through a link stays a link.

#include "TestSupport.h"

#include "EditorTestSupport.h"

#include "FolderDocument.h"
#include "UnsavedKeeper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using QuizEditor::Choice;
using QuizEditor::FolderDocument;
using QuizEditor::UnsavedKeeper;

namespace {

// Two rows of three cells, each ended by CR LF. Row and column numbers count from 0, so cell (1,
// 0) is "Druhá". The tests compare whole files, so a change here must be repeated in every
// expected text below.
const QByteArray kQuestions = "Otázka;Ano;Ne\r\nDruhá;A;B\r\n";

// Each test gets its own data home, folder and answers. Members are built in the order declared,
// so DataHome is in place before the folder and before any keeper that a test creates, and it is
// destroyed after them.
class KeptChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue names one test, and tests count from 1, so FileOfTest(1) is the index of
        // zemepis.txt throughout these tests.
        Folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zemepis.txt"}}));
        Folder.Write("zemepis.txt", kQuestions);
    }

    PrivateDataHome DataHome;
    EditorFolder Folder;
    EditorAnswers Answers;
};

} // namespace

// Plays two sessions on one folder. The inner block edits and keeps, then its keeper and document
// are destroyed; the second pair has to find the changes through the folder alone.
TEST_F(KeptChanges, ComeBackWhenTheFolderIsOpenedAgain)
{
    QByteArray edited;
    {
        FolderDocument document;
        // So long a delay keeps the timed writing out of this test: the kept copy comes from
        // KeepNow.
        UnsavedKeeper keeper(document, 60000);
        OpenFolder(document, Folder);
        ASSERT_TRUE(document.SetCell(document.FileOfTest(1), 1, 0, QStringLiteral("Třetí")));
        // A second change, this one in Test.ini, so that two files are kept and the offer has to
        // name both.
        ASSERT_TRUE(document.SetTestTitle(1, QStringLiteral("Země")));
        keeper.KeepNow();
        // Relies on the question file coming last in the list, after the catalogue. The bytes are
        // copied out because the document ends with this block.
        edited = document.UnsavedFiles().back().Bytes;
        // The editor ends without saving, as in a crash.
    }
    // Keeping writes outside the question file, which still has its first bytes.
    EXPECT_EQ(Folder.Read("zemepis.txt"), kQuestions);

    FolderDocument document;
    UnsavedKeeper keeper(document, 60000);
    OpenFolder(document, Folder);
    // The answer is queued before the call that asks, since OfferBack puts the question and acts
    // on the answer before it returns.
    Answers.Then(Choice::Restore);
    ASSERT_TRUE(keeper.OfferBack(nullptr));
    // One question covers both files, and ending the first session with unsaved changes asked
    // nothing.
    ASSERT_EQ(Answers.Asked().size(), 1u);
    EXPECT_TRUE(Answers.Asked()[0].Text.contains(QStringLiteral("zemepis.txt")));
    EXPECT_TRUE(Answers.Asked()[0].Text.contains(QStringLiteral("Test.ini")));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.Cell(document.FileOfTest(1), 1, 0), QStringLiteral("Třetí"));
    EXPECT_EQ(ToDisplay(document.Test(1).Title), QStringLiteral("Země"));
    // Undone, the folder is as on the disk; saved, as it was edited, and nothing is kept then.
    document.UndoStack()->undo();
    // A single undo empties the list although two files were changed, so restoring has to be one
    // step on the undo stack.
    EXPECT_TRUE(document.UnsavedFiles().empty());
    document.UndoStack()->redo();
    EXPECT_EQ(document.Save(nullptr), FolderDocument::SaveResult::Saved);
    EXPECT_EQ(Folder.Read("zemepis.txt"), edited);
    EXPECT_EQ(Folder.Read("zemepis.txt"), "Otázka;Ano;Ne\r\nTřetí;A;B\r\n");
    EXPECT_FALSE(PathExists(keeper.KeptPath()));
}

// OfferBack returns false for both answers, so its result alone cannot tell them apart. The kept
// file does: Cancel leaves it for another offer, Discard removes it.
TEST_F(KeptChanges, GoWhenDiscardedAndStayWhenTheQuestionIsClosed)
{
    {
        FolderDocument document;
        UnsavedKeeper keeper(document, 60000);
        OpenFolder(document, Folder);
        ASSERT_TRUE(document.SetCell(document.FileOfTest(1), 0, 0, QStringLiteral("Jiná")));
        keeper.KeepNow();
        ASSERT_TRUE(PathExists(keeper.KeptPath()));
    }
    FolderDocument document;
    UnsavedKeeper keeper(document, 60000);
    OpenFolder(document, Folder);
    Answers.Then(Choice::Cancel);
    EXPECT_FALSE(keeper.OfferBack(nullptr));
    EXPECT_TRUE(PathExists(keeper.KeptPath())) << "closed without an answer, the changes stay kept";
    // The same keeper is asked again, which works because cancelling did not use up the kept
    // changes.
    Answers.Then(Choice::Discard);
    EXPECT_FALSE(keeper.OfferBack(nullptr));
    EXPECT_FALSE(PathExists(keeper.KeptPath()));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.Cell(document.FileOfTest(1), 0, 0), QStringLiteral("Otázka"));
}

TEST_F(KeptChanges, AreWrittenAFewSecondsAfterAChange)
{
    FolderDocument document;
    // A short delay, and no call of KeepNow: here the keeper has to write by itself.
    UnsavedKeeper keeper(document, 50);
    OpenFolder(document, Folder);
    ASSERT_TRUE(document.SetCell(document.FileOfTest(1), 0, 1, QStringLiteral("Jistě")));
    // No events have been processed since the edit, so the delayed write cannot have happened yet.
    EXPECT_FALSE(PathExists(keeper.KeptPath()));
    QElapsedTimer timer;
    timer.start();
    // The delayed write needs a running event loop, so the test turns it by hand. It ends as soon
    // as the file appears; after 5 seconds it gives up and the checks below fail.
    while (!PathExists(keeper.KeptPath()) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const auto kept = UnsavedKeeper::ReadKept(keeper.KeptPath());
    ASSERT_TRUE(kept);
    // The catalogue was not changed, so just the question file is kept, with its whole text and
    // not only the edited cell.
    ASSERT_EQ(kept->size(), 1u);
    EXPECT_EQ(kept->front().Bytes, "Otázka;Jistě;Ne\r\nDruhá;A;B\r\n");
    document.UndoStack()->undo(); // back to the saved state: nothing left to keep
    // Checked without processing events: undoing to the saved state must remove the file during
    // the undo itself.
    EXPECT_FALSE(PathExists(keeper.KeptPath()));
}

TEST(EditorSave, FailedWriteLeavesTheFileAsItWasAndTheChangesUnsaved)
{
    EditorFolder folder;
    folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zemepis.txt"}}));
    folder.Write("zemepis.txt", kQuestions);
    EditorAnswers answers;
    FolderDocument document;
    OpenFolder(document, folder);
    ASSERT_TRUE(document.SetCell(document.FileOfTest(1), 0, 0, QStringLiteral("Změněná")));
    {
        // Set up after the folder is open, so that only the save meets the fault. The block ends
        // it again, and the second save below can succeed with the same document.
        InjectedFaults faults;
        faults.FailWriteAfter(5, ENOSPC);
        EXPECT_EQ(document.Save(nullptr), FolderDocument::SaveResult::Failed);
    }
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked()[0].Type, QuizEditor::Question::Kind::Error);
    EXPECT_EQ(folder.Read("zemepis.txt"), kQuestions);
    // The document must still count as modified, or the second save would have nothing to write
    // and the edit would be lost.
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.Save(nullptr), FolderDocument::SaveResult::Saved);
    EXPECT_EQ(folder.Read("zemepis.txt"), "Změněná;Ano;Ne\r\nDruhá;A;B\r\n");
}

TEST(EditorSave, LinkToAQuestionFileStaysALink)
{
    EditorFolder folder;
    folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zemepis.txt"}}));
    folder.Write("real.txt", kQuestions);
    // The target is relative, so it is resolved from the folder that holds the link. Path() ends
    // with a slash, which is why names are simply appended to it.
    ASSERT_EQ(::symlink("real.txt", (folder.Path() + "zemepis.txt").constData()), 0);
    EditorAnswers answers;
    FolderDocument document;
    OpenFolder(document, folder);
    ASSERT_TRUE(document.SetCell(document.FileOfTest(1), 0, 2, QStringLiteral("Možná")));
    EXPECT_EQ(document.Save(nullptr), FolderDocument::SaveResult::Saved);
    struct stat info { };
    // lstat looks at the link itself; stat would follow it and report a regular file. A save that
    // renamed a new file over the link would fail here.
    ASSERT_EQ(::lstat((folder.Path() + "zemepis.txt").constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(folder.Read("real.txt"), "Otázka;Ano;Možná\r\nDruhá;A;B\r\n");
}

TEST(EditorOpen, HostileFoldersOpenWithTheReasonAndKeepEveryByte)
{
    // Make runs after the usual Test.ini is written, so a case may add q.txt or replace the
    // catalogue as well.
    struct Case {
        const char* Name;
        std::function<void(const EditorFolder&)> Make;
        bool Editable;
        const char* Reason; // a part of the read-only reason
    };
    const Case cases[] = {
        {"a named pipe", [](const EditorFolder& f) { ::mkfifo((f.Path() + "q.txt").constData(), 0600); }, false,
         "pipe"},
        {"a link to /dev/zero", [](const EditorFolder& f) { ::symlink("/dev/zero", (f.Path() + "q.txt").constData()); },
         false, "pipe"},
        {"a folder", [](const EditorFolder& f) { ::mkdir((f.Path() + "q.txt").constData(), 0700); }, false,
         "directory"},
        {"a sparse file of 4 GiB",
         [](const EditorFolder& f) {
             // ftruncate sets the length without writing data, so the file takes hardly any disk
             // space. The shift is done in qint64 because 4 << 30 is 4294967296, too large for a
             // 32-bit int.
             const int fd = ::open((f.Path() + "q.txt").constData(), O_CREAT | O_WRONLY, 0600);
             ASSERT_EQ(::ftruncate(fd, qint64(4) << 30), 0);
             ::close(fd);
         },
         false, "MiB"},
        {"a line longer than the trainer reads",
         [](const EditorFolder& f) { f.Write("q.txt", "Q;A\r\n" + QByteArray(MaxLineBytes + 10, 'x') + "\r\n"); },
         false, "1 MiB"},
        {"binary bytes",
         [](const EditorFolder& f) {
             QByteArray bytes;
             // 7919 leaves 239 when divided by 256, and 239 is odd, so the values run 0, 239, 222
             // and so on through all 256 before they repeat. The 5000 bytes thus include NUL, CR,
             // LF and ";".
             for (int i = 0; i < 5000; ++i)
                 bytes += static_cast<char>((i * 7919) % 256);
             f.Write("q.txt", bytes);
         },
         true, ""},
        {"a name in Windows-1250",
         [](const EditorFolder& f) {
             // The byte EC is "ě" in Windows-1250, while the file on the disk has its name as this
             // source spells it. The document has to match the two. The escape ends before "p",
             // which is not a hexadecimal digit.
             f.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zem\xECpis.txt"}}));
             f.Write("zeměpis.txt", kQuestions);
         },
         true, ""},
        {"a missing file is a new one", [](const EditorFolder&) {}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EditorFolder folder;
        folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "q.txt"}}));
        c.Make(folder);
        // Read after Make, because a case may have replaced Test.ini.
        const QByteArray catalogue = folder.Read("Test.ini");
        EditorAnswers answers;
        FolderDocument document;
        QElapsedTimer timer;
        timer.start();
        OpenFolder(document, folder);
        // Opening a pipe that has no writer blocks, and /dev/zero never ends, so reading either as
        // an ordinary file would not return.
        EXPECT_LT(timer.elapsed(), 10000);
        const int file = document.FileOfTest(1);
        // A file that cannot be edited still has an index, through which its reason is read.
        ASSERT_GE(file, 0);
        EXPECT_EQ(document.IsEditable(file), c.Editable) << Str(document.File(file).ReadOnly);
        EXPECT_TRUE(document.File(file).ReadOnly.contains(QString::fromUtf8(c.Reason)))
            << Str(document.File(file).ReadOnly);
        // Opening must not count as a change, even where the bytes are not clean text. The save
        // that follows therefore has nothing to write and still reports Saved.
        EXPECT_TRUE(document.UnsavedFiles().empty());
        EXPECT_EQ(document.Save(nullptr), FolderDocument::SaveResult::Saved);
        EXPECT_EQ(folder.Read("Test.ini"), catalogue);
        if (c.Editable && document.RowCount(file) > 0) {
            // Every row's bytes as they were, but the one edited.
            const QByteArray before = document.File(file).Saved;
            // The new row goes in at 0, so the old content has to be the exact tail of the new
            // text. Any row rewritten on the way would break the match.
            ASSERT_TRUE(document.InsertRows(file, 0, {{QStringLiteral("Nová"), QStringLiteral("Ano")}}));
            const QByteArray after = document.UnsavedFiles().front().Bytes;
            EXPECT_TRUE(after.endsWith(before)) << "a row added at the top keeps every byte after it";
        }
    }
}
