// SPDX-License-Identifier: MIT
// The editor's document without a window: a folder opened and saved unchanged writes nothing;
// each kind of edit changes only what it edits, on the disk too, and undo and redo take it back
// and forth; what a field cannot hold is replaced and said; a text the file's encoding cannot
// hold asks first; a file changed on the disk is never overwritten without asking; the models
// name their columns and cells as a screen reader reads them.

#include "TestSupport.h"

#include "EditorTestSupport.h"

#include "EditorModels.h"
#include "FolderDocument.h"
#include "RowTransfer.h"

#include <QMimeData>
#include <QSignalSpy>
#include <functional>
#include <thread>

using QuizEditor::Choice;
using QuizEditor::FolderDocument;

namespace {

const QByteArray kGeography = "Hlavní město ČR;Praha;Brno;Ostrava\r\n"
                              "\r\n"
                              "Nejdelší řeka;Vltava;Labe;Morava\r\n"
                              "Nejvyšší hora;Sněžka;Praděd\r\n";

// Holds one folder on the disk, the replies to the document's questions and the document itself. A
// reply is queued with Answers.Then before the call that asks, and Answers.Asked tells afterwards
// what was asked. Document is declared last and so is destroyed first, while the folder and the
// answers still exist.
class DocumentTest : public ::testing::Test {
protected:
    // Writes the folder but does not open it, so that a test can replace a file before it calls
    // Open. The second file ends its line with LF alone, unlike the first, for the case that adds
    // rows to it.
    void SetUp() override
    {
        Folder.Write("Test.ini", EditorCatalogue({{"Zeměpis", "zemepis.txt"}, {"Dějepis", "dejepis.txt"}}));
        Folder.Write("zemepis.txt", kGeography);
        Folder.Write("dejepis.txt", "Bitva na Bílé hoře;1620;1620 a půl\n");
    }
    // May be called again on the same Document: the tests with a table of cases reopen the folder
    // for each case.
    void Open() { OpenFolder(Document, Folder); }
    // Looked up at each call rather than stored, because the folder is opened only after SetUp and
    // may be opened again. Tests are numbered from 1, files from 0.
    int Geography() const { return Document.FileOfTest(1); }
    FolderDocument::SaveResult Save() { return Document.Save(nullptr); }

    EditorFolder Folder;
    EditorAnswers Answers;
    FolderDocument Document;
};

} // namespace

// Reading must not count as a change: after opening there is nothing unsaved, and a save leaves
// the same bytes, the blank line included.
TEST_F(DocumentTest, OpensTheTestsAndTheirRowsAndSavesNothingUnchanged)
{
    Open();
    EXPECT_EQ(Document.TestCount(), 2);
    ASSERT_GE(Geography(), 0);
    EXPECT_EQ(Document.RowCount(Geography()), 3); // the blank line is no row
    // Rows and columns count from 0, so this is the first field of the file's third line.
    EXPECT_EQ(Document.Cell(Geography(), 1, 0), QStringLiteral("Nejdelší řeka"));
    EXPECT_EQ(Document.Cell(Geography(), 2, 2), QStringLiteral("Praděd"));
    // The last line has columns 0 to 2 only; a column past them reads as an empty string and is no
    // error.
    EXPECT_EQ(Document.Cell(Geography(), 2, 3), QString());
    EXPECT_TRUE(Document.UnsavedFiles().empty());
    // A save with nothing to write still gives Saved, so a caller need not check first whether the
    // document is modified.
    EXPECT_EQ(Save(), FolderDocument::SaveResult::Saved);
    EXPECT_EQ(Folder.Read("zemepis.txt"), kGeography);
    EXPECT_FALSE(Document.IsModified());
}

// Takes each case through the same round: edit, compare the unsaved bytes, undo, redo, save,
// compare the disk, put the folder back. A new kind of edit needs only a new entry in the table,
// as long as it changes a single file.
TEST_F(DocumentTest, EachKindOfEditChangesWhatItEditsAndUndoTakesItBack)
{
    struct Case {
        const char* Name;
        // Gives whether the edit was made; the loop asserts it, so an edit that the document
        // refuses fails its case at once.
        std::function<bool(FolderDocument&)> Edit;
        QByteArray File; // the file whose bytes the edit changes
        // The whole file after the edit, not just the changed line, so that a stray change
        // anywhere else in it shows too.
        QByteArray After;
    };
    // The base of the expected catalogues. QByteArray::replace works in place, which is why each
    // case makes its own copy of it before replacing.
    const QByteArray catalogue = EditorCatalogue({{"Zeměpis", "zemepis.txt"}, {"Dějepis", "dejepis.txt"}});
    // A value in column 5 of a line with columns 0 to 2 fills columns 3 and 4 with empty fields,
    // hence ";;;". Moved rows pass over the blank line, which stays second in the file. Moving a
    // test renumbers the sections where they stand, so [Test2] then comes before [Test1]; removing
    // test 1 turns [Test2] into [Test1] and lowers Count. A new test's file is named after its
    // title, in small letters without accents.
    const Case cases[] = {
        {"a cell", [](FolderDocument& d) { return d.SetCell(d.FileOfTest(1), 1, 1, QStringLiteral("Labe")); },
         "zemepis.txt",
         "Hlavní město ČR;Praha;Brno;Ostrava\r\n\r\nNejdelší řeka;Labe;Labe;Morava\r\nNejvyšší hora;Sněžka;Praděd\r\n"},
        {"a cell beyond the line's fields",
         [](FolderDocument& d) { return d.SetCell(d.FileOfTest(1), 2, 5, QStringLiteral("Lysá hora")); }, "zemepis.txt",
         "Hlavní město ČR;Praha;Brno;Ostrava\r\n\r\nNejdelší řeka;Vltava;Labe;Morava\r\nNejvyšší "
         "hora;Sněžka;Praděd;;;Lysá hora\r\n"},
        {"rows added in the middle",
         [](FolderDocument& d) {
             return d.InsertRows(d.FileOfTest(1), 1, {{QStringLiteral("Nová"), QStringLiteral("Ano")}});
         },
         "zemepis.txt",
         "Hlavní město ČR;Praha;Brno;Ostrava\r\n\r\nNová;Ano\r\nNejdelší řeka;Vltava;Labe;Morava\r\nNejvyšší "
         "hora;Sněžka;Praděd\r\n"},
        {"rows added at the end of a file with LF line ends",
         [](FolderDocument& d) {
             // The file has one row, so position 1 is its end. The new lines take the LF of the
             // file, and a row of one field becomes a line without a semicolon.
             return d.InsertRows(d.FileOfTest(2), 1,
                                 {{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("C")}});
         },
         "dejepis.txt", "Bitva na Bílé hoře;1620;1620 a půl\nA;B\nC\n"},
        {"rows removed",
         [](FolderDocument& d) {
             return d.RemoveRows(d.FileOfTest(1), {0, 2});
         },
         "zemepis.txt", "\r\nNejdelší řeka;Vltava;Labe;Morava\r\n"},
        {"a row moved up over a blank line", [](FolderDocument& d) { return d.MoveRows(d.FileOfTest(1), 1, 1, -1); },
         "zemepis.txt",
         "Nejdelší řeka;Vltava;Labe;Morava\r\n\r\nHlavní město ČR;Praha;Brno;Ostrava\r\nNejvyšší "
         "hora;Sněžka;Praděd\r\n"},
        {"two rows moved down", [](FolderDocument& d) { return d.MoveRows(d.FileOfTest(1), 0, 2, 1); }, "zemepis.txt",
         "Nejvyšší hora;Sněžka;Praděd\r\n\r\nHlavní město ČR;Praha;Brno;Ostrava\r\nNejdelší "
         "řeka;Vltava;Labe;Morava\r\n"},
        {"a title", [](FolderDocument& d) { return d.SetTestTitle(2, QStringLiteral("Dějiny")); }, "Test.ini",
         QByteArray(catalogue).replace("Title=Dějepis", "Title=Dějiny")},
        {"points", [](FolderDocument& d) { return d.SetTestRating(1, 3); }, "Test.ini",
         QByteArray(catalogue).replace("zemepis.txt\r\nRating=1", "zemepis.txt\r\nRating=3")},
        {"the pause", [](FolderDocument& d) { return d.SetSetting(TimeoutSetting, 4); }, "Test.ini",
         QByteArray(catalogue).replace("Timeout=1", "Timeout=4")},
        {"a limit beyond its range is clamped", [](FolderDocument& d) { return d.SetSetting(LimitSetting, 5000); },
         "Test.ini", QByteArray(catalogue).replace("Limit=0", "Limit=1000")},
        {"a test moved", [](FolderDocument& d) { return d.MoveTest(2, -1); }, "Test.ini",
         "[Tests]\r\nTimeout=1\r\nCount=2\r\nLimit=0\r\n[Test2]\r\nTitle=Zeměpis\r\nFile=zemepis.txt\r\nRating=1\r\n"
         "[Test1]\r\nTitle=Dějepis\r\nFile=dejepis.txt\r\nRating=1\r\n"},
        {"a test removed, its file kept", [](FolderDocument& d) { return d.RemoveTest(1); }, "Test.ini",
         "[Tests]\r\nTimeout=1\r\nCount=1\r\nLimit=0\r\n[Test1]\r\nTitle=Dějepis\r\nFile=dejepis.txt\r\nRating=1\r\n"},
        {"a test added", [](FolderDocument& d) { return d.AddTest(QStringLiteral("Přírodopis")) == 3; }, "Test.ini",
         QByteArray(catalogue).replace("Count=2", "Count=3") +
             "[Test3]\r\nTitle=Přírodopis\r\nFile=prirodopis.txt\r\nRating=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open();
        const QByteArray before = Folder.Read(c.File);
        // A file that the edit must leave alone: dejepis.txt when zemepis.txt is edited, otherwise
        // zemepis.txt.
        const QByteArray others = Folder.Read(c.File == "zemepis.txt" ? "dejepis.txt" : "zemepis.txt");
        ASSERT_TRUE(c.Edit(Document));
        EXPECT_TRUE(Document.IsModified());
        // A second entry would mean that the edit reached another file. The case that adds a test
        // relies on this too: its new, still empty file is not listed.
        ASSERT_EQ(Document.UnsavedFiles().size(), 1u);
        EXPECT_EQ(Document.UnsavedFiles()[0].Name, c.File);
        EXPECT_EQ(Str(QString::fromUtf8(Document.UnsavedFiles()[0].Bytes)), Str(QString::fromUtf8(c.After)));

        // One undo has to be enough for each case, so an edit of several rows or of several
        // sections must be a single step on the stack.
        Document.UndoStack()->undo();
        EXPECT_FALSE(Document.IsModified());
        EXPECT_TRUE(Document.UnsavedFiles().empty()) << "undone, the folder is as on the disk";
        Document.UndoStack()->redo();
        // Saved after the redo, so the bytes on the disk prove the redone state as well as the
        // save.
        EXPECT_EQ(Save(), FolderDocument::SaveResult::Saved);
        EXPECT_FALSE(Document.IsModified());
        EXPECT_EQ(Str(QString::fromUtf8(Folder.Read(c.File))), Str(QString::fromUtf8(c.After)));
        EXPECT_EQ(Folder.Read(c.File == "zemepis.txt" ? "dejepis.txt" : "zemepis.txt"), others);

        // Put the folder back for the next case.
        Folder.Write(c.File, before);
        Folder.Write("Test.ini", catalogue);
    }
    // The case that removes test 1 puts back only Test.ini, and no later case writes zemepis.txt,
    // so the file is here only because the removal left it alone.
    EXPECT_TRUE(Folder.Exists("zemepis.txt")) << "removing a test keeps its file";
}

// Saves twice, before and after the first question goes in, because an empty new file is held back
// until it has content.
TEST_F(DocumentTest, NewTestsFileIsWrittenOnceItHoldsQuestions)
{
    Open();
    // Gives the number of the new test, counted from 1: after the two in the folder it is 3.
    const int n = Document.AddTest(QStringLiteral("Zkouška"));
    ASSERT_EQ(n, 3);
    // The new test has a file in the document at once, though none on the disk yet, so rows can be
    // added to it like to any other.
    const int file = Document.FileOfTest(n);
    ASSERT_GE(file, 0);
    EXPECT_EQ(Save(), FolderDocument::SaveResult::Saved);
    EXPECT_FALSE(Folder.Exists("zkouska.txt")) << "an empty new file is not written";
    ASSERT_TRUE(
        Document.InsertRows(file, 0, {{QStringLiteral("Otázka"), QStringLiteral("Ano"), QStringLiteral("Ne")}}));
    EXPECT_EQ(Save(), FolderDocument::SaveResult::Saved);
    // A file made by the editor ends its lines with CRLF.
    EXPECT_EQ(Folder.Read("zkouska.txt"), "Otázka;Ano;Ne\r\n");
}

// A semicolon would split the field and a line break would split the question, so they become a
// comma and a space.
TEST_F(DocumentTest, ReplacesWhatAFieldCannotHoldAndSaysSo)
{
    Open();
    // The spy has to exist before the edit, as it records only signals sent after it was made.
    QSignalSpy cleaned(&Document, &FolderDocument::textCleaned);
    ASSERT_TRUE(Document.SetCell(Geography(), 0, 0, QStringLiteral("Město; hlavní\nČR")));
    ASSERT_EQ(cleaned.count(), 1);
    // A single signal carries two flags. The text holds both a semicolon and a line break, so both
    // flags are set.
    EXPECT_TRUE(cleaned[0][0].toBool());
    EXPECT_TRUE(cleaned[0][1].toBool());
    EXPECT_EQ(Document.Cell(Geography(), 0, 0), QStringLiteral("Město, hlavní ČR"));
    // Had the semicolon been kept, the rest of the text would now stand here and the old answers
    // would have moved one column on.
    EXPECT_EQ(Document.Cell(Geography(), 0, 1), QStringLiteral("Praha"));
}

TEST_F(DocumentTest, AsksBeforeATextTheFileEncodingCannotHold)
{
    // 0xED and 0xE1 are í and á in Windows-1250, and as they stand here they are not valid UTF-8.
    // That code page has no ñ (U+00F1), the letter typed below.
    Folder.Write("zemepis.txt", "Hlavn\xED m\xECsto;Praha;Brno\r\nDruh\xE1;A;B\r\n");
    struct Case {
        const char* Name;
        Choice Answer;
        QByteArray After; // the first line
    };
    // Saving as UTF-8 recodes the whole line, not just the new field; going back leaves the old
    // bytes without a fourth field.
    const Case cases[] = {
        {"saved in utf8 from now on", Choice::SaveAsUtf8, "Hlavní město;Praha;Brno;mañana"},
        {"gone back", Choice::GoBack, "Hlavn\xED m\xECsto;Praha;Brno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // No case saves, so opening again brings back the code page file, even after the case that
        // turned to UTF-8.
        Open();
        Answers.Clear();
        // Queued before the edit, because the question comes up while SetCell runs.
        Answers.Then(c.Answer);
        // The result is not asserted, as the two answers differ in whether the edit is made; the
        // line's bytes below tell.
        Document.SetCell(Geography(), 0, 3, QStringLiteral("mañana"));
        ASSERT_EQ(Answers.Asked().size(), 1u);
        EXPECT_TRUE(Answers.Asked()[0].Text.contains(QStringLiteral("U+00F1"))) << Str(Answers.Asked()[0].Text);
        EXPECT_EQ(Printable(Document.RowLine(Geography(), 0).toByteArray()), Printable(c.After));
        // A text the code page holds needs no question.
        Answers.Clear();
        ASSERT_TRUE(Document.SetCell(Geography(), 1, 0, QStringLiteral("Žluťoučký")));
        EXPECT_TRUE(Answers.Asked().empty());
    }
}

// The conflict is made by an edit in the document followed by another program's write to the same
// file. One question is expected, and its answer decides what the disk holds and whether the
// document stays modified.
TEST_F(DocumentTest, FileChangedOnTheDiskIsNotOverwrittenWithoutAsking)
{
    struct Case {
        const char* Name;
        Choice Answer;
        FolderDocument::SaveResult Result;
        QByteArray OnDisk;
        bool Modified;
    };
    const QByteArray theirs = "Cizí;otázka;zde\r\n";
    // Cancelling keeps both versions: theirs on the disk, the edit unsaved in the document.
    // Reloading drops the edit, yet the save counts as Saved, since nothing is left to write.
    const Case cases[] = {
        {"cancelled", Choice::Cancel, FolderDocument::SaveResult::Cancelled, theirs, true},
        {"overwritten", Choice::Overwrite, FolderDocument::SaveResult::Saved,
         QByteArray(kGeography).replace("Praha;Brno", "Praha;Plzeň"), false},
        {"reloaded", Choice::Reload, FolderDocument::SaveResult::Saved, theirs, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case before leaves its own bytes in the file, so each one starts by writing the
        // original.
        Folder.Write("zemepis.txt", kGeography);
        Open();
        ASSERT_TRUE(Document.SetCell(Geography(), 0, 2, QStringLiteral("Plzeň")));
        std::this_thread::sleep_for(std::chrono::milliseconds(10)); // a new modification time
        Folder.Write("zemepis.txt", theirs);
        Answers.Clear();
        Answers.Then(c.Answer);
        EXPECT_EQ(Save(), c.Result);
        ASSERT_EQ(Answers.Asked().size(), 1u);
        // The order of the choices is compared too, not only which ones are offered.
        EXPECT_EQ(Answers.Asked()[0].Choices, (std::vector<Choice>{Choice::Cancel, Choice::Overwrite, Choice::Reload}));
        EXPECT_EQ(Folder.Read("zemepis.txt"), c.OnDisk);
        EXPECT_EQ(Document.IsModified(), c.Modified);
        if (c.Answer == Choice::Reload)
            EXPECT_EQ(Document.Cell(Geography(), 0, 0), QStringLiteral("Cizí"));
    }
}

TEST_F(DocumentTest, ModelsNameColumnsAndCellsAsAScreenReaderReadsThem)
{
    Open();
    QuizEditor::QuestionTableModel questions(Document);
    questions.SetFile(Geography());
    ASSERT_EQ(questions.rowCount(), 3);
    // Six columns, though the longest line has four fields, so there is room to type further wrong
    // answers.
    ASSERT_EQ(questions.columnCount(), 6);
    QStringList names;
    for (int c = 0; c < 6; ++c)
        names << questions.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(names.join(QLatin1Char('|')), QStringLiteral("Question|Right answer|Wrong answer 1|Wrong answer 2|"
                                                           "Wrong answer 3|Wrong answer 4"));
    // The spoken row counts from 1 while the model's index counts from 0: index row 0 is read as
    // row 1.
    EXPECT_EQ(questions.data(questions.index(0, 1), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Right answer, row 1, Praha"));
    EXPECT_TRUE(questions.flags(questions.index(0, 1)) & Qt::ItemIsEditable);

    // An edit through the model is a step of the undo stack, and the model shows its undo.
    ASSERT_TRUE(questions.setData(questions.index(2, 1), QStringLiteral("Lysá hora")));
    // The model keeps up with the document in both directions: it shows its own edit, and then the
    // undo made directly on the document's stack.
    EXPECT_EQ(questions.data(questions.index(2, 1)).toString(), QStringLiteral("Lysá hora"));
    Document.UndoStack()->undo();
    EXPECT_EQ(questions.data(questions.index(2, 1)).toString(), QStringLiteral("Sněžka"));

    QuizEditor::TestTableModel tests(Document);
    ASSERT_EQ(tests.rowCount(), 2);
    EXPECT_EQ(tests.data(tests.index(1, 0)).toString(), QStringLiteral("Dějepis"));
    EXPECT_EQ(tests.data(tests.index(1, 1)).toString(), QStringLiteral("dejepis.txt"));
    EXPECT_EQ(tests.data(tests.index(1, 2)).toInt(), 1);
    // Column 2 holds the test's points and takes a number; row 1 of the model is test 2.
    ASSERT_TRUE(tests.setData(tests.index(1, 2), 5));
    EXPECT_EQ(tests.data(tests.index(1, 2)).toInt(), 5);
}

TEST_F(DocumentTest, CellWithBytesTheEditorCannotShowIsNotChanged)
{
    // The literal holds a NUL in its middle; a QByteArray made from a plain char pointer would end
    // after "Praha".
    Folder.Write("zemepis.txt", Bytes("Ot\xE1zka;Praha\0skryt\xE9;Brno\x81\r\n"));
    Open();
    // Cells are judged one by one, so a bad neighbour does not lock the question's text.
    EXPECT_TRUE(Document.CellEditable(Geography(), 0, 0));
    EXPECT_FALSE(Document.CellEditable(Geography(), 0, 1)) << "a NUL and what follows it are never shown";
    EXPECT_FALSE(Document.CellEditable(Geography(), 0, 2)) << "0x81 is undefined in Windows-1250";
    // Refused even though the new text equals the visible part of the cell: writing it would lose
    // the bytes after the NUL.
    EXPECT_FALSE(Document.SetCell(Geography(), 0, 1, QStringLiteral("Praha")));
    ASSERT_TRUE(Document.SetCell(Geography(), 0, 0, QStringLiteral("Otázka?")));
    EXPECT_EQ(Save(), FolderDocument::SaveResult::Saved);
    // Editing column 0 must carry the other fields over byte for byte, without decoding them and
    // encoding them again.
    EXPECT_EQ(Printable(Folder.Read("zemepis.txt")), Printable(Bytes("Ot\xE1zka?;Praha\0skryt\xE9;Brno\x81\r\n")));
}

TEST(CatalogueEditor, RenamesAndRemovesEverySectionOfANameAndKeepsTheRest)
{
    // [test2] and [TEST2] are the same name in different letters, with [Test3] between them, so a
    // change that stopped at the first match would show.
    const QByteArray ini =
        "; comment\r\n[Tests]\r\nCount=3\r\n[test2]\r\nTitle=A\r\n; about B\r\n[Test3]\r\nTitle=B\r\n"
        "[TEST2]\r\nTitle=never read\r\n";
    struct Case {
        const char* Name;
        std::function<void(TIniEditor&)> Change;
        QByteArray After;
    };
    // A section reaches from its header to the next one, so removing [test2] takes the "; about B"
    // comment with it although that speaks of the section below. Renaming touches only the headers
    // and writes the new name as given.
    const Case cases[] = {
        {"renamed, in any case of its letters", [](TIniEditor& e) { e.RenameSections("Test2", "Test5"); },
         "; comment\r\n[Tests]\r\nCount=3\r\n[Test5]\r\nTitle=A\r\n; about B\r\n[Test3]\r\nTitle=B\r\n"
         "[Test5]\r\nTitle=never read\r\n"},
        {"removed up to the next header", [](TIniEditor& e) { e.RemoveSections("Test2"); },
         "; comment\r\n[Tests]\r\nCount=3\r\n[Test3]\r\nTitle=B\r\n"},
        {"the last removed", [](TIniEditor& e) { e.RemoveSections("Test3"); },
         "; comment\r\n[Tests]\r\nCount=3\r\n[test2]\r\nTitle=A\r\n; about B\r\n[TEST2]\r\nTitle=never read\r\n"},
        {"no section of the name", [](TIniEditor& e) { e.RemoveSections("Test9"); }, ini},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TIniEditor editor(ini);
        c.Change(editor);
        // Compared as a whole, so comments, line ends and the sections not named must come through
        // unchanged.
        EXPECT_EQ(Printable(editor.Content()), Printable(c.After));
    }
}

TEST(RowTransfer, ReadsTheRowsOfEachKindOfClipboard)
{
    struct Case {
        const char* Name;
        QString Text;
        QByteArray Lines; // the question lines' type, when set
        std::vector<QuizEditor::Row> Rows;
    };
    using R = QuizEditor::Row;
    // Inside quotes a tab or a line break belongs to the cell and a doubled quote stands for one.
    // Text without tabs is split at semicolons and trimmed, and a lone CR ends a line too. Empty
    // fields within a question line are kept: "Q;A;;B" gives four fields and ";x" gives two.
    const Case cases[] = {
        {"a spreadsheet's rows", QStringLiteral("Q\tA\tB\r\nQ2\tC\r\n"), {}, {R{"Q", "A", "B"}, R{"Q2", "C"}}},
        {"a cell in quotes with a tab, a quote and a line break",
         QStringLiteral("Q\t\"a\tb \"\"c\"\"\nd\"\tB\n"),
         {},
         {R{"Q", "a\tb \"c\"\nd", "B"}}},
        {"blank rows are no rows", QStringLiteral("\t\t\nQ\tA\n\n"), {}, {R{"Q", "A"}}},
        {"lines without tabs are question lines", QStringLiteral("Q; A ;B\rQ2\n"), {}, {R{"Q", "A", "B"}, R{"Q2"}}},
        {"the question lines' type wins over the text",
         QStringLiteral("ignored\tcells"),
         "Q;A;;B\r\n;x\r\n",
         {R{"Q", "A", "", "B"}, R{"", "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QMimeData mime;
        mime.setText(c.Text);
        // The type is set only where a case gives lines, so the other cases offer text alone, as
        // another program would.
        if (!c.Lines.isEmpty())
            mime.setData(QString::fromLatin1(QuizEditor::QuestionLinesType), c.Lines);
        const std::vector<QuizEditor::Row> rows = QuizEditor::RowsFromMime(mime);
        // Asserted, not just expected: the loop below uses the same index for both lists.
        ASSERT_EQ(rows.size(), c.Rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(QStringList(rows[i].begin(), rows[i].end()), QStringList(c.Rows[i].begin(), c.Rows[i].end()));
    }
}
