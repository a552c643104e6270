// SPDX-License-Identifier: MIT
// The editor's window offscreen, driven by keys as a user drives it: a cell edited with F2,
// typing and Enter, or cancelled with Escape; undo and redo; the title's mark of unsaved
// changes; a finding chosen shows its test, row and cell; rows copied and pasted as question
// lines and as a spreadsheet's tab-separated text; the preview marks a text the trainer would
// show with a scroll bar; closing with unsaved changes asks first.

#include "TestSupport.h"

#include "EditorTestSupport.h"

#include "EditorModels.h"
#include "EditorWindow.h"
#include "FolderDocument.h"
#include "LiveChecks.h"
#include "QuestionPreview.h"
#include "RowTransfer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using QuizEditor::Choice;
using QuizEditor::EditorWindow;

namespace {

class WindowOfEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zemepis.txt"}, {"Dějepis", "dejepis.txt"}}));
        Folder.Write("zemepis.txt", "Hlavní město;Praha;Brno;Ostrava\r\nŘeka;Vltava;Labe\r\nHora;;Sněžka\r\n");
        Folder.Write("dejepis.txt", "Bitva na Bílé hoře;1620;1621\r\n");
        Window = std::make_unique<EditorWindow>();
        Window->show();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        ASSERT_TRUE(Window->OpenFolder(Folder.Path()));
        Settle();
    }
    void TearDown() override
    {
        Answers.Then(Choice::Discard);
        Window.reset();
    }
    // Lets the checks of the folder end.
    void Settle()
    {
        QElapsedTimer timer;
        timer.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        while (Window->Checks().Busy() && timer.elapsed() < 20000);
    }
    QTableView* Questions() { return Window->Questions(); }
    QString Cell(int row, int column) { return Questions()->model()->index(row, column).data().toString(); }
    // A key to the control that has the focus, as the keyboard sends it.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Questions();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents(); // the delegate commits an edit after the key
    }
    void Type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1() ? c.toLatin1() : 'x');
    }

    EditorFolder Folder;
    EditorAnswers Answers;
    std::unique_ptr<EditorWindow> Window;
};

} // namespace

TEST_F(WindowOfEditor, EditsACellWithTheUsualKeysAndUndoesIt)
{
    ASSERT_EQ(Questions()->model()->rowCount(), 3);
    Questions()->setFocus();
    Questions()->setCurrentIndex(Questions()->model()->index(1, 1));

    // F2 edits, Escape cancels.
    Key(Qt::Key_F2);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    Type(QStringLiteral("X"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Vltava"));
    EXPECT_FALSE(Window->isWindowModified());

    // Typing starts an edit in place of the text, Enter commits it.
    Type(QStringLiteral("Morava"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Morava"));
    EXPECT_TRUE(Window->isWindowModified());
    EXPECT_TRUE(Window->windowTitle().contains(QStringLiteral("[*]")));

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Vltava"));
    EXPECT_FALSE(Window->isWindowModified());
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Morava"));

    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Window->isWindowModified());
    EXPECT_EQ(Folder.Read("zemepis.txt"), "Hlavní město;Praha;Brno;Ostrava\r\nŘeka;Morava;Labe\r\nHora;;Sněžka\r\n");
}

TEST_F(WindowOfEditor, ChoosingAFindingShowsItsTestRowAndCell)
{
    // Test 1, line 3 has no right answer.
    Window->Tests()->setCurrentIndex(Window->Tests()->model()->index(1, 0));
    QAbstractItemModel* findings = Window->Findings()->model();
    int row = -1;
    for (int r = 0; r < findings->rowCount(); ++r) {
        if (findings->index(r, QuizEditor::FindingListModel::Line).data().toInt() == 3)
            row = r;
    }
    ASSERT_GE(row, 0) << "no finding for line 3";
    Questions()->setFocus();
    Key(Qt::Key_P, Qt::AltModifier); // the tab "Problems", and its list
    ASSERT_EQ(QApplication::focusWidget(), Window->Findings());
    Window->Findings()->setCurrentIndex(findings->index(row, 0));
    Key(Qt::Key_Return);
    EXPECT_EQ(Window->CurrentTest(), 1);
    EXPECT_EQ(Questions()->currentIndex().row(), 2);
    EXPECT_EQ(Questions()->currentIndex().column(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Questions());

    // Mending it takes the finding away at once.
    const int before = findings->rowCount();
    Type(QStringLiteral("Snezka"));
    Key(Qt::Key_Return);
    EXPECT_LT(findings->rowCount(), before);
}

TEST_F(WindowOfEditor, RowsTravelAsQuestionLinesAndAsTabSeparatedText)
{
    Questions()->setFocus();
    Questions()->selectRow(0);
    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->text(), QStringLiteral("Hlavní město\tPraha\tBrno\tOstrava\t\t\n"));
    EXPECT_EQ(copied->data(QString::fromLatin1(QuizEditor::QuestionLinesType)), "Hlavní město;Praha;Brno;Ostrava\r\n");

    // Into the other test, after its one question.
    Window->Tests()->setCurrentIndex(Window->Tests()->model()->index(1, 0));
    Questions()->setFocus();
    Questions()->setCurrentIndex(Questions()->model()->index(0, 0));
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Questions()->model()->rowCount(), 2);
    EXPECT_EQ(Cell(1, 0), QStringLiteral("Hlavní město"));

    // A spreadsheet's rows, with a cell in quotes that holds a tab and one with a ";".
    auto* sheet = new QMimeData;
    sheet->setText(QStringLiteral("Rok\t\"1918\tříjen\"\t1945\r\nMěsto\tPraha; Brno\tOlomouc\r\n"));
    QApplication::clipboard()->setMimeData(sheet);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Questions()->model()->rowCount(), 4);
    EXPECT_EQ(Cell(2, 1), QStringLiteral("1918 říjen"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("Praha, Brno"));
    Window->Save();
    EXPECT_EQ(Folder.Read("dejepis.txt"), "Bitva na Bílé hoře;1620;1621\r\nHlavní město;Praha;Brno;Ostrava\r\n"
                                          "Rok;1918 říjen;1945\r\nMěsto;Praha, Brno;Olomouc\r\n");
}

TEST_F(WindowOfEditor, PreviewMarksATextThatWouldNotFitItsBox)
{
    Questions()->setCurrentIndex(Questions()->model()->index(0, 0));
    EXPECT_TRUE(Window->PreviewRemarks()->text().isEmpty());
    EXPECT_EQ(Window->Preview()->Boxes()[1].Text, QStringLiteral("Praha"));
    ASSERT_TRUE(Window->Document().SetCell(Window->Document().FileOfTest(1), 0, 2,
                                           QStringLiteral("velmi dlouhá odpověď ").repeated(12)));
    EXPECT_FALSE(Window->Preview()->Boxes()[2].Fits);
    EXPECT_TRUE(Window->Preview()->Boxes()[1].Fits);
    EXPECT_TRUE(Window->PreviewRemarks()->text().contains(QStringLiteral("Answer B")))
        << Str(Window->PreviewRemarks()->text());
}

TEST_F(WindowOfEditor, SettingsAndTestsChangeTheCatalogueUndoably)
{
    Window->Pause()->setValue(5);
    EXPECT_EQ(Window->Document().Settings().Timeout, 5);
    Window->Action("addTest")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Window->Tests()->model()->rowCount(), 3);
    EXPECT_EQ(Window->CurrentTest(), 3);
    Window->Action("undo")->trigger();
    EXPECT_EQ(Window->Tests()->model()->rowCount(), 2);
    Window->Action("undo")->trigger();
    EXPECT_EQ(Window->Pause()->value(), 1);
    EXPECT_FALSE(Window->isWindowModified());
}

TEST_F(WindowOfEditor, ClosingWithUnsavedChangesAsks)
{
    struct Case {
        const char* Name;
        Choice Answer;
        bool Closed;
        QByteArray OnDisk;
    };
    const QByteArray before = Folder.Read("dejepis.txt");
    const Case cases[] = {
        {"cancelled", Choice::Cancel, false, before},
        {"saved", Choice::Save, true, "Bitva na Bílé hoře;1620;1648\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Window->Document().SetCell(Window->Document().FileOfTest(2), 0, 2, QStringLiteral("1648"));
        Answers.Clear();
        Answers.Then(c.Answer);
        EXPECT_EQ(Window->close(), c.Closed);
        ASSERT_EQ(Answers.Asked().size(), 1u);
        EXPECT_EQ(Answers.Asked()[0].Choices, (std::vector<Choice>{Choice::Save, Choice::Discard, Choice::Cancel}));
        EXPECT_EQ(Folder.Read("dejepis.txt"), c.OnDisk);
    }
}
