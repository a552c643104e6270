// SPDX-License-Identifier: MIT
// Questions in and out of the editor: a bank imported through the converter's readers gives the
// very tests and question files quiz-convert writes, with its report, as one undoable step; a
// test or the whole folder exported from the editor's text, unsaved changes included, reads
// back as the same questions; the folder's trainer is started, or copied in first.

#include "TestSupport.h"

#include "EditorTestSupport.h"

#include "BankTransfer.h"
#include "Converter.h"
#include "Formats.h"
#include "FolderDocument.h"
#include "ProgramFolders.h"
#include "TrainerLaunch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <thread>

using QuizEditor::Choice;
using QuizEditor::FolderDocument;

namespace {

// The macro has to be a string literal: it is joined to the file name at compile time.
const QByteArray kMoodle = QFile::encodeName(QStringLiteral(QUIZ_CONVERT_DATA_DIR "/moodle.xml"));

// The question files of a folder that quiz-convert made: name and bytes, in catalogue order.
std::vector<std::pair<QByteArray, QByteArray>> ConvertedFiles(const QByteArray& folder)
{
    // Reads from the disk, so a document has to be saved before its folder is compared. The
    // folder's path must end with a slash.
    std::vector<std::pair<QByteArray, QByteArray>> files;
    const TIniFile ini(folder + "Test.ini");
    // Tests are numbered from 1 in the catalogue, so the last number equals the count.
    for (int n = 1; n <= ReadCatalogueNumber(ini, CountSetting); ++n) {
        const TTest test = ReadCatalogueTest(ini, n);
        QFile file(QFile::decodeName(folder + test.FileName));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The title is joined to the name, so a comparison also catches a test with the right file
        // and a wrong title.
        files.emplace_back(test.Title + " " + test.FileName, file.readAll());
    }
    return files;
}

} // namespace

TEST(EditorImport, MoodleBankGivesTheTestsQuizConvertWritesInOneUndoableStep)
{
    // The converter runs first, into a folder of its own, and its output is the standard for the
    // import. No expected files are stored, so both sides follow a change in the readers together.
    EditorFolder converted;
    QuizConvert::TOptions options;
    options.Output = converted.Path();
    options.Inputs = {kMoodle};
    const QuizConvert::TRun run = QuizConvert::Run(options);
    // Only exit code 2 stops the test. The import below must report skipped questions for this
    // bank, so a run without remarks is not demanded here.
    ASSERT_NE(run.ExitCode, 2) << Str(run.Error);

    EditorFolder folder;
    folder.Write("Test.ini", NewCatalogue());
    EditorAnswers answers;
    FolderDocument document;
    OpenFolder(document, folder);
    const QuizEditor::TransferReport report = QuizEditor::ImportBank(document, kMoodle);
    ASSERT_TRUE(report.Error.isEmpty()) << Str(report.Error);
    EXPECT_EQ(report.FirstTest, 1);
    EXPECT_GT(report.Skipped, 0);
    // The same report, line by line (the converter names the input by its path).
    EXPECT_EQ(report.Lines.size(), run.Report.filter(QRegularExpression(QStringLiteral("moodle\\.xml:\\d"))).size());
    // The converter's lines are filtered by the file name, a colon and a digit, wherever the name
    // stands in the line. The editor's lines must begin with the bare name, without the folder.
    for (const QString& line : report.Lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("moodle.xml:"))) << Str(line);
    // One entry on the stack however many tests came in, which is what lets the single undo below
    // take them all out.
    EXPECT_EQ(document.UndoStack()->count(), 1);
    EXPECT_EQ(document.Save(nullptr), FolderDocument::SaveResult::Saved);
    EXPECT_EQ(ConvertedFiles(folder.Path()), ConvertedFiles(converted.Path()));

    // The undo goes back past the save: writing the folder must not clear the stack.
    document.UndoStack()->undo();
    EXPECT_EQ(document.TestCount(), 0);
}

TEST(EditorImport, FileOfNoKnownFormatIsRefused)
{
    EditorFolder folder;
    folder.Write("Test.ini", NewCatalogue());
    folder.Write("notes.txt", "just some text\nwithout questions\n");
    EditorAnswers answers;
    FolderDocument document;
    OpenFolder(document, folder);
    // A refusal is told in the report's Error. The document must be left without a new test and
    // unmodified, so there is nothing to undo.
    const QuizEditor::TransferReport report = QuizEditor::ImportBank(document, folder.Path() + "notes.txt");
    EXPECT_FALSE(report.Error.isEmpty());
    EXPECT_EQ(document.TestCount(), 0);
    EXPECT_FALSE(document.IsModified());
}

TEST(EditorExport, TestOrFolderGoesOutWithTheUnsavedText)
{
    EditorFolder folder;
    folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zemepis.txt"}, {"Dějepis", "dejepis.txt"}}));
    folder.Write("zemepis.txt", "Hlavní město;Praha;Brno\r\nŘeka;Vltava;Labe\r\n");
    folder.Write("dejepis.txt", "Rok;1620;1621\r\n");
    EditorAnswers answers;
    FolderDocument document;
    OpenFolder(document, folder);
    // Row 1, column 2 turns "Labe" into "Morava" and is not saved. An export that read the file on
    // the disk would miss it.
    ASSERT_TRUE(document.SetCell(document.FileOfTest(1), 1, 2, QStringLiteral("Morava")));
    // Test is the number of the test to export, or 0 for the whole folder. Tests and Questions are
    // what the file must hold: for the folder, 2 + 1 = 3 questions in 2 tests.
    struct Case {
        const char* Name;
        int Test;
        Formats::TFormat Format;
        int Tests;
        int Questions;
    };
    const Case cases[] = {
        {"one test as gift", 1, Formats::TFormat::Gift, 1, 2},
        {"the folder as moodle xml", 0, Formats::TFormat::MoodleXml, 2, 3},
        {"the folder as csv", 0, Formats::TFormat::Csv, 2, 3},
        {"one test as aiken", 2, Formats::TFormat::Aiken, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray path = folder.Path() + "out" + Formats::FormatExtension(c.Format).toLatin1();
        const QuizEditor::TransferReport report = QuizEditor::ExportBank(document, c.Test, c.Format, path);
        ASSERT_TRUE(report.Error.isEmpty()) << Str(report.Error);
        EXPECT_EQ(report.Questions, c.Questions);
        // A fresh bank for each case, filled by the converter's own reader, so the exported file
        // is judged by what can be read back from it.
        Formats::TBank bank(QStringLiteral("out"));
        ASSERT_TRUE(Formats::ReadBankFile(c.Format, path, bank));
        EXPECT_EQ(bank.QuestionCount(), c.Questions);
        // For Aiken and CSV only the number of questions is compared, not how they are divided
        // into tests.
        if (c.Format != Formats::TFormat::Aiken && c.Format != Formats::TFormat::Csv)
            EXPECT_EQ(static_cast<int>(bank.Tests().size()), c.Tests);
        // The edit is in test 1, so the export of test 2 alone cannot contain it.
        if (c.Test != 2)
            EXPECT_TRUE(folder.Read("out" + Formats::FormatExtension(c.Format).toLatin1()).contains("Morava"))
                << "the unsaved edit goes out";
    }
    // Exporting must not save: the question file still says "Labe".
    EXPECT_EQ(folder.Read("zemepis.txt"), "Hlavní město;Praha;Brno\r\nŘeka;Vltava;Labe\r\n");
}

TEST(EditorTrainer, FolderOwnTrainerStartsAndOneWithoutGetsACopyFirst)
{
    EditorFolder folder;
    folder.Write("Test.ini", NewCatalogue());
    // A stand-in for the trainer: it says where it ran.
    EditorFolder tools;
    // The script writes to a relative name, so "started" appears in whatever folder it runs in,
    // with that folder's path as its content.
    tools.Write("trainer", "#!/bin/sh\npwd > started\n");
    // Without the execute permission the script could not be started, and neither could a copy
    // that kept its mode.
    ASSERT_EQ(::chmod((tools.Path() + "trainer").constData(), 0755), 0);
    EditorAnswers answers;
    QString error;

    // Without a trainer to copy, nothing starts and the reason is told.
    answers.Then(Choice::CopyTrainer);
    EXPECT_EQ(QuizEditor::RunInTrainer(folder.Path(), QByteArray(), nullptr, error), QuizEditor::LaunchResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(folder.Exists("Test"));

    // Cancelled, nothing is copied.
    answers.Then(Choice::Cancel);
    EXPECT_EQ(QuizEditor::RunInTrainer(folder.Path(), tools.Path() + "trainer", nullptr, error),
              QuizEditor::LaunchResult::Cancelled);
    EXPECT_FALSE(folder.Exists("Test"));

    answers.Then(Choice::CopyTrainer);
    ASSERT_EQ(QuizEditor::RunInTrainer(folder.Path(), tools.Path() + "trainer", nullptr, error),
              QuizEditor::LaunchResult::Started)
        << Str(error);
    // The copy is named "Test" and has the same bytes as the trainer it came from.
    EXPECT_EQ(folder.Read("Test"), tools.Read("trainer"));
    QElapsedTimer timer;
    timer.start();
    // Started does not mean that the script has finished, so its file is awaited for up to 10
    // seconds.
    while (!folder.Exists("started") && timer.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // pwd prints no slash at the end but adds a line break, so one is chopped from the path and
    // the other trimmed from the output.
    EXPECT_EQ(folder.Read("started").trimmed(), folder.Path().chopped(1)) << "it runs in its folder";

    // The folder's own trainer starts without a question.
    answers.Clear();
    // The file of the first run has to go, or the wait below would end at once and prove nothing.
    QFile::remove(QFile::decodeName(folder.Path() + "started"));
    // No trainer is given to copy from, so this start depends on the "Test" copied in above; the
    // order of these steps matters.
    ASSERT_EQ(QuizEditor::RunInTrainer(folder.Path(), QByteArray(), nullptr, error), QuizEditor::LaunchResult::Started);
    EXPECT_TRUE(answers.Asked().empty());
    timer.restart();
    while (!folder.Exists("started") && timer.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(folder.Exists("started"));
}
