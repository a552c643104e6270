// SPDX-License-Identifier: MIT
// The editor's live checks are quiz-check's: after each edit, its findings for the folder as it
// stands in the editor, unsaved content included, are the very findings quiz-check gives for
// the folder once it is saved; the edited file's own findings come at once, before the whole
// folder's check in its thread has ended.

#include "TestSupport.h"

#include "EditorTestSupport.h"

#include "FolderDocument.h"
#include "Graphics.h"
#include "LiveChecks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

using QuizEditor::FolderDocument;
using QuizEditor::LiveChecks;

namespace {

std::vector<std::string> Lines(const std::vector<QuizCheck::Finding>& findings)
{
    std::vector<std::string> lines;
    for (const QuizCheck::Finding& f : findings)
        lines.push_back(Str(QuizCheck::FormatFinding(f)) + " [field " + std::to_string(f.Field) + " key " +
                        f.Key.toStdString() + "]");
    return lines;
}

// Lets the whole folder's check end and its findings arrive.
void Settle(LiveChecks& checks)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (checks.Busy() && timer.elapsed() < 20000);
    ASSERT_FALSE(checks.Busy()) << "the folder's check did not end";
}

} // namespace

TEST(EditorChecks, FindingsAfterEachEditAreThoseOfQuizCheckForTheSavedFolder)
{
    EditorFolder folder;
    folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zemepis.txt"}, {"Dějepis", "dejepis.txt"}}));
    folder.Write("zemepis.txt", "Hlavní město;Praha;Brno\r\nŘeka;Vltava;Labe\r\n");
    folder.Write("dejepis.txt", "Rok;1620;1620\r\n");
    EditorAnswers answers;
    FolderDocument document;
    const QFont font = Application::DesignFont();
    LiveChecks checks(document, font);
    OpenFolder(document, folder);
    Settle(checks);

    struct Step {
        const char* Name;
        std::function<void(FolderDocument&)> Edit;
    };
    const Step steps[] = {
        {"as opened", [](FolderDocument&) {}},
        {"a right answer emptied", [](FolderDocument& d) { d.SetCell(d.FileOfTest(1), 1, 1, QString()); }},
        {"a repeat mended", [](FolderDocument& d) { d.SetCell(d.FileOfTest(2), 0, 2, QStringLiteral("1621")); }},
        {"a question without answers added",
         [](FolderDocument& d) { d.InsertRows(d.FileOfTest(1), 0, {{QStringLiteral("Sama otázka")}}); }},
        {"a long answer", [](FolderDocument& d) { d.SetCell(d.FileOfTest(1), 0, 2, QString(400, QLatin1Char('x'))); }},
        {"the second test named the first's file",
         [](FolderDocument& d) { d.SetTestFile(2, QStringLiteral("zemepis.txt")); }},
        {"a title emptied", [](FolderDocument& d) { d.SetTestTitle(1, QString()); }},
        {"undone", [](FolderDocument& d) { d.UndoStack()->undo(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Edit(document);
        Settle(checks);
        const std::vector<QuizCheck::Finding> live = checks.Findings();
        // quiz-check's findings for the same folder on the disk, in a copy saved now.
        EditorFolder saved;
        saved.Write("Test.ini", folder.Read("Test.ini"));
        for (const QByteArray name : {QByteArray("zemepis.txt"), QByteArray("dejepis.txt")})
            saved.Write(name, folder.Read(name));
        for (const FolderDocument::Unsaved& file : document.UnsavedFiles())
            saved.Write(file.Name, file.Bytes);
        QuizCheck::FolderContent onDisk(saved.Path());
        EXPECT_EQ(Lines(live), Lines(QuizCheck::CheckFolder(onDisk, font)));
    }
}

TEST(EditorChecks, EditedFileIsCheckedAtOnceBeforeTheFolderCheckEnds)
{
    EditorFolder folder;
    folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zemepis.txt"}}));
    folder.Write("zemepis.txt", "Hlavní město;Praha;Brno\r\n");
    EditorAnswers answers;
    FolderDocument document;
    LiveChecks checks(document, Application::DesignFont());
    OpenFolder(document, folder);
    Settle(checks);
    EXPECT_TRUE(checks.Findings().empty()) << Lines(checks.Findings()).front();

    ASSERT_TRUE(document.SetCell(document.FileOfTest(1), 0, 1, QString()));
    // No event has run: the findings come from the check of the file alone.
    ASSERT_EQ(checks.Findings().size(), 1u);
    EXPECT_EQ(checks.Findings()[0].File, QStringLiteral("zemepis.txt"));
    EXPECT_EQ(checks.Findings()[0].Line, 1);
    EXPECT_EQ(checks.Findings()[0].Field, 2);
    EXPECT_EQ(checks.Findings()[0].Level, QuizCheck::Severity::Error);
    Settle(checks);
    EXPECT_EQ(checks.Findings().size(), 1u);
}
