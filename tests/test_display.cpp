// SPDX-License-Identifier: MIT
// What the window shows: a question with its answers mixed over the rows, the score page of
// a test, the problem list of a learning run, the correction file written after it, and the
// measuring of whether a text fits its box.

#include "TestSupport.h"

#include "Application.h"
#include "Graphics.h"
#include "uLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QtMath>
#include <array>
#include <cerrno>
#include <set>
#include <string>
#include <vector>

namespace {

// Snapshot of one answer row. Tag is the number of the answer the row holds, not the row's own
// number, and 1 is the right answer.
struct Row {
    int Tag;
    QString Text;
    bool MemoVisible;
    bool ButtonVisible;
};

// Rows A..E as the screen has them, indexed 1..5.
std::array<Row, MaxAnswers + 1> Rows(TFormMain& form)
{
    // Element 0 stays zeroed and unused so that a row number can serve as the index directly.
    std::array<Row, MaxAnswers + 1> rows{};
    for (int r = 1; r <= MaxAnswers; ++r) {
        TMemo* memo = TFormMainTest::Memo(form, r);
        TButton* button = TFormMainTest::Button(form, r);
        // The tag is read from the button and the text from the memo, so a caller that looks up
        // the text by the tag also proves that both were moved together.
        rows[static_cast<std::size_t>(r)] = {button->Tag, memo->Text(), memo->Visible(), button->Visible()};
    }
    return rows;
}

// A window over a catalogue of one test whose file holds the given question lines.
class OneTestWindow : public WindowTest {
protected:
    // Both files are on disk before Open runs, so the window finds the catalogue and its
    // questions. A test still has to start a run itself, with Trigger on a menu item.
    TFormMain& OpenWith(const std::vector<QByteArray>& lines, int rating = 1)
    {
        Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "q.txt", rating}}));
        Folder.Write("q.txt", MakeQuestions(lines));
        return Open();
    }
};

// Adds a case parameter to the one-test fixture. GetParam comes from WithParamInterface, while
// OpenWith stays inherited from OneTestWindow.
template <class Case>
class OneTestWindowWithParam : public OneTestWindow, public ::testing::WithParamInterface<Case> {
};

} // namespace

// ---- The question on screen ----------------------------------------------------------------

struct MixCase {
    const char* Name;
    QByteArray Line;
    // Entry 0 is a blank filler, so an answer's tag indexes the array without shifting.
    std::array<QString, MaxAnswers + 1> Shown; // decoded Answers[1..5]
    // Counts the filled answers, not the position of the last one: "Q;A;;C" has 2 although C
    // stands third.
    int AnswerCount;
    int VisibleRows;
};

// The parameterised cases vary how many answers a question has and whether there is a gap between
// them, since both decide which rows take part in the mixing.
class AnswerMixing : public OneTestWindowWithParam<MixCase> { };

// Each showing starts the draws from the clock again; over 200 clock readings every counted
// answer must turn up on every counted row, and the rest must stay where they are.
TEST_P(AnswerMixing, MixesTheCountedAnswersOverTheirRowsEveryTimeAQuestionIsShown)
{
    const MixCase& c = GetParam();
    TFormMain& form = OpenWith({c.Line});
    Trigger(form.miTestAll);
    ASSERT_TRUE(form.pnlTest->Visible());
    ASSERT_EQ(form.Questions(1).AnswerCount, c.AnswerCount);

    // Collects over all showings, unlike the set of mixed tags, which starts empty for each one.
    std::set<std::pair<int, int>> placed; // (tag, row) pairs seen
    for (int shown = 0; shown < 200; ++shown) {
        SCOPED_TRACE("showing " + std::to_string(shown));
        // Showing 0 is the one the menu item produced with the fixture's own clock reading; later
        // ones move the clock on by one and show question 1 again.
        if (shown > 0) {
            Clock.Set(DefaultClockReading + static_cast<uint32_t>(shown));
            TFormMainTest::ShowQuestion(form, 1);
        }
        const auto rows = Rows(form);
        std::set<int> mixed;
        int visible = 0;
        for (int r = 1; r <= MaxAnswers; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const Row& row = rows[static_cast<std::size_t>(r)];
            // These range checks are assertions because the tag indexes c.Shown below; a tag
            // outside 1..5 has to end the test before that read.
            ASSERT_GE(row.Tag, 1);
            ASSERT_LE(row.Tag, MaxAnswers);
            if (r <= c.AnswerCount)
                mixed.insert(row.Tag);
            else
                EXPECT_EQ(row.Tag, r) << "only the counted answers are mixed";
            EXPECT_EQ(row.Text, c.Shown[static_cast<std::size_t>(row.Tag)]);
            // Visibility follows the text, not the row number. In "Q;A;;C" answer 2 is empty, so
            // whichever of rows A and B receives it is hidden, and its button with it.
            EXPECT_EQ(row.MemoVisible, !row.Text.isEmpty());
            EXPECT_EQ(row.ButtonVisible, row.MemoVisible);
            visible += row.MemoVisible ? 1 : 0;
            placed.insert({row.Tag, r});
        }
        // No duplicates and a largest tag equal to the count, with the lower bound checked above,
        // leave just one possible set. For a count of 3, three different tags from 1 to 3 must be
        // 1, 2 and 3.
        EXPECT_EQ(static_cast<int>(mixed.size()), c.AnswerCount) << "rows 1..AnswerCount hold 1..AnswerCount";
        // With no answers the set is empty and rbegin() may not be dereferenced.
        if (c.AnswerCount > 0)
            EXPECT_EQ(*mixed.rbegin(), c.AnswerCount);
        EXPECT_EQ(visible, c.VisibleRows);
        if (c.AnswerCount == 1) {
            EXPECT_EQ(rows[1].Tag, 1);
            EXPECT_TRUE(rows[1].MemoVisible);
        }
        // Mixing covers rows 1 and 2 here, because the count is 2. C has tag 3, lies beyond the
        // count and therefore must not move, while A and the empty answer 2 swap places freely.
        if (c.Line == "Q;A;;C") {
            EXPECT_EQ(rows[3].Text, QStringLiteral("C"));
            EXPECT_EQ(rows[3].Tag, 3);
            EXPECT_NE(rows[1].MemoVisible, rows[2].MemoVisible) << "exactly one of rows A and B shows A";
            EXPECT_EQ(rows[1].MemoVisible ? rows[1].Text : rows[2].Text, QStringLiteral("A"));
        }
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure())
            break; // one broken showing says enough
    }
    // Every counted answer on every counted row; the others only on their own rows.
    std::set<std::pair<int, int>> expected;
    // Builds the full set of pairs that the showings must have produced, no more and no fewer. A
    // count of 3 gives 3 x 3 = 9 mixed pairs plus (4,4) and (5,5), 11 in all; a count of 0 leaves
    // the five pairs where tag and row agree.
    for (int t = 1; t <= MaxAnswers; ++t) {
        for (int r = 1; r <= MaxAnswers; ++r) {
            if (t <= c.AnswerCount ? r <= c.AnswerCount : r == t)
                expected.insert({t, r});
        }
    }
    EXPECT_EQ(placed, expected);
    // 200 showings need at least as many clock readings; fewer would mean that some showing reused
    // an earlier start for its draws.
    EXPECT_GE(Clock.Readings(), 200);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// The lines are raw file bytes, the first in Windows-1250, while the expected texts are already
// decoded. The blank at the front of each expected list fills the unused index 0.
INSTANTIATE_TEST_SUITE_P(
    Display, AnswerMixing,
    ::testing::Values(MixCase{"five answers",
                              "Q;Spr\xE1vn\xE1;\x9Elut\xE1;B3;B4;B5",
                              {"", QStringLiteral("Správná"), QStringLiteral("žlutá"), "B3", "B4", "B5"},
                              5,
                              5},
                      MixCase{"three answers", "Q;A;B;C", {"", "A", "B", "C", "", ""}, 3, 3},
                      MixCase{"only the right answer", "Q;A", {"", "A", "", "", "", ""}, 1, 1},
                      MixCase{"no answers", "Q", {"", "", "", "", "", ""}, 0, 0},
                      // A and the gap trade rows A and B; C keeps row C.
                      MixCase{"a gap between the answers", "Q;A;;C", {"", "A", "", "C", "", ""}, 2, 2}),
    NameOfCase());

// Each showing mixes anew: over consecutive clock readings, as the time of day gives them,
// the right answer turns up on every row within a few showings.
TEST_F(OneTestWindow, TheRightAnswerTurnsUpOnEveryRow)
{
    TFormMain& form = OpenWith({"Q;A;B;C;D;E"});
    Trigger(form.miTestAll);
    ASSERT_EQ(ShownPage(form), Page::Test);
    // Compared for equality at the end, so a row outside 1..5 fails the test just as a row that
    // never turns up does.
    std::set<int> rowsSeen;
    for (uint32_t reading = DefaultClockReading; reading < DefaultClockReading + 50; ++reading) {
        Clock.Set(reading);
        TFormMainTest::ShowQuestion(form, 1);
        rowsSeen.insert(RightRow(form));
    }
    EXPECT_EQ(rowsSeen, (std::set<int>{1, 2, 3, 4, 5}));
}

// Line holds the bytes as they stand in the question file; Question and Right are the texts
// expected in the memos after decoding.
struct DecodeCase {
    const char* Name;
    QByteArray Line;
    QString Question;
    QString Right;
};

class ShownText : public OneTestWindowWithParam<DecodeCase> { };

// Each line has a question and a single answer. That fixes the answer's place, so its text can be
// checked in row 1 without looking for it.
TEST_P(ShownText, IsDecodedForTheScreen)
{
    const DecodeCase& c = GetParam();
    TFormMain& form = OpenWith({c.Line});
    Trigger(form.miTestAll);
    ASSERT_TRUE(form.pnlTest->Visible());
    EXPECT_EQ(form.memoQuestion->Text(), c.Question);
    // With only the right answer, nothing is mixed: it stays in row A.
    EXPECT_EQ(TFormMainTest::Memo(form, 1)->Text(), c.Right);
    EXPECT_EQ(TFormMainTest::Button(form, 1)->Tag, 1);
}

// The same Czech words in two encodings must give the same screen text. The Windows-1250 literal
// is split before "ch" because a hex escape takes in every hex digit that follows, and c is one.
// In the last case, "skrytá" and "x" stand behind a NUL and must not appear; Bytes is used since a
// plain conversion from const char* would stop at that NUL.
INSTANTIATE_TEST_SUITE_P(Display, ShownText,
                         ::testing::Values(DecodeCase{"Windows-1250",
                                                      "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2;\xDAsp\xEC"
                                                      "ch",
                                                      QStringLiteral("Příliš žluťoučký kůň"), QStringLiteral("Úspěch")},
                                           DecodeCase{"UTF-8", "Příliš žluťoučký kůň;Úspěch",
                                                      QStringLiteral("Příliš žluťoučký kůň"), QStringLiteral("Úspěch")},
                                           DecodeCase{"a NUL ends the shown text",
                                                      Bytes("Ot\xE1zka\0skryt\xE1;Odpov\xEC\xEF\0x"),
                                                      QStringLiteral("Otázka"), QStringLiteral("Odpověď")}),
                         NameOfCase());

TEST_F(OneTestWindow, CountersShowThePlaceInTheRun)
{
    TFormMain& form = OpenWith({"Q1;R;W", "Q2;R;W", "Q3;R;W", "Q4;R;W", "Q5;R;W", "Q6;R;W", "Q7;R;W"});
    Trigger(form.miTestAll);
    EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: 1/7"));
    // One right and one wrong click: in a test both move on to the next question, so the run
    // stands at the third of seven.
    Click(ButtonWithTag(form, 1));
    Click(ButtonWithTag(form, 2));
    EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: 3/7"));
    EXPECT_EQ(form.memoQuestion->Text(), QStringLiteral("Q3"));
    // One answer of each kind has been given by now, yet both captions still read 0 and their
    // panels stay hidden.
    EXPECT_EQ(form.pnlRight->Caption(), QStringLiteral("Správně: 0"));
    EXPECT_EQ(form.pnlWrong->Caption(), QStringLiteral("Špatně: 0"));
    EXPECT_FALSE(form.pnlRight->Visible()) << "a test keeps its counts to itself";
    EXPECT_FALSE(form.pnlWrong->Visible());
}

// ---- The score page -------------------------------------------------------------------------

struct ScoreCase {
    // One run of a test and the texts its score page must show. The score is the sum of the
    // ratings of the questions answered right, then "z", then the sum over the whole run.
    const char* Name;
    std::vector<int> Ratings; // one test per rating
    int QuestionsPerTest;
    int Item; // 0: "Vše", else the test's number
    // One entry per question in the order asked, so its length must match the run: the questions
    // of all the tests for item 0, otherwise QuestionsPerTest.
    std::vector<bool> Right;
    QString Title, Count, RightCount, Wrong, Score;
};

class ScorePageOfATest : public WindowTestWithParam<ScoreCase> { };

// Writes one question file per rating, starts the chosen run, clicks through it as the case says
// and reads the labels. The page must switch on the last click and not before, hence the
// visibility check inside the loop.
TEST_P(ScorePageOfATest, ShowsTheScoreOfTheAnswersClicked)
{
    const ScoreCase& c = GetParam();
    std::vector<CatalogueEntry> tests;
    for (std::size_t t = 1; t <= c.Ratings.size(); ++t) {
        const QByteArray n = QByteArray::number(static_cast<int>(t));
        // The second test's name holds a Windows-1250 byte, so the title label also shows that
        // names from the catalogue are decoded.
        tests.push_back({t == 2 ? QByteArray("Druh\xFD") : "Test" + n, "t" + n + ".txt", c.Ratings[t - 1]});
        std::vector<QByteArray> lines;
        for (int q = 1; q <= c.QuestionsPerTest; ++q)
            lines.push_back("T" + n + "Q" + QByteArray::number(q) + ";R;W1;W2");
        Folder.Write("t" + QString::number(t) + ".txt", MakeQuestions(lines));
    }
    Folder.Write("Test.ini", MakeCatalogue(tests));
    TFormMain& form = Open();
    Trigger(c.Item == 0 ? form.miTestAll : TestItem(form, c.Item));
    ASSERT_TRUE(form.pnlTest->Visible());
    // A right answer clicks tag 1. A wrong one takes tag 2 or 3 by turns, except at the end, where
    // tag 0 is used. For {false, true, false} the tags are 2, 1, 0; for {true, false, true} they
    // are 1, 3, 1.
    for (std::size_t q = 0; q < c.Right.size(); ++q) {
        ASSERT_TRUE(form.pnlTest->Visible());
        // A test asks its questions in store order, which is what lets c.Right be indexed by
        // position.
        ASSERT_EQ(form.Current(), static_cast<int>(q) + 1);
        // A wrong answer is one of the wrong rows, or "Další" for the last question.
        const int tag = c.Right[q] ? 1 : (q + 1 == c.Right.size() ? 0 : 2 + static_cast<int>(q % 2));
        ASSERT_TRUE(Click(ButtonWithTag(form, tag)));
    }
    EXPECT_FALSE(form.pnlTest->Visible());
    EXPECT_TRUE(form.pnlScore->Visible());
    EXPECT_FALSE(form.pnlStatus->Visible());
    EXPECT_EQ(form.lbTitle->Caption(), c.Title);
    EXPECT_EQ(form.lbCount->Caption(), c.Count);
    EXPECT_EQ(form.lbRight->Caption(), c.RightCount);
    EXPECT_EQ(form.lbWrong->Caption(), c.Wrong);
    EXPECT_EQ(form.lbScore->Caption(), c.Score);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// In the first case the right answer belongs to the test rated 2, out of 1 + 2 + 3, giving "2 z
// 6". With item 2 of {1, 5}, three questions are worth 5 each and two are right: "10 z 15". The
// zero and negative ratings show that the counts do not depend on the ratings and that the sums
// keep their sign.
INSTANTIATE_TEST_SUITE_P(
    ScorePage, ScorePageOfATest,
    ::testing::ValuesIn(std::vector<ScoreCase>{
        {"all tests, only the second right", {1, 2, 3}, 1, 0, {false, true, false}, "Vše", "3", "1", "2", "2 z 6"},
        {"ratings 0", {0, 0, 0}, 1, 0, {true, true, true}, "Vše", "3", "3", "0", "0 z 0"},
        {"negative ratings", {-1, -2, -3}, 1, 0, {false, true, false}, "Vše", "3", "1", "2", "-2 z -6"},
        {"one test", {1, 5}, 3, 2, {true, false, true}, QStringLiteral("Druhý"), "3", "2", "1", "10 z 15"},
        {"one test, nothing right", {4}, 2, 1, {false, false}, "Test1", "2", "0", "2", "0 z 8"},
    }),
    NameOfCase());

// The group box makes its frame when the score page first shows; the frame lies beneath the
// labels it frames and follows the box's width.
TEST(ScorePage, TheFrameIsMadeBeneathTheValuesAndFollowsTheWidth)
{
    // The folder and the recorder are declared before the form, so they are destroyed after it and
    // are there for as long as the window lives.
    ProgramFolder folder;
    DialogRecorder dialogs;
    folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
    folder.Write("a.txt", MakeQuestions({"Q1;R;W"}));
    TFormMain form;
    form.show();
    // findChild searches below GroupBox1 and never returns the box itself, so null means that no
    // inner frame exists yet.
    EXPECT_EQ(form.GroupBox1->findChild<QGroupBox*>(), nullptr) << "made before the score page shows";

    Trigger(form.miTestAll);
    Click(ButtonWithTag(form, 1));
    ASSERT_TRUE(form.pnlScore->Visible());
    auto* frame = form.GroupBox1->findChild<QGroupBox*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), form.GroupBox1->rect());
    // For sibling widgets the order of children() is the stacking order, so a lower index lies
    // further down. A frame above the labels would cover them.
    const QObjectList stack = form.GroupBox1->children(); // bottom first
    for (TLabel* label : {form.lbTitleT, form.lbScoreT, form.lbTitle, form.lbScore}) {
        SCOPED_TRACE(label->Name().toStdString());
        EXPECT_TRUE(label->isVisible());
        EXPECT_LT(stack.indexOf(frame), stack.indexOf(label));
    }

    // The box is 313 wide at the window's starting size and has to take up the whole 60 added to
    // the window; the frame must then fill the box again.
    form.resize(form.width() + 60, form.height());
    EXPECT_EQ(form.GroupBox1->width(), 313 + 60);
    EXPECT_EQ(frame->geometry(), form.GroupBox1->rect());
}

// ---- The problem list and the correction file -------------------------------------------------

using ProblemList = WindowTest;

// A learning run draws its questions in its own order and repeats those that failed. The loop
// therefore decides by Current() what to click, and the list and file are compared in store order
// afterwards.
TEST_F(ProblemList, ALearningRunListsFailedQuestionsInStoreOrderAndWritesThem)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "q.txt", 4}}));
    // Two questions share the text Q2 but differ in their answers, so merging entries by text
    // would show up in both the list and the file. The last question has a Windows-1250 byte that
    // must reach the file unchanged.
    Folder.Write("q.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2", "Q3;R3;W3", "Q2;R2b;W2b;X2b", "\xDAloha 5;R5;W5"}));
    Folder.Write("Test.fix", "OLD;X;\r\n");
    TFormMain& form = Open();
    Trigger(form.miLearnAll);
    ASSERT_TRUE(form.pnlTest->Visible());

    // Questions 2, 4 and 5 are answered wrong once; the pause after 5 ends with "Další"
    // (one more wrong), the others with the timer (nothing counted).
    const std::set<int> failOnce = {2, 4, 5};
    // Remembers what has already failed, so that a question coming round again is answered right
    // and the run can end.
    std::set<int> failed;
    // The limit of 100 steps turns a run that never ends into a failed assertion instead of a
    // hang.
    for (int step = 0; step < 100 && form.pnlTest->Visible(); ++step) {
        const int current = form.Current();
        if (failOnce.count(current) && !failed.count(current)) {
            failed.insert(current);
            // Read before the click, since this is the row whose memo has to turn green once the
            // wrong answer is given.
            const int greenRow = RightRow(form);
            ASSERT_NE(greenRow, 0);
            ASSERT_TRUE(Click(ButtonWithTag(form, 2)));
            ASSERT_FALSE(TFormMainTest::Button(form, 1)->Enabled()) << "the pause after a wrong answer";
            EXPECT_EQ(TFormMainTest::Memo(form, greenRow)->Color(), clGreen);
            if (current == 5)
                Click(form.btnNext);
            else
                ASSERT_TRUE(FireTimer(form));
            EXPECT_TRUE(TFormMainTest::Button(form, 1)->Enabled());
        } else {
            Click(ButtonWithTag(form, 1));
        }
    }
    ASSERT_EQ(failed, failOnce);
    ASSERT_TRUE(form.pnlStatus->Visible());
    EXPECT_FALSE(form.pnlTest->Visible());
    EXPECT_FALSE(form.pnlScore->Visible());
    // Each of the five questions is answered right once. Three wrong clicks plus the "Další" that
    // ended the pause after question 5 make 4 wrong.
    EXPECT_EQ(form.pnlRightS->Caption(), QStringLiteral("Správně: 5"));
    EXPECT_EQ(form.pnlWrongS->Caption(), QStringLiteral("Špatně: 4"));
    EXPECT_EQ(ListedQuestions(form),
              (QStringList{QStringLiteral("Q2"), QStringLiteral("Q2"), QStringLiteral("Úloha 5")}));
    // The earlier content is gone, and a separator follows the last answer too, unlike in the
    // lines of the question file.
    EXPECT_EQ(Printable(Folder.Read("Test.fix")), Printable("Q2;R2;W2;\r\nQ2;R2b;W2b;X2b;\r\n\xDAloha 5;R5;W5;\r\n"));
    // An exact listing, so a temporary file left behind after the write would fail here.
    EXPECT_EQ(FolderEntries(Folder), (QStringList{"Test.fix", "Test.ini", "q.txt"}));
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// Sets the Failed marks by hand and calls ShowStatus directly, which checks the list without a
// run. No catalogue is needed because LoadQuestions is given the file name.
TEST_F(ProblemList, ListsEveryFailedQuestionOfTheStoreInOrder)
{
    Folder.Write("q.txt", MakeQuestions({"A;1", "B;1", "A;1", "C;1", "A;1", "P\xF8\xEDli\x9A;1"}));
    TFormMain form;
    form.show();
    TFormMainTest::LoadQuestions(form, "q.txt", 1);
    ASSERT_EQ(form.QuestionCount(), 6);
    // Question 5 is a third "A" that did not fail, so two entries "A" are expected: the marks
    // count, not the texts.
    for (int i : {1, 3, 4, 6})
        TFormMainTest::Question(form, i).Failed = true;
    TFormMainTest::ShowStatus(form);
    EXPECT_TRUE(form.pnlStatus->Visible());
    EXPECT_EQ(ListedQuestions(form), (QStringList{"A", "A", "C", QStringLiteral("Příliš")}));
    EXPECT_EQ(form.pnlRightS->Caption(), QStringLiteral("Správně: 0"));
    EXPECT_EQ(form.pnlWrongS->Caption(), QStringLiteral("Špatně: 0"));

    // Shown again, the list is built afresh.
    TFormMainTest::Question(form, 1).Failed = false;
    TFormMainTest::ShowStatus(form);
    EXPECT_EQ(ListedQuestions(form), (QStringList{"A", "C", QStringLiteral("Příliš")}));
}

// File is the question file as raw bytes, Failed holds 1-based question numbers, and Written is
// the exact content expected in Test.fix.
struct WrittenCase {
    const char* Name;
    QByteArray File;
    std::vector<int> Failed;
    QByteArray Written;
};

class CorrectionFileLines : public WindowTestWithParam<WrittenCase> { };

// Loads, marks and saves without showing the window. The old Test.fix is there so that even the
// case with nothing failed proves the file was replaced, by an empty one.
TEST_P(CorrectionFileLines, HoldTheFailedQuestionsByteForByte)
{
    const WrittenCase& c = GetParam();
    Folder.Write("q.txt", c.File);
    Folder.Write("Test.fix", "OLD;X;\r\n");
    TFormMain form;
    TFormMainTest::LoadQuestions(form, "q.txt", 7);
    for (int i : c.Failed)
        TFormMainTest::Question(form, i).Failed = true;
    TFormMainTest::SaveFixes(form);
    ASSERT_TRUE(Folder.Exists("Test.fix"));
    EXPECT_EQ(Printable(Folder.Read("Test.fix")), Printable(c.Written));
    EXPECT_EQ(Folder.Read("Test.fix").size(), c.Written.size());
    EXPECT_EQ(FolderEntries(Folder), (QStringList{"Test.fix", "q.txt"}));
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// Answers are written up to the last one that is not empty, each with a separator after it:
// "Q;;B;;;E" ends at answer 5 and keeps its gaps, "Q;A;B;;" ends at answer 2. In the UTF-16 case
// the bytes 0D 01 are U+010D, low byte first, which is C4 8D in UTF-8. A lone LF does not end a
// question, so "W\nX" stays one answer.
INSTANTIATE_TEST_SUITE_P(
    CorrectionFile, CorrectionFileLines,
    ::testing::ValuesIn(std::vector<WrittenCase>{
        {"answers each followed by a separator, CR LF after each question",
         "Q1;A;B;C;D;E\r\nQ2;R;W\r\nQ3;R\r\n",
         {1, 3},
         "Q1;A;B;C;D;E;\r\nQ3;R;\r\n"},
        {"a gap: every answer up to the last one is written, the gap kept", "Q;A;;C\r\n", {1}, "Q;A;;C;\r\n"},
        {"gaps before the right answer and the last one", "Q;;B;;;E\r\n", {1}, "Q;;B;;;E;\r\n"},
        {"empty fields after the last answer are not written", "Q;A;B;;\r\n", {1}, "Q;A;B;\r\n"},
        {"a UTF-16 file is written as UTF-8", Bytes("\xFF\xFEQ\0;\0\x0D\x01\r\0\n\0"), {1}, "Q;\xC4\x8D;\r\n"},
        {"no answers", "Q\r\n", {1}, "Q;\r\n"},
        {"fields as stored: trimmed, the seventh dropped", " Q ;\tA ; B;C;D;E;F;G\r\n", {1}, "Q;A;B;C;D;E;\r\n"},
        {"bytes kept exactly", Bytes("P\xF8\0x;\xE1\0b;W\nX\r\n"), {1}, Bytes("P\xF8\0x;\xE1\0b;W\nX;\r\n")},
        {"store order, not failing order", "Z;1\r\nY;2\r\nX;3\r\n", {3, 1, 2}, "Z;1;\r\nY;2;\r\nX;3;\r\n"},
        {"nothing failed", "Q1;R\r\nQ2;R\r\n", {}, ""},
    }),
    NameOfCase());

// Round trip: questions saved by SaveFixes and loaded again through the menu item must have the
// same texts and answer counts, but start with a fresh state.
TEST(CorrectionFile, OpravyLoadsWhatWasSaved)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    // Covers a full set of answers, Windows-1250 bytes, no answers at all, and NUL and LF inside
    // fields. The one simple question, Q5, is left unmarked.
    const std::vector<QByteArray> lines = {"Q1;A;B;C;D;E",
                                           "P\xF8\xEDli\x9A;\xDAsp\xEC"
                                           "ch;Ne",
                                           "Q3",
                                           Bytes("N\0ul;a\0b;W\nX"),
                                           "Q5;R;W",
                                           "Q6;R6"};
    // The questions belong to the second test, so a test index of 2 after loading the corrections
    // cannot be mistaken for a default of 1. x.txt is never written, as that test is not started.
    folder.Write("Test.ini", MakeCatalogue({{"Jedna", "x.txt", 1}, {"Dva", "q.txt", 9}}));
    folder.Write("q.txt", MakeQuestions(lines));
    TFormMain form;
    form.show();
    Trigger(TestItem(form, 2));
    ASSERT_EQ(form.QuestionCount(), 6);
    ASSERT_EQ(form.TestIndex(), 2);
    std::vector<TQuestion> saved;
    for (int i : {1, 2, 3, 4, 6}) {
        TFormMainTest::Question(form, i).Failed = true;
        // A copy is kept because loading the corrections replaces the questions in the form's
        // store.
        saved.push_back(form.Questions(i));
    }
    TFormMainTest::SaveFixes(form);

    Trigger(form.miFix);
    EXPECT_TRUE(dialogs.Dialogs().empty());
    EXPECT_TRUE(form.Learning());
    EXPECT_TRUE(form.pnlTest->Visible());
    EXPECT_EQ(form.TestIndex(), 2) << "Opravy keeps the test of the last run";
    ASSERT_EQ(form.QuestionCount(), static_cast<int>(saved.size()));
    for (int i = 1; i <= form.QuestionCount(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i));
        const TQuestion& got = form.Questions(i);
        // The store counts from 1 and the vector from 0. As question 5 was skipped, loaded
        // question 5 is compared with the former question 6.
        const TQuestion& want = saved[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(Printable(got.Text), Printable(want.Text));
        for (int k = 1; k <= MaxAnswers; ++k)
            EXPECT_EQ(Printable(got.Answers[k]), Printable(want.Answers[k])) << "answer " << k;
        EXPECT_EQ(got.AnswerCount, want.AnswerCount);
        // The correction file carries no rating, so the 9 from the catalogue is gone after
        // loading, and so are the marks of the earlier run.
        EXPECT_EQ(got.Rating, 0);
        EXPECT_FALSE(got.Failed);
        EXPECT_FALSE(got.Correct);
    }
}

// A directory called Test.fix keeps the file from being opened for writing. The run must still
// reach its status page, with one error dialog and the directory left in place, even though no
// question failed.
TEST(CorrectionFile, ADirectoryInItsPlaceIsReported)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    folder.Write("Test.ini", MakeCatalogue({{"Jedna", "q.txt", 1}}));
    folder.Write("q.txt", MakeQuestions({"Q1;R;W"}));
    ASSERT_TRUE(QDir(folder.Path()).mkdir("Test.fix"));
    TFormMain form;
    form.show();
    Trigger(form.miLearnAll);
    Click(ButtonWithTag(form, 1)); // the only question right: the run ends and the file is written
    EXPECT_TRUE(form.pnlStatus->Visible());
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::Error);
    EXPECT_EQ(dialogs.Dialogs()[0].Text, OpenFailureText("Test.fix"));
    EXPECT_TRUE(QFileInfo(folder.Path() + "Test.fix").isDir());
    EXPECT_EQ(FolderEntries(folder), (QStringList{"Test.fix", "Test.ini", "q.txt"}));
}

// The end of a learning run writes the correction file; a failing write leaves the earlier one,
// and a write with just room enough for it succeeds.
struct WriteCase {
    const char* Name;
    // Counted against a single line, "Q1;R1;W1;" plus CR LF: 9 + 2 = 11 bytes.
    qint64 Budget; // bytes that can be written
    bool Earlier;  // a Test.fix exists before the run
    bool Succeeds;
};

class CorrectionFileWrite : public WindowTestWithParam<WriteCase> { };

TEST_P(CorrectionFileWrite, FailsLeavingTheEarlierFileAndNoTemporaryFile)
{
    const WriteCase& c = GetParam();
    // Holds a byte outside ASCII and a NUL, so that the comparison after a failed write covers
    // more than plain text.
    const QByteArray earlier = Bytes("OLD;X;\r\nstar\xE9;\0;\r\n");
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "q.txt", 1}}));
    Folder.Write("q.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2"})); // either fix line is 11 bytes
    if (c.Earlier)
        Folder.Write("Test.fix", earlier);
    // Armed after the folder has been filled, so preparing the test cannot use up the budget.
    InjectedFaults faults;
    faults.FailWriteAfter(c.Budget, ENOSPC);
    TFormMain& form = Open();
    Trigger(form.miLearnAll);
    // The expected file names Q1 as the failed question, so the run has to begin with it.
    ASSERT_EQ(form.Current(), 1) << "the fixture's clock reading draws another question first";
    ASSERT_TRUE(Click(ButtonWithTag(form, 2)));
    ASSERT_TRUE(FireTimer(form));
    // Both questions still need a right answer, Q1 because it failed before. The limit of 10 is
    // well above the two that should be enough.
    EXPECT_EQ(AnswerRightToTheEnd(form, 10), 2);
    ASSERT_TRUE(form.pnlStatus->Visible());
    if (c.Succeeds) {
        EXPECT_TRUE(Dialogs.Dialogs().empty());
        EXPECT_EQ(Printable(Folder.Read("Test.fix")), Printable("Q1;R1;W1;\r\n"));
        EXPECT_EQ(FolderEntries(Folder), (QStringList{"Test.fix", "Test.ini", "q.txt"}));
        return;
    }
    ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
    // A failed write arrives as an exception, whereas a file that cannot be opened is reported as
    // an error. The 28 in the text is the number of ENOSPC.
    EXPECT_EQ(Dialogs.Dialogs()[0].Kind, TDialogKind::Exception);
    EXPECT_EQ(Dialogs.Dialogs()[0].Text, QStringLiteral("I/O error 28."));
    if (c.Earlier) {
        EXPECT_EQ(Printable(Folder.Read("Test.fix")), Printable(earlier));
        EXPECT_EQ(FolderEntries(Folder), (QStringList{"Test.fix", "Test.ini", "q.txt"}));
    } else {
        EXPECT_EQ(FolderEntries(Folder), (QStringList{"Test.ini", "q.txt"}));
    }
}

// A budget of 9 lets the text through but not the CR, 10 lets the CR through but not the LF, and
// 11 is the whole line. Every smaller budget must fail, even when a single byte is missing.
INSTANTIATE_TEST_SUITE_P(CorrectionFile, CorrectionFileWrite,
                         ::testing::Values(WriteCase{"nothing can be written", 0, true, false},
                                           WriteCase{"fails mid-line", 3, true, false},
                                           WriteCase{"fails before the CR", 9, true, false},
                                           WriteCase{"fails between CR and LF", 10, true, false},
                                           WriteCase{"fails with no earlier file", 4, false, false},
                                           WriteCase{"just room enough", 11, true, true}),
                         NameOfCase());

// More than one write buffer's worth: the failure may come while the lines are being written.
class LargeCorrectionFile : public WindowTestWithParam<qint64> { };

// Marks every question of a full store as failed and saves twice, first with a budget that runs
// out and then without one. The second save shows that a failure does not stand in the way of the
// next attempt.
TEST_P(LargeCorrectionFile, FailingPartWayLeavesTheEarlierFile)
{
    const qint64 budget = GetParam();
    QByteArray file;
    for (int i = 1; i <= MaxQuestions; ++i)
        file += "Question " + QByteArray::number(i) + ";" + QByteArray(100, 'r') + ";W\r\n";
    Folder.Write("q.txt", file); // each fix line is about 120 bytes, 120 KB in all
    Folder.Write("Test.fix", "OLD;X;\r\n");
    TFormMain form;
    TFormMainTest::LoadQuestions(form, "q.txt", 1);
    ASSERT_EQ(form.QuestionCount(), MaxQuestions);
    for (int i = 1; i <= MaxQuestions; ++i)
        TFormMainTest::Question(form, i).Failed = true;
    {
        // The inner block ends the injected faults before the second save, which needs unlimited
        // writing.
        InjectedFaults faults;
        faults.FailWriteAfter(budget, ENOSPC);
        // SaveFixes runs through Dispatch, as a handler would, so its exception ends up as a
        // recorded dialog instead of leaving the test.
        Application::Dispatch([&form](TObject*) { TFormMainTest::SaveFixes(form); }, nullptr);
    }
    ASSERT_EQ(Dialogs.Texts(), (std::vector<QString>{QStringLiteral("I/O error 28.")}));
    EXPECT_EQ(Folder.Read("Test.fix"), QByteArray("OLD;X;\r\n"));
    EXPECT_EQ(FolderEntries(Folder), (QStringList{"Test.fix", "q.txt"}));

    // The same with room enough writes the whole file.
    Dialogs.Clear();
    Application::Dispatch([&form](TObject*) { TFormMainTest::SaveFixes(form); }, nullptr);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
    // Each written line is one byte longer than its source, by the separator after W.
    EXPECT_EQ(Folder.Read("Test.fix").size(), file.size() + MaxQuestions);
}

// The budgets lie at the start, on both sides of 64 KB and near the end, all below the total size,
// so each one has to fail.
INSTANTIATE_TEST_SUITE_P(CorrectionFile, LargeCorrectionFile,
                         ::testing::Values(0, 1000, 64 * 1024 - 1, 64 * 1024 + 500, 110000),
                         [](const ::testing::TestParamInfo<qint64>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // number is put behind a word.
                             return "Budget" + std::to_string(info.param);
                         });

// The bound that spares a layout gives the layout's own answer: texts of every kind grow a
// character at a time across the edge of the question's box (bold) and of an answer's.
TEST(MemoFit, AgreesWithTheLayoutOfEveryText)
{
    const QFont answerFont = QGuiApplication::font();
    QFont questionFont = answerFont;
    questionFont.setBold(true);
    struct Box {
        const char* Name;
        QFont Font;
        QSize Size;
    };
    // A box one line high shows a bound that is too low, which the two lines of the window's
    // boxes would hide.
    QTextLayout probe(QStringLiteral("x"), answerFont);
    // The option has to be set before the layout, or the probe's line would not be measured the
    // way a memo lays it out.
    probe.setTextOption(MemoTextOption());
    // Rounded up, because a box cut to a fraction below the line height would not hold even one
    // line.
    const int lineHeight = qCeil(LayOutMemoLines(probe, AnswerBoxSize.width()));
    // Frame and margin count twice, for top and bottom, around the height of one line.
    const QSize oneLine(AnswerBoxSize.width(), 2 * DefaultMemoFrame + 2 * MemoMargin + lineHeight);
    const std::vector<Box> boxes = {{"Question", questionFont, QuestionBoxSize},
                                    {"Answer", answerFont, AnswerBoxSize},
                                    {"OneLine", answerFont, oneLine}};
    // Each text is a unit repeated until the length limit. The units differ in what makes a width
    // hard to estimate: words without a break, wide and narrow letters, tabs, line feeds, other
    // scripts and characters that may have no width.
    const std::vector<std::pair<const char*, QString>> texts = {
        {"CzechWords", QStringLiteral("Kterou řeku přemostil Karel IV. kamenným mostem, a proč? ")},
        {"Punctuation", QStringLiteral("„Uvozovky“ – pomlčka… ‚jednoduché‘ ‰ «citace» ")},
        {"OneLongWord", QStringLiteral("Nejneobhospodařovávatelnějšími")},
        {"WideLetters", QStringLiteral("WWMMŠŠ@@")},
        {"NarrowLetters", QStringLiteral("il.,;:|!")},
        {"LineFeeds", QStringLiteral("Jeden\nDva ")},
        {"Tabs", QStringLiteral("Slovo\tslovo ")},
        {"OtherScripts", QStringLiteral("Кириллица עברית ")},
        {"Emoji", QStringLiteral("Smajlík 😀 ")},
        {"SoftHyphens", QStringLiteral("roz\u00ADdělit ")},
        {"Nul", QString(QStringLiteral("před")) + QChar(0) + QStringLiteral("po ")},
    };
    int fitting = 0;
    int overflowing = 0;
    for (const Box& box : boxes) {
        const TMemoFit fit(box.Font, box.Size);
        for (const auto& [name, unit] : texts) {
            SCOPED_TRACE(std::string(box.Name) + "/" + name);
            QString text;
            while (text.size() < 320) {
                // The length before the append picks the next character, so the unit starts over
                // by itself: a unit of 10 at length 23 continues with index 3. The emoji takes two
                // QChars, so at some lengths the text ends in half a pair, and the answers must
                // agree there as well.
                text += unit.at(text.size() % unit.size());
                const bool fits = TextFitsMemo(text, box.Font, box.Size);
                // Stops at the first disagreement and prints the text that caused it.
                ASSERT_EQ(fit.Fits(text), fits) << Str(text);
                (fits ? fitting : overflowing) += 1;
            }
        }
    }
    // Guards against an empty proof: if nearly everything fitted, or nearly nothing did, agreement
    // would say little about the edge. There are 3 x 11 x 320 = 10560 comparisons in all.
    EXPECT_GT(fitting, 100);
    EXPECT_GT(overflowing, 100);
    // Confirms that the one-line box really holds one line and not two, which its use above
    // depends on.
    ASSERT_TRUE(TextFitsMemo(QStringLiteral("x"), answerFont, oneLine));
    EXPECT_FALSE(TextFitsMemo(QStringLiteral("x\nx"), answerFont, oneLine));
}
