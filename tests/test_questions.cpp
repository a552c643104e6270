// SPDX-License-Identifier: MIT
// Question files: how a line becomes a question, how the catalogue's files fill the store,
// and what the user is told when a file cannot be opened or read.

#include "TestSupport.h"

#include "Application.h"
#include "Exceptions.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Describes one question as the store should hold it after a load. Answers are listed from index 0
// and the ones left out of a braced list stay empty, so {"A", "", "C", "", ""} with AnswerCount 2
// stands for "Q;A;;C": the gap keeps its place but is not counted.
struct Expected {
    QByteArray Text;
    std::array<QByteArray, MaxAnswers> Answers;
    int AnswerCount;
};

// Checks the whole store of the form against the expected list, in order. The form numbers
// questions and answers from 1, the list and its array from 0, hence the i - 1 and k - 1 below.
// All questions are expected to carry the same rating, so this suits a load of a single file.
void ExpectStore(const TFormMain& form, const std::vector<Expected>& expected, int rating)
{
    // A wrong count leaves this helper here, before the loop could index past the end of expected.
    // It does not end the calling test, which goes on with its next statement.
    ASSERT_EQ(form.QuestionCount(), static_cast<int>(expected.size()));
    for (int i = 1; i <= form.QuestionCount(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i));
        const TQuestion& q = form.Questions(i);
        const Expected& e = expected[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(Printable(q.Text), Printable(e.Text));
        // The size is compared next to the printable form, so that a difference in length is
        // caught even if both texts should print alike.
        EXPECT_EQ(q.Text.size(), e.Text.size());
        for (int k = 1; k <= MaxAnswers; ++k) {
            SCOPED_TRACE("answer " + std::to_string(k));
            EXPECT_EQ(Printable(q.Answers[k]), Printable(e.Answers[static_cast<std::size_t>(k - 1)]));
            EXPECT_EQ(q.Answers[k].size(), e.Answers[static_cast<std::size_t>(k - 1)].size());
        }
        EXPECT_EQ(q.AnswerCount, e.AnswerCount);
        EXPECT_EQ(q.Rating, rating);
        // A freshly loaded question must not carry a result from an earlier run.
        EXPECT_FALSE(q.Correct);
        EXPECT_FALSE(q.Failed);
    }
}

} // namespace

// ---- NextField -----------------------------------------------------------------------------

TEST(NextField, CutsOneTrimmedFieldOffTheLine)
{
    // Line is what goes in, Field what the call returns and Rest what must be left in the line
    // afterwards. Values with a NUL go through Bytes, because a plain literal turned into a
    // QByteArray ends at its first NUL.
    struct Case {
        const char* Name;
        QByteArray Line;
        QByteArray Field;
        QByteArray Rest;
    };
    const Case cases[] = {
        {"first of several", "Q;A;B", "Q", "A;B"},
        {"no separator takes everything", "Question", "Question", ""},
        {"empty line", "", "", ""},
        {"leading separator gives an empty field", ";A", "", "A"},
        {"only the first separator is consumed", "Q;;", "Q", ";"},
        {"spaces and tabs trimmed, rest untouched", " \t Q \t; A ", "Q", " A "},
        {"control bytes and NUL trimmed at the edges", Bytes("\x01\x1F\0Q\x7F\0\r;x"), Bytes("Q\x7F"), "x"},
        {"NUL inside kept", Bytes("a\0b;c"), Bytes("a\0b"), "c"},
        {"lone LF inside kept, at the edges trimmed", "\nA\nB\n;C", "A\nB", "C"},
        {"bytes above 127 are not trimmed", "\xA0x\xFF;\x9A", "\xA0x\xFF", "\x9A"},
        {"blank field", "   ;X", "", "X"},
        {"trailing separator leaves an empty rest", "Q;", "Q", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // NextField cuts the field off the variable it is given, so each case works on its own
        // copy.
        AnsiString line = c.Line;
        const AnsiString field = NextField(line);
        EXPECT_EQ(Printable(field), Printable(c.Field));
        EXPECT_EQ(Printable(line), Printable(c.Rest));
    }
}

// Shows the loop a caller can rely on: each call takes one field and its separator. "Q ; A;;C;"
// gives Q, A, an empty field and C, after which the line is empty. An empty result alone does not
// mean the end, since the third call returns one while "C;" is still waiting; further calls on the
// empty line keep returning empty fields.
TEST(NextField, RepeatedCallsWalkAllFieldsAndThenGiveEmptyOnes)
{
    AnsiString line = "Q ; A;;C;";
    EXPECT_EQ(NextField(line), QByteArray("Q"));
    EXPECT_EQ(NextField(line), QByteArray("A"));
    EXPECT_EQ(NextField(line), QByteArray(""));
    EXPECT_EQ(NextField(line), QByteArray("C"));
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(NextField(line), QByteArray(""));
    EXPECT_TRUE(line.isEmpty());
}

// ---- Lines of a question file ------------------------------------------------------------------

struct LineCase {
    const char* Name;
    // The raw bytes of the file, line ends and any Ctrl+Z included.
    QByteArray File;
    std::vector<Expected> Questions;
};

class QuestionLines : public WindowTestWithParam<LineCase> { };

// Loads one file directly, without a catalogue, and compares all that came out of it. None of
// these inputs, however odd, may raise a dialog: skipped lines and surplus fields are dropped
// silently.
TEST_P(QuestionLines, BecomeQuestions)
{
    const LineCase& c = GetParam();
    Folder.Write("q.txt", c.File);
    TFormMain form;
    // The 7 is the rating handed to the load, and ExpectStore looks for it on every question.
    TFormMainTest::LoadQuestions(form, "q.txt", 7);
    ExpectStore(form, c.Questions, 7);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// The line end is decided for the whole file up to a Ctrl+Z. In "Q1;A1\nQ2;A2\r\nQ3;A3\n" there is
// a CR, so the first line runs to it and splits into Q1, "A1\nQ2" and A2; the last LF is trimmed
// off A3. In the UTF-16 cases the letter 0x010D contains a byte 0x0D, which must not be taken for
// a CR, and comes out as C4 8D. Literals are split after \x1A because a hex escape would swallow a
// following B or 2.
INSTANTIATE_TEST_SUITE_P(
    QuestionFile, QuestionLines,
    ::testing::ValuesIn(std::vector<LineCase>{
        {"five answers, trimmed of spaces, tabs and control bytes",
         Bytes(" \tQ\x01 ; A\t;\x1F B ;C;  D;E\x7F\r\n"),
         {{"Q", {"A", "B", "C", "D", "E\x7F"}, 5}}},
        {"a gap keeps its place and is not counted", "Q;A;;C\r\n", {{"Q", {"A", "", "C", "", ""}, 2}}},
        {"a gap before the right answer", "Q;;B\r\n", {{"Q", {"", "B", "", "", ""}, 1}}},
        {"question without answers", "Q\r\n", {{"Q", {}, 0}}},
        {"question with empty answer fields only", "Q; ;\t;;\r\n", {{"Q", {}, 0}}},
        {"fields after the sixth are ignored", "Q;A;B;C;D;E;F;G\r\n", {{"Q", {"A", "B", "C", "D", "E"}, 5}}},
        {"trailing separator changes nothing",
         "Q;A;B;\r\nR;A;B\r\n",
         {{"Q", {"A", "B", "", "", ""}, 2}, {"R", {"A", "B", "", "", ""}, 2}}},
        {"a file without any CR has LF line ends",
         "Q1;A1\nQ2;A2\nQ3\n",
         {{"Q1", {"A1", "", "", "", ""}, 1}, {"Q2", {"A2", "", "", "", ""}, 1}, {"Q3", {}, 0}}},
        {"LF line ends keep every field in its own line",
         "Q1;A1;B1\nQ2;A2;B2",
         {{"Q1", {"A1", "B1", "", "", ""}, 2}, {"Q2", {"A2", "B2", "", "", ""}, 2}}},
        {"one CR anywhere makes CR the line end and an LF stays inside its line",
         "Q1;A1\nQ2;A2\r\nQ3;A3\n",
         {{"Q1", {"A1\nQ2", "A2", "", "", ""}, 2}, {"Q3", {"A3", "", "", "", ""}, 1}}},
        {"CR LF lines with a line break inside a field",
         "Q1;first\nsecond;W\r\nQ2;A2\r\n",
         {{"Q1", {"first\nsecond", "W", "", "", ""}, 2}, {"Q2", {"A2", "", "", "", ""}, 1}}},
        {"a CR after the Ctrl+Z does not count",
         "Q1;A1\nQ2;A2\n\x1A\r\nQ3;A3\r\n",
         {{"Q1", {"A1", "", "", "", ""}, 1}, {"Q2", {"A2", "", "", "", ""}, 1}}},
        {"a UTF-8 byte-order mark is no part of the first question",
         "\xEF\xBB\xBFQ1;A1\r\nQ2;A2\r\n",
         {{"Q1", {"A1", "", "", "", ""}, 1}, {"Q2", {"A2", "", "", "", ""}, 1}}},
        {"a byte-order mark further on is text",
         "Q1;A1\r\n\xEF\xBB\xBFQ2;A2\r\n",
         {{"Q1", {"A1", "", "", "", ""}, 1}, {"\xEF\xBB\xBFQ2", {"A2", "", "", "", ""}, 1}}},
        {"UTF-16 little-endian is read as UTF-8",
         Bytes("\xFF\xFEQ\0\x0D\x01;\0A\0\r\0\n\0R\0;\0B\0\n\0"),
         {{"Q\xC4\x8D", {"A", "", "", "", ""}, 1}, {"R", {"B", "", "", "", ""}, 1}}},
        {"UTF-16 big-endian is read as UTF-8",
         Bytes("\xFE\xFF\0Q\x01\x0D\0;\0A\0\r\0\n\0R\0;\0B"),
         {{"Q\xC4\x8D", {"A", "", "", "", ""}, 1}, {"R", {"B", "", "", "", ""}, 1}}},
        {"CR LF line ends",
         "Q1;A1\r\nQ2;A2\r\n",
         {{"Q1", {"A1", "", "", "", ""}, 1}, {"Q2", {"A2", "", "", "", ""}, 1}}},
        {"CR alone ends a line",
         "Q1;A1\rQ2;A2\r",
         {{"Q1", {"A1", "", "", "", ""}, 1}, {"Q2", {"A2", "", "", "", ""}, 1}}},
        {"LF CR is an LF inside the line and then its end",
         "Q1;A1\n\rQ2;A2",
         {{"Q1", {"A1", "", "", "", ""}, 1}, {"Q2", {"A2", "", "", "", ""}, 1}}},
        {"CR CR LF gives an empty line in between",
         "Q1;A1\r\r\nQ2;A2\r\n",
         {{"Q1", {"A1", "", "", "", ""}, 1}, {"Q2", {"A2", "", "", "", ""}, 1}}},
        {"no line end after the last line",
         "Q1;A1\r\nQ2;A2",
         {{"Q1", {"A1", "", "", "", ""}, 1}, {"Q2", {"A2", "", "", "", ""}, 1}}},
        {"Ctrl+Z mid-line ends the file there",
         "Q1;A1\r\nQ2;A\x1A"
         "B;C\r\nQ3;D\r\n",
         {{"Q1", {"A1", "", "", "", ""}, 1}, {"Q2", {"A", "", "", "", ""}, 1}}},
        {"Ctrl+Z inside the question text",
         "Q1;A\r\nQ\x1A"
         "2;B\r\n",
         {{"Q1", {"A", "", "", "", ""}, 1}, {"Q", {}, 0}}},
        {"Ctrl+Z right after a line end",
         "Q1;A\r\n\x1A"
         "Q2;B\r\n",
         {{"Q1", {"A", "", "", "", ""}, 1}}},
        {"Ctrl+Z between CR and LF", "Q1;A\r\x1A\nQ2;B\r\n", {{"Q1", {"A", "", "", "", ""}, 1}}},
        {"Ctrl+Z first in the file",
         "\x1A"
         "Q1;A\r\n",
         {}},
        {"empty, blank and separator-first lines are skipped",
         "\r\n   \r\n\t\r\n;A;B\r\n  ;X\r\n\x01\x02;Y\r\nQ;A\r\n\r\n",
         {{"Q", {"A", "", "", "", ""}, 1}}},
        {"NUL bytes inside fields are kept",
         Bytes("Q\0x;A\0b;\0C\0\r\n"),
         {{Bytes("Q\0x"), {Bytes("A\0b"), "C", "", "", ""}, 2}}},
        {"bytes above 127 are kept exactly",
         "P\xF8\xEDli\x9A;\xBE\x80\xFF\r\n",
         {{"P\xF8\xEDli\x9A", {"\xBE\x80\xFF", "", "", "", ""}, 1}}},
        {"empty file", "", {}},
        {"file of line ends only", "\r\n\r\n\n\r", {}},
    }),
    NameOfCase());

// A file up to 1 MiB is read in one piece; the seams make the reader take these files in
// pieces of 64 KiB, so that a line end may straddle two of them.
constexpr qsizetype ReadPiece = 64 * 1024;

struct PieceEdgeCase {
    const char* Name;
    QByteArray AfterCr; // from the first byte of the second piece on
    // Question texts expected after Q1. Their answers are derived from them in the test: "Q2" must
    // come with "A2".
    std::vector<QByteArray> LaterTexts;
};

class LineEndAtThePieceEdge : public WindowTestWithParam<PieceEdgeCase> { };

// Puts a CR on the last byte of the first piece, so that the reader has to fetch the next piece
// before it can know whether an LF belongs to that line end. What follows the CR varies by case,
// and the long first line must come through unharmed each time.
TEST_P(LineEndAtThePieceEdge, IsReadAsOneLineEnd)
{
    const PieceEdgeCase& c = GetParam();
    const QByteArray head = "Q1;";
    // The head takes 3 bytes, so the pad is 65536 - 1 - 3 = 65532 bytes long. Together they fill
    // indexes 0 to 65534 and the CR lands on index 65535.
    const QByteArray pad(ReadPiece - 1 - head.size(), 'x'); // the CR ends up as the piece's last byte
    const QByteArray firstLine = head + pad;
    // These two checks guard the set-up: if the CR moved off the edge, the cases below would still
    // pass but prove nothing about it.
    ASSERT_EQ(firstLine.size(), ReadPiece - 1);
    const QByteArray file = firstLine + '\r' + c.AfterCr;
    ASSERT_EQ(file[ReadPiece - 1], '\r');
    Folder.Write("q.txt", file);
    TFormMain form;
    InjectedFaults pieces;
    pieces.SetFilePiece(ReadPiece);
    TFormMainTest::LoadQuestions(form, "q.txt", 1);
    // Without this check a reader that took the file in one go would pass as well, with no edge
    // ever tested.
    ASSERT_EQ(pieces.FilePiecesGiven(), 1) << "the file was not read in pieces";
    ASSERT_EQ(form.QuestionCount(), 1 + static_cast<int>(c.LaterTexts.size()));
    EXPECT_EQ(form.Questions(1).Text, QByteArray("Q1"));
    EXPECT_EQ(form.Questions(1).Answers[1], pad);
    EXPECT_EQ(form.Questions(1).AnswerCount, 1);
    for (std::size_t i = 0; i < c.LaterTexts.size(); ++i) {
        // Q1 is question 1, so the later text at index 0 belongs to question 2.
        const TQuestion& q = form.Questions(static_cast<int>(i) + 2);
        EXPECT_EQ(Printable(q.Text), Printable(c.LaterTexts[i]));
        EXPECT_EQ(Printable(q.Answers[1]), Printable("A" + c.LaterTexts[i].mid(1)));
    }
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// The Ctrl+Z cases expect no later questions, since the file ends there even when the mark is the
// first byte of a new piece or follows the second half of a CR LF.
INSTANTIATE_TEST_SUITE_P(
    QuestionFile, LineEndAtThePieceEdge,
    ::testing::ValuesIn(std::vector<PieceEdgeCase>{
        {"LF first in the next piece belongs to the line end", "\nQ2;A2\r\nQ3;A3\r\n", {"Q2", "Q3"}},
        {"lone CR last in the piece, the next line starts at once", "Q2;A2\r\nQ3;A3\r\n", {"Q2", "Q3"}},
        {"Ctrl+Z first in the next piece",
         "\x1A"
         "Q2;A2\r\n",
         {}},
        {"LF, then Ctrl+Z",
         "\n\x1A"
         "Q2;A2\r\n",
         {}},
        {"LF is the last byte of the file", "\n", {}},
    }),
    NameOfCase());

// An LF taken for a line of its own would be skipped as an empty line, and one glued to the
// next line is trimmed away, so the store alone cannot show either; count the lines the reader
// takes instead. The third line read fails, so exactly the two questions before it must be in
// the store; and a file whose LF after that CR is its last byte holds one line only.
TEST(QuestionFile, LfAfterCrAtTheEdgeOfTheReadBufferIsNoLineOfItsOwn)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    InjectedFaults faults;
    // "Q1;" and 65532 bytes make 65535, so the CR is again the last byte of the first piece and
    // its LF the first byte of the second.
    const QByteArray firstLine = "Q1;" + QByteArray(ReadPiece - 4, 'x');
    folder.Write("q.txt", firstLine + "\r\nQ2;A2\r\nQ3;A3\r\nQ4;A4\r\n");
    TFormMain form;
    faults.SetFilePiece(ReadPiece);
    faults.FailReadAtLine(3, EIO);
    // At this level the read error leaves LoadQuestions as an exception; the menu path, tested in
    // ReadFailure, turns it into a dialog.
    EXPECT_THROW(TFormMainTest::LoadQuestions(form, "q.txt", 1), EInOutError);
    ASSERT_EQ(faults.FilePiecesGiven(), 1) << "the file was not read in pieces";
    ASSERT_EQ(form.QuestionCount(), 2);
    EXPECT_EQ(form.Questions(2).Text, QByteArray("Q2"));

    // The LF as the very last byte: the file holds one line, so a second read never comes.
    folder.Write("r.txt", firstLine + "\r\n");
    TFormMain again;
    faults.FailReadAtLine(2, EIO);
    EXPECT_NO_THROW(TFormMainTest::LoadQuestions(again, "r.txt", 1));
    EXPECT_EQ(again.QuestionCount(), 1);
}

// Covers the allowed side of the line limit with two lines of exactly MaxLineBytes, and a short
// third one to show that the reader finds its place again after them. The refused side, one byte
// more, is the first case of LoadLimits.
TEST(QuestionFile, LinesUpToTheLimitLoadWhole)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    QByteArray big(MaxLineBytes - 5, 'a'); // "Q1;" + big + ";W" is exactly the longest line
    // The step of 4099 does not divide a power of two, so the pattern falls differently in each
    // block and a shifted or repeated block changes the result.
    for (qsizetype i = 0; i < big.size(); i += 4099)
        big[i] = 'b'; // a pattern, so that a piece read twice or left out shows
    // "Q2;" adds the 3 bytes that bring this line to the limit too. The file has CRs, so the LFs
    // put in below stay inside the answer; none sits at either edge, where it would be trimmed
    // away.
    QByteArray lfLine(MaxLineBytes - 3, 'c');
    for (qsizetype i = 1000; i < lfLine.size(); i += 100000)
        lfLine[i] = '\n';
    folder.Write("q.txt", "Q1;" + big + ";W\r\nQ2;" + lfLine + "\r\nQ3;R3\r\n");
    TFormMain form;
    TFormMainTest::LoadQuestions(form, "q.txt", 1);
    ASSERT_EQ(form.QuestionCount(), 3);
    EXPECT_EQ(form.Questions(1).Text, QByteArray("Q1"));
    EXPECT_EQ(form.Questions(1).Answers[1].size(), big.size());
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of about a megabyte.
    EXPECT_TRUE(form.Questions(1).Answers[1] == big);
    EXPECT_EQ(form.Questions(1).Answers[2], QByteArray("W"));
    EXPECT_EQ(form.Questions(1).AnswerCount, 2);
    EXPECT_TRUE(form.Questions(2).Answers[1] == lfLine);
    EXPECT_EQ(form.Questions(3).Text, QByteArray("Q3"));
    EXPECT_EQ(form.Questions(3).Answers[1], QByteArray("R3"));
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

// Past a limit, reading stops with one notice; the questions before it stay loaded, and with
// "Vše" the files after it are not read.
struct LimitCase {
    const char* Name;
    // Writes the catalogue and the question files into the folder. It has to run before the form
    // is built, as the form reads the catalogue on construction.
    std::function<void(const ProgramFolder&)> Make;
    int Questions;
    // The whole text of the notice, compared exactly, so the file name and line number in it are
    // checked too.
    QString Notice;
};

class LoadLimits : public WindowTestWithParam<LimitCase> { };

// Goes through the menu item for all tests, so the cut, the notice and the page shown afterwards
// are checked together. A cut load is still usable: with at least one question kept the test page
// opens, with none no page does.
TEST_P(LoadLimits, StopTheLoadWithANotice)
{
    const LimitCase& c = GetParam();
    c.Make(Folder);
    TFormMain form;
    form.show();
    ASSERT_TRUE(Trigger(form.miTestAll));
    EXPECT_EQ(form.QuestionCount(), c.Questions);
    ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs.Dialogs()[0].Kind, TDialogKind::Information);
    EXPECT_EQ(Dialogs.Dialogs()[0].Text, c.Notice);
    EXPECT_EQ(ShownPage(form), c.Questions > 0 ? Page::Test : Page::None);
}

INSTANTIATE_TEST_SUITE_P(
    QuestionFile, LoadLimits,
    ::testing::ValuesIn(std::vector<LimitCase>{
        {"a line one byte over the limit",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "b.txt"}}));
             // "Q2;" and MaxLineBytes - 2 bytes make MaxLineBytes + 1. Q1 before it is kept, while
             // Q3 after it is given up although it would fit.
             f.Write("a.txt", "Q1;A\r\nQ2;" + QByteArray(MaxLineBytes - 2, 'x') + "\r\nQ3;A\r\n");
             // Would raise the count from 1 to 2 if reading went on to the second file.
             f.Write("b.txt", MakeQuestions({"B1;A"}));
         },
         1,
         QStringLiteral("Řádek 2 souboru a.txt je delší než 1 MiB, tak dlouhou otázku program nenačte. "
                        "Otázky od tohoto řádku dál nebyly načteny.")},
        {"a file of NUL bytes without any line end",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"A", "zero.txt"}}));
             // With neither CR nor LF, the 3 MiB are a single line. It would be trimmed to nothing
             // and skipped if it were short enough, but the length limit comes first and reports
             // it.
             f.Write("zero.txt", QByteArray(3 * 1024 * 1024, '\0'));
         },
         0,
         QStringLiteral("Řádek 1 souboru zero.txt je delší než 1 MiB, tak dlouhou otázku program nenačte. "
                        "Otázky od tohoto řádku dál nebyly načteny.")},
        {"more text than one load may hold, over two files",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "b.txt"}, {"C", "c.txt"}}));
             // Lines of 20000 bytes: 700 of them hold 14000000 bytes, so the 16 MiB run out in
             // the 139th line of b.txt (16777216 - 14000000 = 2777216 = 138 lines and a part).
             const QByteArray line = "Q;" + QByteArray(19996, 'x') + "\r\n";
             // The 700 questions from here and the 138 whole lines from b.txt make the 838
             // expected below.
             f.Write("a.txt", line.repeated(700));
             f.Write("b.txt", line.repeated(300));
             f.Write("c.txt", MakeQuestions({"C1;A"}));
         },
         838,
         QStringLiteral("Soubory s otázkami mají dohromady víc než 16 MiB, víc program najednou nenačte. "
                        "Otázky ze souboru b.txt od řádku 139 dál nebyly načteny.")},
        {"more text than one load may hold in lines that are no questions",
         [](const ProgramFolder& f) {
             // The limit counts the bytes read, not the questions kept: nearly all lines here are
             // blank and get skipped, yet they use up the same allowance.
             f.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}, {"B", "b.txt"}}));
             // 998 spaces and the CR LF make 1000 bytes a line, which keeps the sums below simple.
             const QByteArray blank = QByteArray(998, ' ') + "\r\n";
             f.Write("a.txt", "Q1;A\r\n" + blank.repeated(10000));
             f.Write("b.txt", blank.repeated(10000) + "Q2;A\r\n");
         },
         1,
         QStringLiteral("Soubory s otázkami mají dohromady víc než 16 MiB, víc program najednou nenačte. "
                        "Otázky ze souboru b.txt od řádku 6778 dál nebyly načteny.")},
    }),
    NameOfCase());

// ---- Loading tests of the catalogue ----------------------------------------------------------

class LoadTestFixture : public WindowTest {
protected:
    // Sets up four slots whose order differs from the alphabetical order of their files, with a
    // different rating for each and no file in the third. The files must be written before the
    // form is made.
    void SetUp() override
    {
        Folder.Write(
            "Test.ini",
            MakeCatalogue({{"Prvni", "c.txt", 3}, {"Druhy", "a.txt", -2}, {"Prazdny", "", 9}, {"Ctvrty", "b.txt", 0}}));
        // The empty entry between C1 and C2 must not become a question, so this file counts for
        // two.
        Folder.Write("c.txt", MakeQuestions({"C1;R;W", "", "C2;R;W;X"}));
        Folder.Write("a.txt", MakeQuestions({"A1;R", "A2;R", "A3;R"}));
        Folder.Write("b.txt", MakeQuestions({"B1;R;W"}));
        Form = std::make_unique<TFormMain>(); // reads the catalogue written above
    }

    TFormMain& form() const { return *Form; }

    std::vector<QByteArray> Texts() const
    {
        std::vector<QByteArray> texts;
        for (int i = 1; i <= form().QuestionCount(); ++i)
            texts.push_back(form().Questions(i).Text);
        return texts;
    }
    std::vector<int> Ratings() const
    {
        std::vector<int> ratings;
        for (int i = 1; i <= form().QuestionCount(); ++i)
            ratings.push_back(form().Questions(i).Rating);
        return ratings;
    }
};

// A number from 1 upwards picks one slot of the catalogue. Slot 2 is a.txt, and its negative
// rating must reach each of its questions unchanged.
TEST_F(LoadTestFixture, OneTestLoadsItsFileWithItsRating)
{
    TFormMainTest::LoadTest(form(), 2);
    EXPECT_EQ(Texts(), (std::vector<QByteArray>{"A1", "A2", "A3"}));
    EXPECT_EQ(Ratings(), (std::vector<int>{-2, -2, -2}));
    EXPECT_EQ(form().TestIndex(), 2);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// The number 0 stands for all tests. Each question keeps the rating of its own slot: 3 twice, -2
// three times and 0 once; the 9 of the slot without a file turns up nowhere.
TEST_F(LoadTestFixture, AllTestsLoadInCatalogueOrderSkippingSlotsWithoutAFile)
{
    TFormMainTest::LoadTest(form(), 0);
    EXPECT_EQ(Texts(), (std::vector<QByteArray>{"C1", "C2", "A1", "A2", "A3", "B1"}));
    EXPECT_EQ(Ratings(), (std::vector<int>{3, 3, -2, -2, -2, 0}));
    EXPECT_EQ(form().TestIndex(), 0);
    EXPECT_TRUE(Dialogs.Dialogs().empty()) << "the slot without a file is skipped silently";
}

// Runs several loads on the same form, going from a small store to a larger one and back, to show
// that neither questions nor flags survive from the load before.
TEST_F(LoadTestFixture, EachLoadStartsFromAnEmptyStore)
{
    TFormMainTest::LoadTest(form(), 2);
    ASSERT_EQ(form().QuestionCount(), 3);
    // Marks positions 1 and 2, which C1 and C2 take over in the next load. A flag that was not
    // reset would show up on them.
    TFormMainTest::Question(form(), 1).Failed = true;
    TFormMainTest::Question(form(), 2).Correct = true;
    TFormMainTest::LoadTest(form(), 0);
    EXPECT_EQ(Texts(), (std::vector<QByteArray>{"C1", "C2", "A1", "A2", "A3", "B1"}));
    for (int i = 1; i <= form().QuestionCount(); ++i) {
        EXPECT_FALSE(form().Questions(i).Failed) << i;
        EXPECT_FALSE(form().Questions(i).Correct) << i;
    }
    // C2 now stands where A2 stood with one answer, so a count of 3 must come from the new line
    // "C2;R;W;X".
    EXPECT_EQ(form().Questions(2).AnswerCount, 3);
    EXPECT_EQ(form().Questions(3).AnswerCount, 1);

    TFormMainTest::LoadTest(form(), 4);
    EXPECT_EQ(Texts(), (std::vector<QByteArray>{"B1"}));
    TFormMainTest::LoadTest(form(), 3); // a slot without a file: the store ends up empty
    EXPECT_EQ(form().QuestionCount(), 0);
    // Asked for alone, the slot without a file does give an error, unlike in a load of all tests.
    // The list covers all four loads, so it also shows that the other three were silent.
    EXPECT_EQ(Dialogs.Texts(), (std::vector<QString>{OpenFailureText("")}));
}

struct UnopenableCase {
    const char* Name;
    // The file name as the catalogue gives it, which may be empty.
    QByteArray File;
    QString Text;
};

class UnopenableFile : public WindowTestWithParam<UnopenableCase> { };

// A test that cannot be opened must leave an empty store and raise exactly one dialog of the Error
// kind. Its caption is "Error", whereas notices and read errors carry the application's title.
TEST_P(UnopenableFile, ShowsOneErrorDialog)
{
    const UnopenableCase& c = GetParam();
    // A directory with the name of a question file: the name exists, but opening it for reading
    // must still count as a failure.
    QDir(Folder.Path()).mkpath("adresar.txt");
    // Exists so that the last case fails for want of the file and not of its directory.
    QDir(Folder.Path()).mkpath("sub");
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", c.File, 1}}));
    TFormMain form;
    TFormMainTest::LoadTest(form, 1);
    EXPECT_EQ(form.QuestionCount(), 0);
    ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs.Dialogs()[0].Kind, TDialogKind::Error);
    EXPECT_EQ(Dialogs.Dialogs()[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(Dialogs.Dialogs()[0].Text, c.Text);
}

// The name in the message is the one from the catalogue, with its backslash and capitals, not the
// path it was turned into for the search.
INSTANTIATE_TEST_SUITE_P(LoadTest, UnopenableFile,
                         ::testing::Values(UnopenableCase{"missing file", "chybi.txt", OpenFailureText("chybi.txt")},
                                           UnopenableCase{"empty file name", "", OpenFailureText("")},
                                           UnopenableCase{"a directory", "adresar.txt", OpenFailureText("adresar.txt")},
                                           UnopenableCase{"missing file in a subdirectory, name as given",
                                                          "Sub\\Chybi.TXT", OpenFailureText("Sub\\Chybi.TXT")}),
                         NameOfCase());

// A file that cannot be opened costs only its own questions: one error is shown and the load goes
// on with C. Read errors and limits differ, as they end the whole load.
TEST(LoadTest, AMissingFileAmongAllTestsDoesNotStopTheOthers)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt", 1}, {"B", "chybi.txt", 1}, {"C", "c.txt", 1}}));
    folder.Write("a.txt", MakeQuestions({"A1;R"}));
    folder.Write("c.txt", MakeQuestions({"C1;R"}));
    TFormMain form;
    TFormMainTest::LoadTest(form, 0);
    ASSERT_EQ(form.QuestionCount(), 2);
    EXPECT_EQ(form.Questions(1).Text, QByteArray("A1"));
    EXPECT_EQ(form.Questions(2).Text, QByteArray("C1"));
    EXPECT_EQ(dialogs.Texts(), (std::vector<QString>{OpenFailureText("chybi.txt")}));
}

struct LookupCase {
    const char* Name;
    // The name as the catalogue spells it; OnDisk is the spelling the file really has.
    QByteArray CatalogueName;
    // Directory to create first, or empty when the file lies directly in the program folder.
    QString Subdirectory;
    QString OnDisk;
};

class NameLookup : public WindowTestWithParam<LookupCase> { };

// Starts the test from its menu item and follows it to the screen, so the file has to be found,
// read and shown. The case matters on file systems that tell upper and lower case apart, where the
// name from the catalogue does not open the file as it stands.
TEST_P(NameLookup, FindsTheFileRegardlessOfCaseAndBackslashes)
{
    const LookupCase& c = GetParam();
    if (!c.Subdirectory.isEmpty())
        QDir(Folder.Path()).mkpath(c.Subdirectory);
    Folder.Write(c.OnDisk, MakeQuestions({"Nalezeno;Ano;Ne"}));
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", c.CatalogueName, 1}}));
    TFormMain& form = Open();
    Trigger(TestItem(form, 1));
    EXPECT_TRUE(Dialogs.Dialogs().empty());
    ASSERT_EQ(form.QuestionCount(), 1);
    EXPECT_EQ(form.Questions(1).Text, QByteArray("Nalezeno"));
    EXPECT_TRUE(form.pnlTest->Visible());
    EXPECT_EQ(form.memoQuestion->Text(), QStringLiteral("Nalezeno"));
}

INSTANTIATE_TEST_SUITE_P(
    LoadTest, NameLookup,
    ::testing::Values(LookupCase{"case of the name differs", "Otazky.TXT", "", "otazky.txt"},
                      LookupCase{"backslash separates directories", "sub\\a.txt", "sub", "sub/a.txt"},
                      LookupCase{"backslash and case", "SUB\\A.Txt", "sub", "sub/a.txt"},
                      LookupCase{"case of the directory differs, slash", "Dir/b.txt", "dIR", "dIR/b.txt"}),
    NameOfCase());

// ---- A full store ------------------------------------------------------------------------------

struct FullStoreCase {
    const char* Name;
    // Number of questions written to a.txt, and below it to b.txt; CutIn names the one in which
    // the store runs out of room.
    int InA;
    int InB;
    int Stored;
    QString CutIn; // empty: no notice
};

class FullStore : public WindowTestWithParam<FullStoreCase> { };

// Fills the store from up to three files and checks where it stops. The ratings 1 and 2 tell which
// file a question came from. The third file is a probe: in the cases with a cut it does not exist,
// so any attempt to open it would add an error dialog.
TEST_P(FullStore, StopsAtItsSizeWithOneNoticeNamingTheFile)
{
    const FullStoreCase& c = GetParam();
    Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt", 1}, {"B", "b.txt", 2}, {"C", "zbytek.txt", 3}}));
    Folder.Write("a.txt", NumberedQuestions("A", 1, c.InA));
    Folder.Write("b.txt", NumberedQuestions("B", 1, c.InB));
    if (c.CutIn.isEmpty())
        Folder.Write("zbytek.txt", ""); // nothing read when nothing was cut
    TFormMain form;
    TFormMainTest::LoadTest(form, 0);

    ASSERT_EQ(form.QuestionCount(), c.Stored);
    // The last question taken from a.txt: 600 of 600, but 1000 of 1200.
    const int fromA = std::min(c.InA, MaxQuestions);
    EXPECT_EQ(form.Questions(fromA).Text, "A" + QByteArray::number(fromA));
    EXPECT_EQ(form.Questions(fromA).Rating, 1);
    if (fromA < MaxQuestions) {
        // With 600 questions from a.txt, the last place goes to number 1000 - 600 = 400 of b.txt,
        // so the text must be "B400". When a.txt alone fills the store there is nothing to look up
        // here.
        EXPECT_EQ(form.Questions(MaxQuestions).Text, "B" + QByteArray::number(MaxQuestions - fromA));
        EXPECT_EQ(form.Questions(MaxQuestions).Rating, 2);
    }
    if (c.CutIn.isEmpty()) {
        EXPECT_TRUE(Dialogs.Dialogs().empty());
        return;
    }
    // The file after the cut is missing: reading stopped, so no error dialog for it.
    ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
    const TDialog& d = Dialogs.Dialogs()[0];
    EXPECT_EQ(d.Kind, TDialogKind::Information);
    EXPECT_EQ(d.Caption, Application::Title());
    EXPECT_TRUE(d.Text.contains(c.CutIn)) << d.Text.toStdString();
    EXPECT_TRUE(d.Text.contains(QStringLiteral("1000"))) << d.Text.toStdString();
    // The notice may name just the file that was cut, so the other of the two must be absent from
    // it.
    EXPECT_FALSE(d.Text.contains(c.CutIn == "a.txt" ? QStringLiteral("b.txt") : QStringLiteral("a.txt")));
    EXPECT_FALSE(d.Text.contains(QStringLiteral("zbytek")));
}

// A full store is no reason for a notice by itself; a question that finds no room is. So 1000 and
// 1 reports b.txt, where the surplus question is, while 999 and 1 or 1000 and 0 stay silent.
INSTANTIATE_TEST_SUITE_P(LoadTest, FullStore,
                         ::testing::Values(FullStoreCase{"cut in the second file", 600, 600, 1000, "b.txt"},
                                           FullStoreCase{"exactly full after the first file, one more in the second",
                                                         1000, 1, 1000, "b.txt"},
                                           FullStoreCase{"cut in the first file", 1200, 5, 1000, "a.txt"},
                                           FullStoreCase{"exactly full", 999, 1, 1000, ""},
                                           FullStoreCase{"exactly full in one file", 1000, 0, 1000, ""}),
                         NameOfCase());

// Checks that a file with far more questions than the store holds is cut like a small one, and
// that the run still starts. At 7 bytes a line the text has 7000000 bytes, below the 16 MiB limit,
// so the store size is what ends the load.
TEST(LoadTest, AMillionLinesInOneFileStopAtTheStoreSize)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    QByteArray text;
    text.reserve(1000000 * 6);
    for (int i = 0; i < 1000000; ++i)
        text += "Q;A;B\n\r"; // an LF inside the line, and a CR to end it
    folder.Write("velky.txt", text);
    folder.Write("Test.ini", MakeCatalogue({{"Velky", "velky.txt", 1}}));
    TFormMain form;
    form.show();
    Trigger(TestItem(form, 1));
    ASSERT_EQ(form.QuestionCount(), MaxQuestions);
    EXPECT_EQ(form.Questions(MaxQuestions).Text, QByteArray("Q"));
    // The LF before each CR belongs to the line, as the text contains CRs, and is trimmed off the
    // last field: "B\n" becomes "B".
    EXPECT_EQ(form.Questions(MaxQuestions).Answers[2], QByteArray("B"));
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::Information);
    EXPECT_TRUE(dialogs.Dialogs()[0].Text.contains(QStringLiteral("velky.txt")));
    EXPECT_TRUE(form.pnlTest->Visible());
    EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: 1/1000"));

    // The notice comes once per load, so loading again shows it again.
    Trigger(LearnItem(form, 1));
    EXPECT_EQ(form.QuestionCount(), MaxQuestions);
    // One dialog from the test run and one from the learning run; the recorder keeps both.
    EXPECT_EQ(dialogs.Dialogs().size(), 2u);
}

// ---- Read failures -----------------------------------------------------------------------------

struct ReadFailureCase {
    const char* Name;
    bool Learning;
    // Counted from 1. Each line of a.txt is one question, so FailingLine - 1 questions are
    // expected to remain.
    int FailingLine;
    int Errno;
    QString Text;
};

class ReadFailure : public WindowTestWithParam<ReadFailureCase> { };

// Lets a load fail while an earlier run is on screen. The questions read before the failure stay
// in the store, but the pages are hidden, so the user is not left in front of a run whose
// questions were replaced.
TEST_P(ReadFailure, ShowsTheErrorKeepsEarlierQuestionsAndHidesThePages)
{
    const ReadFailureCase& c = GetParam();
    Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt", 1}, {"B", "b.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R;W", "Q2;R;W", "Q3;R;W", "Q4;R;W", "Q5;R;W"}));
    Folder.Write("b.txt", MakeQuestions({"B1;R;W"}));
    TFormMain& form = Open();
    TMenuItem* all = c.Learning ? form.miLearnAll : form.miTestAll;

    // A run is on screen when the failing load comes.
    Trigger(all);
    ASSERT_TRUE(form.pnlTest->Visible());
    // Five questions from a.txt and one from b.txt. This good load proves that the later failure
    // comes from the injected error and not from the files.
    ASSERT_EQ(form.QuestionCount(), 6);
    ASSERT_TRUE(Dialogs.Dialogs().empty());

    // Set up after the first load, which would otherwise hit the failure itself.
    InjectedFaults faults;
    faults.FailReadAtLine(c.FailingLine, c.Errno);
    Trigger(all);
    ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
    // A failure while reading arrives as an exception shown by the application, unlike a failure
    // to open, which gives a dialog of the Error kind and lets the load go on.
    EXPECT_EQ(Dialogs.Dialogs()[0].Kind, TDialogKind::Exception);
    EXPECT_EQ(Dialogs.Dialogs()[0].Caption, Application::Title());
    EXPECT_EQ(Dialogs.Dialogs()[0].Text, c.Text);
    ASSERT_EQ(form.QuestionCount(), c.FailingLine - 1) << "the file after the failing one is not read";
    for (int i = 1; i < c.FailingLine; ++i)
        EXPECT_EQ(form.Questions(i).Text, "Q" + QByteArray::number(i));
    EXPECT_FALSE(form.pnlTest->Visible());
    EXPECT_FALSE(form.pnlScore->Visible());
    EXPECT_FALSE(form.pnlStatus->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    LoadTest, ReadFailure,
    ::testing::Values(
        ReadFailureCase{"I/O error in the fourth line", false, 4, EIO, QStringLiteral("I/O error 5.")},
        ReadFailureCase{"access denied in the second line", false, 2, EACCES, QStringLiteral("File access denied.")},
        ReadFailureCase{"I/O error in the first line", false, 1, EIO, QStringLiteral("I/O error 5.")},
        ReadFailureCase{"learning, I/O error in the third line", true, 3, EIO, QStringLiteral("I/O error 5.")}),
    NameOfCase());
