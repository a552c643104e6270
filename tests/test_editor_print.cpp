// SPDX-License-Identifier: MIT
// The editor's "Tisk…": the action on Ctrl+P; the sheets made of the editor's content and painted
// as the window paints them read back with pdftotext (poppler-utils) and compared with what
// quiz-print writes for the same folder and options; unsaved edits of a question file and of the
// catalogue on paper; a folder with nothing to print reported with each question's file and line;
// the options dialog's request and the seed it offers next time.

#include "TestSupport.h"

#include "EditorTestSupport.h"

#include "EditorWindow.h"
#include "FolderDocument.h"
#include "PrintOptionsDialog.h"
#include "SheetPrinting.h"

#include "SheetPainter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

using QuizEditor::Choice;
using QuizEditor::FolderDocument;
using QuizEditor::PrintRequest;

namespace {

// Two tests; the geography test holds a question without a right answer (line 3), which is left
// out, and one without a wrong answer (line 5).
const QByteArray kZemepis = "Hlavní město;Praha;Brno;Ostrava\r\nŘeka;Vltava;Labe;Odra\r\nHora;;Sněžka\r\n"
                            "Nížina;Polabí;Beskydy;Šumava;Krkonoše\r\nOstrov;Kampa\r\nPohoří;Krkonoše;Jeseníky\r\n";
// Each question here has a right and a wrong answer, so a print of this test alone leaves nothing
// out. The tests below use that to tell a clean run from one with a report.
const QByteArray kDejepis = "Bitva na Bílé hoře;1620;1621;1618\r\nZlatá bula sicilská;1212;1348\r\n";

// Geography becomes test 1 and history test 2, the numbers that the requests below use.
void WriteFolder(const EditorFolder& folder)
{
    folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zemepis.txt"}, {"Dějepis", "dejepis.txt"}}));
    folder.Write("zemepis.txt", kZemepis);
    folder.Write("dejepis.txt", kDejepis);
}

using Output = ToolOutput;

// Runs pdftotext on a finished PDF and gives the text of its pages. It uses EXPECT, since ASSERT
// cannot be used in a function that returns a value; after a failure the caller gets whatever text
// there was.
QString PdfText(const QString& pdf)
{
    // The option -layout keeps the text placed as on the page, and the last "-" sends it to the
    // standard output instead of a file.
    const Output text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_EQ(text.Status, 0) << "pdftotext (poppler-utils): " << Str(text.Err);
    return text.Out;
}

// The editor's sheets as its window paints them onto its printer, here onto a PDF; the text of
// its pages.
QString EditorSheetText(const FolderDocument& document, const PrintRequest& request, QStringList* report = nullptr)
{
    // Takes the questions from the document, not from the folder, so unsaved edits count.
    const QuizEditor::PreparedSheet prepared = QuizEditor::PrepareSheet(document, request);
    EXPECT_TRUE(prepared.Error.isEmpty()) << Str(prepared.Error);
    if (report)
        *report = prepared.Report;
    // With an error there is no sheet to paint. The report has been handed over by then, so the
    // caller still gets it.
    if (!prepared.Error.isEmpty())
        return QString();
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/editor.pdf");
    {
        // The writer lives in a block of its own because its destructor completes the file;
        // pdftotext must not read the PDF before that.
        QPdfWriter writer(pdf);
        // Set before painting begins, so that the first page already has the size asked for.
        writer.setPageLayout(QuizPrint::SheetPageLayout(request.PageSize));
        EXPECT_GT(QuizPrint::PaintSheet(prepared.Sheet, writer), 0);
    }
    return PdfText(pdf);
}

// ---- The same sheets as quiz-print's -------------------------------------------------------

struct SameAsCommandCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* Name;
    PrintRequest Request;
    // Says the same as Request in the command's words; the two must be changed together. The
    // test's number is not among these options, as the test adds it from Request.
    QStringList Options; // quiz-print's for the same sheets
};

class EditorPrintsAsTheCommand : public ::testing::TestWithParam<SameAsCommandCase> { };

// Builds a request in one line for the tables and tests below. Test 0 means every test, and
// questions 0 means no limit: the cases with 0 give quiz-print no --questions option.
PrintRequest Request(int test, int variants, quint64 seed, int questions, bool sheets, bool key,
                     QPageSize::PageSizeId size)
{
    PrintRequest request;
    request.Test = test;
    request.Sheet.Variants = variants;
    request.Sheet.Seed = seed;
    request.Sheet.Questions = questions;
    request.Sheet.Sheets = sheets;
    request.Sheet.Key = key;
    request.PageSize = size;
    return request;
}

// Makes the sheets twice from one folder, once through the editor's document and once with
// quiz-print, and compares the text of the two PDFs. With the same seed the questions and answers
// have to come out in the same order, so a change to the drawing in only one of the programs fails
// here.
TEST_P(EditorPrintsAsTheCommand, TheSameTextOnEveryPage)
{
    EditorFolder folder;
    WriteFolder(folder);
    FolderDocument document;
    OpenFolder(document, folder);
    QStringList report;
    const QString editor = EditorSheetText(document, GetParam().Request, &report);

    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/command.pdf");
    QStringList arguments = {QStringLiteral("-o"), pdf};
    // The folder comes after the options, and a test's number after the folder; without a number
    // quiz-print takes every test.
    arguments << GetParam().Options << QFile::decodeName(folder.Path());
    if (GetParam().Request.Test > 0)
        arguments << QString::number(GetParam().Request.Test);
    const Output command = RunTool(QStringLiteral(QUIZ_PRINT_EXE), arguments);
    // Status 1 here means that questions were left out, not that the print failed. Test 2 has none
    // to leave out and gives 0; a request that includes geography gives 1.
    ASSERT_EQ(command.Status, GetParam().Request.Test == 2 ? 0 : 1) << Str(command.Out) << Str(command.Err);

    EXPECT_EQ(Str(editor), Str(PdfText(pdf)));
    // The seed is on the key, so that the same sheets can be made again.
    const QString seed = QStringLiteral("Semínko: %1").arg(GetParam().Request.Sheet.Seed);
    // Checked both ways: the seed must be there when the key is printed and must not be there
    // without it.
    EXPECT_EQ(editor.contains(seed), GetParam().Request.Sheet.Key) << Str(editor);
    // What the editor reports as left out is what quiz-print reports.
    for (const QString& line : report)
        EXPECT_TRUE(command.Out.contains(line)) << Str(line) << "\n" << Str(command.Out);
    EXPECT_EQ(report.size(), GetParam().Request.Test == 2 ? 0 : 2) << Str(report.join(QLatin1Char('\n')));
}

// The last case draws 2 of the 4 geography questions that can be printed, yet both questions left
// out are still reported, so the report does not depend on the draw. Its seed is 2^64 - 1, the
// largest that a quint64 holds, which shows that neither side cuts it short.
INSTANTIATE_TEST_SUITE_P(
    Options, EditorPrintsAsTheCommand,
    ::testing::Values(SameAsCommandCase{"EveryTestTwoVariants",
                                        Request(0, 2, 4242, 0, true, true, QPageSize::A4),
                                        {QStringLiteral("--seed"), QStringLiteral("4242"), QStringLiteral("--variants"),
                                         QStringLiteral("2"), QStringLiteral("--page-size"), QStringLiteral("A4")}},
                      SameAsCommandCase{"ChosenTestKeyOnlyLetter",
                                        Request(2, 3, 7, 0, false, true, QPageSize::Letter),
                                        {QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--variants"),
                                         QStringLiteral("3"), QStringLiteral("--key-only"),
                                         QStringLiteral("--page-size"), QStringLiteral("Letter")}},
                      SameAsCommandCase{"QuestionsDrawnNoKey",
                                        Request(1, 2, 18446744073709551615ull, 2, true, false, QPageSize::A4),
                                        {QStringLiteral("--seed"), QStringLiteral("18446744073709551615"),
                                         QStringLiteral("--variants"), QStringLiteral("2"),
                                         QStringLiteral("--questions"), QStringLiteral("2"), QStringLiteral("--no-key"),
                                         QStringLiteral("--page-size"), QStringLiteral("A4")}}),
    [](const ::testing::TestParamInfo<SameAsCommandCase>& info) { return std::string(info.param.Name); });

// ---- The editor's content, not the disk's --------------------------------------------------

TEST(EditorPrint, UnsavedEditsOfQuestionsAndCatalogueAreOnPaper)
{
    // Three states are kept apart by their texts: what the document read at opening, what was
    // edited in it since, and what the disk holds now. Only the first two may reach the paper.
    EditorFolder folder;
    WriteFolder(folder);
    FolderDocument document;
    OpenFolder(document, folder);
    const int file = document.FileOfTest(1);
    ASSERT_GE(file, 0);
    ASSERT_TRUE(document.SetCell(file, 0, 0, QStringLiteral("Největší řeka")));
    ASSERT_TRUE(document.SetCell(file, 0, 1, QStringLiteral("Vltava")));
    // The title is in the catalogue, so this edit dirties Test.ini while the two above dirty the
    // question file.
    ASSERT_TRUE(document.SetTestTitle(1, QStringLiteral("Zeměpis Čech")));
    // The file changed on the disk after the editor read it: the sheet is what the author sees.
    folder.Write("dejepis.txt", "Jiná otázka z disku;Ano;Ne\r\n");
    ASSERT_TRUE(document.IsModified());

    // Test 0 puts both tests on paper, so a single text answers for the edited file and for the
    // one changed on the disk.
    const QString text = EditorSheetText(document, Request(0, 1, 5, 0, true, false, QPageSize::A4));
    EXPECT_TRUE(text.contains(QStringLiteral("Největší řeka"))) << Str(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Zeměpis Čech"))) << Str(text);
    EXPECT_FALSE(text.contains(QStringLiteral("Hlavní město"))) << Str(text);
    // History was read when the folder was opened and not edited since; its question must still
    // come from the document although the disk now has another.
    EXPECT_TRUE(text.contains(QStringLiteral("Bitva na Bílé hoře"))) << Str(text);
    EXPECT_FALSE(text.contains(QStringLiteral("Jiná otázka"))) << Str(text);
    // Nothing was written.
    EXPECT_EQ(folder.Read("zemepis.txt"), kZemepis);
    EXPECT_EQ(folder.Read("Test.ini"), EditorCatalogue({{"Zeměpis", "zemepis.txt"}, {"Dějepis", "dejepis.txt"}}));
}

// ---- Nothing to print ----------------------------------------------------------------------

const QByteArray kUnanswerable = "Bez správné;;Špatná\r\nBez špatné;Správná\r\n\r\nJen otázka\r\n";

TEST(EditorPrint, NothingToPrintSaysSoWithEachQuestionsFileAndLine)
{
    EditorFolder folder;
    folder.Write("Test.ini", EditorCatalogue({{"Prázdný", "prazdny.txt"}}));
    folder.Write("prazdny.txt", kUnanswerable);
    FolderDocument document;
    OpenFolder(document, folder);
    const QuizEditor::PreparedSheet prepared =
        QuizEditor::PrepareSheet(document, Request(0, 2, 1, 0, true, true, QPageSize::A4));
    EXPECT_TRUE(prepared.Error.startsWith(QStringLiteral("There is nothing to print"))) << Str(prepared.Error);
    // The error comes with an empty sheet, so nothing half made could be painted.
    EXPECT_TRUE(prepared.Sheet.Tests.empty());
    const QStringList expected = {
        QStringLiteral("prazdny.txt:1: left out: the question has no right answer"),
        QStringLiteral("prazdny.txt:2: left out: the question has no wrong answer"),
        QStringLiteral("prazdny.txt:4: left out: the question has no right answer"),
        QStringLiteral("test 'Prázdný' has no question to print: it is left out"),
    };
    // Joined into one text, so that the order is compared too and a failure shows the whole
    // report.
    EXPECT_EQ(Str(prepared.Report.join(QLatin1Char('\n'))), Str(expected.join(QLatin1Char('\n'))));
}

TEST(EditorPrint, CatalogueWithoutTestsHasNothingToPrint)
{
    EditorFolder folder;
    folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zemepis.txt"}}));
    folder.Write("zemepis.txt", kZemepis);
    FolderDocument document;
    OpenFolder(document, folder);
    // Only the document loses the test; Test.ini on the disk still names it. The message below
    // therefore has to come from the editor's content.
    ASSERT_TRUE(document.RemoveTest(1));
    const QuizEditor::PreparedSheet prepared =
        QuizEditor::PrepareSheet(document, Request(0, 1, 1, 0, true, true, QPageSize::A4));
    EXPECT_TRUE(prepared.Error.contains(QStringLiteral("names no tests"))) << Str(prepared.Error);
}

// ---- The window -----------------------------------------------------------------------------

class PrintFromWindow : public ::testing::Test {
protected:
    // A failed ASSERT in here leaves only this helper, not the test that called it.
    void Open(const EditorFolder& folder)
    {
        Window = std::make_unique<QuizEditor::EditorWindow>();
        Window->show();
        Window->activateWindow();
        // A shortcut works only in the active window, so without this wait the key press could be
        // lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        ASSERT_TRUE(Window->OpenFolder(folder.Path()));
    }
    // The answer is queued first, in case the window asks about unsaved content while it goes.
    void TearDown() override
    {
        Answers.Then(Choice::Discard);
        Window.reset();
    }
    // Ctrl+P, and `handle` given the modal dialogs that come up, one after the other, until
    // the key's work is done; the class names of the dialogs.
    std::vector<QString> PressCtrlP(const std::function<void(QWidget*)>& handle)
    {
        std::vector<QString> seen;
        QTimer poll;
        // The dialog handled last. The timer fires many times while one dialog is open, and
        // without this each tick would list and handle it again.
        QWidget* last = nullptr;
        // The key press does not return while a modal dialog runs its own event loop, so nothing
        // after it could close that dialog. The timer is served by that inner loop and reaches the
        // dialog from there.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last)
                return;
            // Noted before handle is called, so that a tick which comes while handle runs events
            // does not take the same dialog for a new one.
            last = modal;
            seen.emplace_back(QString::fromLatin1(modal->metaObject()->className()));
            handle(modal);
        });
        poll.start(20);
        // Returns once the action and the dialogs it opened are done, which is why the list is
        // complete when the timer stops.
        QTest::keyClick(Window->Questions(), Qt::Key_P, Qt::ControlModifier);
        poll.stop();
        return seen;
    }

    // Declared before Window and so destroyed after it: the answers are there as long as the
    // window may ask.
    EditorAnswers Answers;
    std::unique_ptr<QuizEditor::EditorWindow> Window;
};

TEST_F(PrintFromWindow, CtrlPOpensTheOptionsForTheChosenTest)
{
    EditorFolder folder;
    WriteFolder(folder);
    Open(folder);
    QAction* print = Window->Action("print");
    ASSERT_TRUE(print);
    // Both the platform's standard key for printing and Ctrl+P itself are checked; where the two
    // differ, one of these lines fails.
    EXPECT_EQ(print->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_TRUE(print->isEnabled());
    // Relies on the file menu being the first in the menu bar.
    QMenu* file = Window->menuBar()->actions().front()->menu();
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->actions().contains(print));

    // Copied out inside the handler, because the dialog may be gone by the time PressCtrlP
    // returns.
    QString chosenText;
    quint64 firstSeed = 0;
    const std::vector<QString> seen = PressCtrlP([&](QWidget* modal) {
        auto* options = qobject_cast<QuizEditor::PrintOptionsDialog*>(modal);
        // The cast gives null for any other dialog. The ASSERT then leaves only the handler, so
        // that dialog would stay open.
        ASSERT_TRUE(options);
        EXPECT_TRUE(options->ChosenTest()->isChecked());
        chosenText = options->ChosenTest()->text();
        firstSeed = options->Seed()->text().toULongLong();
        // Ends the dialog's event loop and with it the key press. As the options were refused, no
        // preview may follow, which the list of one dialog confirms.
        options->reject();
    });
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("QuizEditor::PrintOptionsDialog")});
    EXPECT_TRUE(chosenText.contains(QStringLiteral("Zeměpis"))) << Str(chosenText);
    // Giving up the options is no error and must not bring up a message.
    EXPECT_TRUE(Answers.Asked().empty());
}

TEST_F(PrintFromWindow, FolderWithNothingToPrintGivesAMessageAndNoPreview)
{
    EditorFolder folder;
    folder.Write("Test.ini", EditorCatalogue({{"Prázdný", "prazdny.txt"}}));
    folder.Write("prazdny.txt", kUnanswerable);
    Open(folder);
    // Accepts the options as offered, so the print goes on to the point where it finds no
    // question.
    const std::vector<QString> seen = PressCtrlP([](QWidget* modal) {
        if (auto* options = qobject_cast<QuizEditor::PrintOptionsDialog*>(modal))
            options->accept();
        else
            modal->close(); // a preview that should not be there
    });
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("QuizEditor::PrintOptionsDialog")});
    // The message goes through Answers and not through a dialog of its own, so it is counted here
    // and does not appear in the list above.
    ASSERT_EQ(Answers.Asked().size(), 1u);
    const QuizEditor::Question& message = Answers.Asked().front();
    EXPECT_EQ(message.Title, QStringLiteral("Print"));
    EXPECT_TRUE(message.Text.startsWith(QStringLiteral("There is nothing to print"))) << Str(message.Text);
    EXPECT_TRUE(message.Text.contains(QStringLiteral("prazdny.txt:2: left out: the question has no wrong answer")))
        << Str(message.Text);
    // The details are checked with the last question, the text with an earlier one, so both have
    // to name the lines at fault.
    EXPECT_TRUE(message.Details.contains(QStringLiteral("prazdny.txt:4:"))) << Str(message.Details);
}

TEST_F(PrintFromWindow, LeftOutQuestionsAreToldBeforeThePreview)
{
    EditorFolder folder;
    WriteFolder(folder);
    Open(folder);
    // The options come first and are accepted; any later dialog is the preview. Its closing is put
    // off with a timer of 0 ms, so that it happens in the preview's own event loop after the
    // handler has returned.
    const std::vector<QString> seen = PressCtrlP([](QWidget* modal) {
        if (auto* options = qobject_cast<QuizEditor::PrintOptionsDialog*>(modal))
            options->accept();
        else
            QTimer::singleShot(0, modal, &QWidget::close);
    });
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("QuizEditor::PrintOptionsDialog"),
                                          QStringLiteral("QPrintPreviewDialog")}));
    // The window offers the first test after opening, and geography leaves questions out, so one
    // message is due although the print goes on.
    ASSERT_EQ(Answers.Asked().size(), 1u);
    EXPECT_TRUE(Answers.Asked().front().Text.contains(QStringLiteral("zemepis.txt:3: left out: the question has no "
                                                                     "right answer")))
        << Str(Answers.Asked().front().Text);
}

// ---- The options ----------------------------------------------------------------------------

TEST(PrintOptions, TheDialogShowsARequestAndGivesBackTheAuthors)
{
    // Each value differs from what PrintChoices offers at first (one variant, sheets and key), so
    // a field that the dialog failed to take over would show.
    const PrintRequest shown = Request(2, 3, 77, 5, true, false, QPageSize::Letter);
    QuizEditor::PrintOptionsDialog dialog(shown, QStringLiteral("Dějepis"));
    EXPECT_TRUE(dialog.ChosenTest()->isChecked());
    EXPECT_EQ(dialog.Variants()->value(), 3);
    EXPECT_EQ(dialog.Questions()->value(), 5);
    EXPECT_EQ(dialog.Seed()->text(), QStringLiteral("77"));
    EXPECT_EQ(dialog.PageSize()->currentText(), QStringLiteral("Letter"));
    // Read back before anything is touched: showing a request and taking it again must not change
    // it.
    const PrintRequest same = dialog.Request();
    EXPECT_EQ(same.Test, 2);
    EXPECT_EQ(same.Sheet.Seed, 77u);
    EXPECT_TRUE(same.Sheet.Sheets);
    EXPECT_FALSE(same.Sheet.Key);
    EXPECT_EQ(same.PageSize, QPageSize::Letter);
    // A seed that the dialog was given does not count as typed; only then may the next print draw
    // a new one.
    EXPECT_FALSE(dialog.SeedTyped());

    dialog.AllTests()->setChecked(true);
    dialog.Variants()->setValue(26);
    dialog.Parts()->setCurrentIndex(1); // the key only
    dialog.PageSize()->setCurrentIndex(0);
    // Selected first, so that the typed digits replace 77 instead of being added to it.
    dialog.Seed()->selectAll();
    // Typed key by key, as setText would not count as the user's edit: QLineEdit sends textEdited
    // only for input by the user.
    QTest::keyClicks(dialog.Seed(), QStringLiteral("18446744073709551615"));
    const PrintRequest changed = dialog.Request();
    EXPECT_EQ(changed.Test, 0);
    EXPECT_EQ(changed.Sheet.Variants, 26);
    EXPECT_FALSE(changed.Sheet.Sheets);
    EXPECT_TRUE(changed.Sheet.Key);
    EXPECT_EQ(changed.Sheet.Seed, 18446744073709551615ull);
    EXPECT_EQ(changed.PageSize, QPageSize::A4);
    EXPECT_TRUE(dialog.SeedTyped());
    // The dialog's OK button is the one that leads to the preview.
    QPushButton* preview = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(preview->isEnabled());
    // One more than the largest seed, or none at all, cannot be printed.
    for (const QString& seed : {QStringLiteral("18446744073709551616"), QString()}) {
        dialog.Seed()->selectAll();
        // Deletes the selection. In the round with the empty seed nothing is typed after it, so
        // this alone empties the field.
        QTest::keyClick(dialog.Seed(), Qt::Key_Backspace);
        QTest::keyClicks(dialog.Seed(), seed);
        EXPECT_FALSE(preview->isEnabled()) << Str(seed);
    }
}

TEST(PrintOptions, WithoutAChosenTestEveryTestIsPrinted)
{
    // An empty title stands for no chosen test; the dialog then cannot offer that choice and falls
    // back to every test.
    QuizEditor::PrintOptionsDialog dialog(Request(0, 1, 1, 0, true, true, QPageSize::A4), QString());
    EXPECT_FALSE(dialog.ChosenTest()->isEnabled());
    EXPECT_TRUE(dialog.AllTests()->isChecked());
    EXPECT_EQ(dialog.Request().Test, 0);
}

TEST(PrintOptions, ANewSeedEachTimeUnlessTheAuthorTypedOne)
{
    QuizEditor::PrintChoices choices;
    // The argument is the test chosen in the window at that moment. Before anything is remembered,
    // the other values are the defaults: one variant, both parts, the page size of the locale.
    const PrintRequest first = choices.Next(2);
    EXPECT_EQ(first.Test, 2);
    EXPECT_EQ(first.Sheet.Variants, 1);
    EXPECT_TRUE(first.Sheet.Sheets && first.Sheet.Key);
    EXPECT_EQ(first.PageSize, QuizPrint::LocalePageSize());
    std::set<quint64> seeds;
    // Five draws in a set, which drops repeats: more than one left proves that the seed changes,
    // while a chance repeat does no harm.
    for (int i = 0; i < 5; ++i)
        seeds.insert(choices.Next(2).Sheet.Seed);
    EXPECT_GT(seeds.size(), 1u);

    PrintRequest typed = Request(0, 4, 123, 0, true, true, QPageSize::Letter);
    // The second argument says that the author typed the seed. It is then offered each time, so
    // the same sheets can be made again.
    choices.Remember(typed, true);
    for (int i = 0; i < 3; ++i) {
        const PrintRequest next = choices.Next(1);
        EXPECT_EQ(next.Sheet.Seed, 123u);
        // "Every test" is remembered as such: though test 1 is chosen now, the request stays at 0.
        EXPECT_EQ(next.Test, 0); // every test again
        EXPECT_EQ(next.Sheet.Variants, 4);
        EXPECT_EQ(next.PageSize, QPageSize::Letter);
    }

    // The same seed 123, but not typed this time, so it must not come back. The request was for a
    // chosen test, and what is remembered is that choice, not the number 1: the next request is
    // for test 3, chosen by then.
    choices.Remember(Request(1, 2, 123, 0, true, true, QPageSize::A4), false);
    // Emptied, because the seeds drawn at the start would otherwise satisfy the last check by
    // themselves.
    seeds.clear();
    for (int i = 0; i < 5; ++i) {
        const PrintRequest next = choices.Next(3);
        EXPECT_EQ(next.Test, 3); // the test chosen now
        seeds.insert(next.Sheet.Seed);
    }
    EXPECT_GT(seeds.size(), 1u);
}

} // namespace
