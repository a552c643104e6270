// SPDX-License-Identifier: MIT
// The run flow and the menu commands, driven through the shown window: the real answer
// buttons, "Další", the menu items and the pause timer, checked against what is on screen
// and what lands in the correction file. The fixture fixes the clock the draws start from,
// so every run draws the same questions each time; tests that need a particular draw set the
// reading and assert that the draw happened.

#include "TestSupport.h"

#include "Application.h"

#include <QSet>
#include <QTest>
#include <cerrno>

namespace {

// Opens the window on a folder written for the test, starts a run from the menu and plays it by
// clicks, then compares captions, colours, question flags and the bytes of the correction file.
// Test runs go through the questions in order and end on the score page; learning runs draw them,
// count answers, pause after a wrong one and end on the problem list page, where the failed
// questions are saved. The folder is written, and the clock set where a test needs it, before
// Open. The Expect helpers hold the shared checks of counters and pause.
const QString FixFile = QStringLiteral("Test.fix");

// Clock readings whose first draw over two questions is question 1 and question 2.
constexpr uint32_t FirstOfTwoIsQuestion1 = 43'200'000;
constexpr uint32_t FirstOfTwoIsQuestion2 = 43'200'004;
// A reading whose first draw over three questions is question 2, and whose draw after the
// question is shown is question 2 again: a question skipped with "Další" comes back at once.
constexpr uint32_t SkippedQuestionOfThreeComesBack = 43'200'005;

// The counters of a learning run, as numbers and as the captions on screen.
void ExpectCounters(TFormMain& f, int right, int wrong)
{
    // Value and caption are compared separately, so a counter that changes without its caption is
    // found.
    EXPECT_EQ(f.RightCount(), right);
    EXPECT_EQ(f.WrongCount(), wrong);
    EXPECT_EQ(f.pnlRight->Caption(), QStringLiteral("Správně: %1").arg(right));
    EXPECT_EQ(f.pnlWrong->Caption(), QStringLiteral("Špatně: %1").arg(wrong));
    // Current() is the index of the question shown, not the number of questions so far: if
    // question 2 of 3 is drawn first, the caption starts as "Otázka: 2/3".
    EXPECT_EQ(f.pnlNo->Caption(), QStringLiteral("Otázka: %1/%2").arg(f.Current()).arg(f.QuestionCount()));
}

// No pause on screen: every answer button enabled, every memo white, the timer off.
void ExpectNoPause(TFormMain& f)
{
    // Goes over hidden rows too, so that a colour or a disabled button left over from a question
    // with more answers is found.
    for (int r = 1; r <= MaxAnswers; ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(TFormMainTest::Button(f, r)->Enabled());
        EXPECT_EQ(TFormMainTest::Memo(f, r)->Color(), clWhite);
    }
    EXPECT_TRUE(f.btnNext->Enabled());
    EXPECT_FALSE(f.Timer->Enabled());
}

// The pause after a wrong answer: answer buttons disabled, only the right answer green.
void ExpectPause(TFormMain& f)
{
    // 0 stands for no right answer on screen. Such a question has no green row, so a test that
    // uses one checks the pause itself.
    const int rightRow = RightRow(f);
    ASSERT_NE(rightRow, 0);
    for (int r = 1; r <= MaxAnswers; ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(TFormMainTest::Button(f, r)->Enabled());
        // The wrong answer just clicked stays white like the others; the pause shows the right one
        // and nothing else.
        if (r == rightRow)
            EXPECT_EQ(TFormMainTest::Memo(f, r)->Color(), clGreen);
        else
            EXPECT_EQ(TFormMainTest::Memo(f, r)->Color(), clWhite);
    }
    // Další stays enabled, as it is one of the two ways to end the pause; the running timer is the
    // other.
    EXPECT_TRUE(f.btnNext->Enabled());
    EXPECT_TRUE(f.Timer->Enabled());
    EXPECT_EQ(ShownPage(f), Page::Test);
}

// The correction file line of question "Q<q>;R<q>;W<q>".
QByteArray FixLine(int q)
{
    // FixLine(2) gives "Q2;R2;W2;" and CR LF. The last answer is followed by a semicolon too.
    const QByteArray n = QByteArray::number(q);
    return "Q" + n + ";R" + n + ";W" + n + ";\r\n";
}

using RunFlow = WindowTest;

// ---- Test runs ---------------------------------------------------------------------------

TEST_F(RunFlow, TestRunMarksEachQuestionByItsOwnAnswerAndScoresIt)
{
    enum Event { Right, Wrong, Next };
    // All six orders of the three events, so each event meets each position. Every order holds one
    // right answer, hence the same score after every run.
    const Event orders[][3] = {
        {Right, Wrong, Next}, {Wrong, Right, Next}, {Next, Wrong, Right},
        {Right, Next, Wrong}, {Wrong, Next, Right}, {Next, Right, Wrong},
    };
    Folder.Write("Test.ini", MakeCatalogue({{"Zeměpis", "a.txt", 3}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1a;W1b", "Q2;R2;W2", "Q3;R3;W3a;W3b;W3c;W3d"}));
    TFormMain& form = Open();

    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << "events " << order[0] << order[1] << order[2]
                                        << " (0 right, 1 wrong, 2 Další)");
        // The same window is used for all six runs, so from the second on the command also has to
        // replace a score page.
        Trigger(TestItem(form, 1));
        for (int q = 1; q <= 3; ++q) {
            SCOPED_TRACE(q);
            ASSERT_EQ(ShownPage(form), Page::Test);
            EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: %1/3").arg(q));
            EXPECT_EQ(form.memoQuestion->Text(), QStringLiteral("Q%1").arg(q));
            EXPECT_TRUE(form.pnlNo->Visible());
            EXPECT_FALSE(form.pnlRight->Visible());
            EXPECT_FALSE(form.pnlWrong->Visible());
            switch (order[q - 1]) {
            case Right:
                // The answers are mixed over the rows, so the button is looked up again for each
                // question; null would mean that none fits.
                ASSERT_NE(RightButton(form), nullptr);
                Click(RightButton(form));
                break;
            case Wrong:
                ASSERT_NE(WrongButton(form), nullptr);
                Click(WrongButton(form));
                break;
            case Next:
                Click(form.btnNext);
                break;
            }
            // The event marked its own question, and only that one.
            EXPECT_EQ(form.Questions(q).Correct, order[q - 1] == Right);
            // Flags of later questions must still be clear, which would not hold if a mark went to
            // the question shown next or survived from the run before.
            for (int later = q + 1; later <= 3; ++later)
                EXPECT_FALSE(form.Questions(later).Correct) << "question " << later;
            EXPECT_FALSE(form.Timer->Enabled()); // a wrong answer in a test has no pause
        }
        ASSERT_EQ(ShownPage(form), Page::Score);
        EXPECT_EQ(form.lbTitle->Caption(), QStringLiteral("Zeměpis"));
        EXPECT_EQ(form.lbCount->Caption(), QStringLiteral("3"));
        EXPECT_EQ(form.lbRight->Caption(), QStringLiteral("1"));
        EXPECT_EQ(form.lbWrong->Caption(), QStringLiteral("2"));
        // The test gives 3 points for a question: one right answer makes 3 of 3 × 3 = 9.
        EXPECT_EQ(form.lbScore->Caption(), QStringLiteral("3 z 9"));
        EXPECT_FALSE(form.pnlRight->Visible());
        EXPECT_FALSE(form.pnlWrong->Visible());
    }
    EXPECT_FALSE(Folder.Exists(FixFile)) << "a test run wrote the correction file";
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// Loads three tests of which the second has no file: its failure is reported and the load goes on
// with the third.
TEST_F(RunFlow, TestAllJoinsTheFilesInOrderAndReportsAMissingOneOnce)
{
    std::vector<QByteArray> ten, five;
    for (int i = 1; i <= 10; ++i)
        ten.push_back("A" + QByteArray::number(i) + ";RA;WA");
    for (int i = 1; i <= 5; ++i)
        five.push_back("C" + QByteArray::number(i) + ";RC;WC1;WC2");
    // The missing test has 7 points for a question, a value that would show in the total if it
    // were counted.
    Folder.Write("Test.ini",
                 MakeCatalogue({{"Prvni", "a.txt", 2}, {"Chybi", "missing.txt", 7}, {"Treti", "c.txt", 3}}));
    Folder.Write("a.txt", MakeQuestions(ten));
    Folder.Write("c.txt", MakeQuestions(five));
    TFormMain& form = Open();

    Trigger(form.miTestAll);
    ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
    // A file that cannot be opened gives an Error dialog and the load continues. A read error in
    // an open file gives an Exception dialog and stops it, as ReadErrorDuringALoad shows.
    EXPECT_EQ(Dialogs.Dialogs()[0].Kind, TDialogKind::Error);
    EXPECT_EQ(Dialogs.Dialogs()[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(Dialogs.Dialogs()[0].Text, OpenFailureText("missing.txt"));
    ASSERT_EQ(ShownPage(form), Page::Test);
    EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: 1/15"));

    QStringList shown;
    for (int step = 0; step < 15 && ShownPage(form) == Page::Test; ++step) {
        shown << form.memoQuestion->Text();
        ASSERT_NE(RightButton(form), nullptr);
        Click(RightButton(form));
    }
    QStringList expected;
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("A%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        expected << QStringLiteral("C%1").arg(i);
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(ShownPage(form), Page::Score);
    EXPECT_EQ(form.lbTitle->Caption(), QStringLiteral("Vše"));
    EXPECT_EQ(form.lbCount->Caption(), QStringLiteral("15"));
    // 10 questions at 2 points and 5 at 3 points make 20 + 15 = 35.
    EXPECT_EQ(form.lbScore->Caption(), QStringLiteral("35 z 35"));
    // Still the one dialog from the load: playing the run does not report the missing file again.
    EXPECT_EQ(Dialogs.Dialogs().size(), 1u);
    EXPECT_FALSE(Folder.Exists(FixFile));
}

TEST_F(RunFlow, ChoosingATestOverAnEndPageStartsAFreshTest)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2"}));
    TFormMain& form = Open();

    for (const bool afterLearning : {false, true}) {
        SCOPED_TRACE(afterLearning ? "over the problem list page" : "over the score page");
        // An earlier run, all right, ends on its page.
        Trigger(afterLearning ? LearnItem(form, 1) : TestItem(form, 1));
        AnswerRightToTheEnd(form);
        ASSERT_EQ(ShownPage(form), afterLearning ? Page::Status : Page::Score);

        Trigger(TestItem(form, 1));
        EXPECT_EQ(ShownPage(form), Page::Test);
        EXPECT_FALSE(form.pnlScore->Visible());
        EXPECT_FALSE(form.pnlStatus->Visible());
        EXPECT_FALSE(form.pnlRight->Visible());
        EXPECT_FALSE(form.pnlWrong->Visible());
        EXPECT_FALSE(form.Learning());
        EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: 1/2"));
        EXPECT_EQ(form.memoQuestion->Text(), QStringLiteral("Q1"));
        // The run before answered both questions right, so Correct would still be true here if the
        // flags were carried over.
        for (int q = 1; q <= 2; ++q) {
            EXPECT_FALSE(form.Questions(q).Correct) << q;
            EXPECT_FALSE(form.Questions(q).Failed) << q;
        }
        // Nothing of the earlier run counts: all wrong now scores nothing.
        Click(form.btnNext);
        // Q2 is on screen now, as Další passed over Q1 without a right answer. Both wrong at 1
        // point each gives "0 z 2".
        ASSERT_NE(WrongButton(form), nullptr);
        Click(WrongButton(form));
        ASSERT_EQ(ShownPage(form), Page::Score);
        EXPECT_EQ(form.lbRight->Caption(), QStringLiteral("0"));
        EXPECT_EQ(form.lbScore->Caption(), QStringLiteral("0 z 2"));
    }
}

// ---- Learning runs ---------------------------------------------------------------------

TEST_F(RunFlow, LearningAllRightShowsEachQuestionOnceAndWritesAnEmptyCorrectionFile)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2;X2", "Q3;R3;W3"}));
    Folder.Write(FixFile, "Old;A;\r\n"); // an earlier correction file is replaced
    TFormMain& form = Open();

    Trigger(LearnItem(form, 1));
    ASSERT_EQ(ShownPage(form), Page::Test);
    EXPECT_TRUE(form.Learning());
    EXPECT_TRUE(form.pnlRight->Visible());
    EXPECT_TRUE(form.pnlWrong->Visible());
    ExpectCounters(form, 0, 0);

    // Each right answer but the last leaves the run on a question not yet shown.
    QSet<int> seen;
    for (int shown = 1; shown <= 3; ++shown) {
        SCOPED_TRACE(shown);
        ASSERT_EQ(ShownPage(form), Page::Test);
        // Read before the click, since a right answer moves the run on to another question at
        // once.
        const int q = form.Current();
        EXPECT_FALSE(seen.contains(q)) << "question " << q << " shown again";
        seen.insert(q);
        EXPECT_EQ(form.memoQuestion->Text(), QStringLiteral("Q%1").arg(q));
        ASSERT_NE(RightButton(form), nullptr);
        Click(RightButton(form));
        EXPECT_TRUE(form.Questions(q).Correct);
        // The third right answer ends the run, so the counters and the pause of the test page are
        // no longer checked; the problem list page has captions of its own.
        if (shown == 3)
            break;
        ExpectCounters(form, shown, 0);
        ExpectNoPause(form);
    }
    EXPECT_EQ(seen.size(), 3);
    ASSERT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(form.pnlRightS->Caption(), QStringLiteral("Správně: 3"));
    EXPECT_EQ(form.pnlWrongS->Caption(), QStringLiteral("Špatně: 0"));
    EXPECT_EQ(form.lbQuestions->Count(), 0);
    // A run without a failed question still writes the file, with no bytes in it, so the "Old"
    // line is gone.
    ASSERT_TRUE(Folder.Exists(FixFile));
    EXPECT_EQ(Folder.Read(FixFile).size(), 0);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// A wrong answer to a known question, and what is left after the pause has ended in one of two
// ways.
struct PauseEndCase {
    const char* Name;
    // True ends the pause with Další, false with a tick of the timer.
    bool ByNext;
    // The wrong count after the pause: the answer counts 1, and Další adds another, so 2 with
    // Další and 1 with the timer.
    int WrongAfter;
    uint32_t Clock;     // the reading that draws Question first
    int Question;       // the question answered wrong
    QByteArray FixLine; // its line in the correction file
};

class WrongAnswerPause : public WindowTestWithParam<PauseEndCase> { };

// Follows one wrong answer through the pause, its end and the rest of the run. During the pause
// the question stays and clicks on answers do nothing. After it the question still counts as
// unanswered and needs a right answer before the run can end.
TEST_P(WrongAnswerPause, LastsUntilDalsiOrTheTimer)
{
    const PauseEndCase& c = GetParam();
    Clock.Set(c.Clock);
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1a;W1b", "Q2;R2;W2a;W2b;W2c"}));
    TFormMain& form = Open();
    Trigger(LearnItem(form, 1));
    ASSERT_EQ(ShownPage(form), Page::Test);

    const int q = form.Current();
    // The expected line of the correction file depends on this draw, so the test stops if the draw
    // is different.
    ASSERT_EQ(q, c.Question) << "the clock reading draws another question first";
    const QString questionText = form.memoQuestion->Text();
    ASSERT_NE(WrongButton(form), nullptr);
    Click(WrongButton(form));
    ExpectCounters(form, 0, 1);
    EXPECT_TRUE(form.Questions(q).Failed);
    EXPECT_FALSE(form.Questions(q).Correct);
    EXPECT_EQ(form.Current(), q); // the question stays on screen
    ExpectPause(form);
    EXPECT_EQ(form.memoQuestion->Text(), questionText);

    // Clicks on the disabled answer buttons change nothing.
    for (int r = 1; r <= MaxAnswers; ++r)
        Click(TFormMainTest::Button(form, r));
    ExpectCounters(form, 0, 1);
    EXPECT_EQ(form.Current(), q);
    ExpectPause(form);

    if (c.ByNext)
        Click(form.btnNext);
    else
        ASSERT_TRUE(FireTimer(form));
    ASSERT_EQ(ShownPage(form), Page::Test);
    ExpectCounters(form, 0, c.WrongAfter);
    ExpectNoPause(form);
    EXPECT_FALSE(form.Questions(q).Correct);

    // The run goes on to its end; the failed question is listed and saved.
    AnswerRightToTheEnd(form);
    ASSERT_EQ(ShownPage(form), Page::Status);
    // Both questions were answered right once, the failed one included; a failure is not taken
    // back by the right answer that follows it.
    EXPECT_EQ(form.pnlRightS->Caption(), QStringLiteral("Správně: 2"));
    EXPECT_EQ(form.pnlWrongS->Caption(), QStringLiteral("Špatně: %1").arg(c.WrongAfter));
    EXPECT_EQ(ListedQuestions(form), QStringList{questionText});
    // One line for the failed question, even where it was counted wrong twice.
    EXPECT_EQ(Folder.Read(FixFile), c.FixLine);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

INSTANTIATE_TEST_SUITE_P(RunFlow, WrongAnswerPause,
                         ::testing::Values(PauseEndCase{"Dalsi ends the pause and counts once more", true, 2,
                                                        FirstOfTwoIsQuestion1, 1, "Q1;R1;W1a;W1b;\r\n"},
                                           PauseEndCase{"the timer ends the pause and counts nothing", false, 1,
                                                        FirstOfTwoIsQuestion2, 2, "Q2;R2;W2a;W2b;W2c;\r\n"},
                                           PauseEndCase{"Dalsi over the other question", true, 2, FirstOfTwoIsQuestion2,
                                                        2, "Q2;R2;W2a;W2b;W2c;\r\n"},
                                           PauseEndCase{"the timer over the other question", false, 1,
                                                        FirstOfTwoIsQuestion1, 1, "Q1;R1;W1a;W1b;\r\n"}),
                         NameOfCase());

TEST_F(RunFlow, DalsiWithoutAnAnswerCountsWrongAndMarksTheQuestionFailed)
{
    Clock.Set(SkippedQuestionOfThreeComesBack);
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2", "Q3;R3;W3"}));
    TFormMain& form = Open();
    Trigger(LearnItem(form, 1));
    ASSERT_EQ(ShownPage(form), Page::Test);

    const int q = form.Current();
    ASSERT_EQ(q, 2) << "the clock reading draws another question first";
    Click(form.btnNext);
    ASSERT_EQ(ShownPage(form), Page::Test);
    ExpectCounters(form, 0, 1);
    ExpectNoPause(form); // no pause after "Další"
    EXPECT_TRUE(form.Questions(q).Failed);
    EXPECT_FALSE(form.Questions(q).Correct);

    // A question skipped twice is still one line in the list.
    ASSERT_EQ(form.Current(), q) << "the clock reading draws another question after Další";
    Click(form.btnNext);
    ExpectCounters(form, 0, 2);
    const int answered = AnswerRightToTheEnd(form);
    // The skipped question still needs its right answer: three questions, three right answers,
    // next to the two skips.
    EXPECT_EQ(answered, 3);
    ASSERT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(form.pnlRightS->Caption(), QStringLiteral("Správně: 3"));
    EXPECT_EQ(form.pnlWrongS->Caption(), QStringLiteral("Špatně: 2"));
    EXPECT_EQ(ListedQuestions(form), QStringList{QStringLiteral("Q2")});
    EXPECT_EQ(Folder.Read(FixFile), FixLine(2));
}

enum class LimitEnd { RightAnswer, WrongThenTimer, WrongThenNext };

struct LimitCase {
    const char* Name;
    LimitEnd How;
    int Right;
    int Wrong;
};

class LimitOfOne : public WindowTestWithParam<LimitCase> { };

// The limit is checked after a right answer and at the end of a pause, not when a wrong answer is
// given. The last case therefore ends at 0 right and 2 wrong, one past the limit: the answer
// counts 1 and the Další that ends the pause counts another.
TEST_P(LimitOfOne, EndsAtTheFirstRightAnswerOrAtTheEndOfThePause)
{
    const LimitCase& c = GetParam();
    // The last argument sets the limit of one answer, which Limit() confirms below.
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}, 1, 1));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2", "Q3;R3;W3"}));
    TFormMain& form = Open();
    ASSERT_EQ(form.Limit(), 1);
    Trigger(LearnItem(form, 1));
    ASSERT_EQ(ShownPage(form), Page::Test);
    const int q = form.Current();
    // The correction file line checked at the end is that of question 2.
    ASSERT_EQ(q, 2) << "the fixture's clock reading draws another question first";

    if (c.How == LimitEnd::RightAnswer) {
        ASSERT_NE(RightButton(form), nullptr);
        Click(RightButton(form));
    } else {
        ASSERT_NE(WrongButton(form), nullptr);
        Click(WrongButton(form));
        // No end check on a wrong answer: the limit is reached, yet the pause is on.
        EXPECT_EQ(ShownPage(form), Page::Test);
        ExpectCounters(form, 0, 1);
        ExpectPause(form);
        // The file is written at the end of the run, which the pause holds back.
        EXPECT_FALSE(Folder.Exists(FixFile));
        if (c.How == LimitEnd::WrongThenTimer)
            ASSERT_TRUE(FireTimer(form));
        else
            Click(form.btnNext);
    }
    ASSERT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(form.pnlRightS->Caption(), QStringLiteral("Správně: %1").arg(c.Right));
    EXPECT_EQ(form.pnlWrongS->Caption(), QStringLiteral("Špatně: %1").arg(c.Wrong));
    EXPECT_FALSE(form.Timer->Enabled());
    ASSERT_TRUE(Folder.Exists(FixFile));
    // Two questions were not answered at all. They count as neither right nor failed, so the list
    // holds at most question 2.
    if (c.How == LimitEnd::RightAnswer) {
        EXPECT_EQ(form.lbQuestions->Count(), 0);
        EXPECT_EQ(Folder.Read(FixFile).size(), 0);
    } else {
        EXPECT_EQ(ListedQuestions(form), QStringList{QStringLiteral("Q2")});
        EXPECT_EQ(Folder.Read(FixFile), FixLine(2));
    }
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    RunFlow, LimitOfOne,
    ::testing::Values(LimitCase{"right first answer ends the run at once", LimitEnd::RightAnswer, 1, 0},
                      LimitCase{"wrong first answer ends when the timer ends the pause", LimitEnd::WrongThenTimer, 0,
                                1},
                      LimitCase{"wrong first answer ends when Dalsi ends the pause", LimitEnd::WrongThenNext, 0, 2}),
    NameOfCase());

// This question cannot be answered right, so its run goes on until another command replaces it.
TEST_F(RunFlow, QuestionWithoutARightAnswerNeverEndsALearningRunByItself)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Bez", "bad.txt", 1}, {"Dobry", "good.txt", 1}}));
    Folder.Write("bad.txt", MakeQuestions({"Q;;W"}));
    Folder.Write("good.txt", MakeQuestions({"G1;R1;W1"}));
    TFormMain& form = Open();

    Trigger(LearnItem(form, 1));
    ASSERT_EQ(form.QuestionCount(), 1);
    // The right answer has slot 1 and the wrong ones start at slot 2. AnswerCount leaves out the
    // empty right answer, so it is 1 although the text stands in slot 2.
    EXPECT_EQ(form.Questions(1).AnswerCount, 1);
    EXPECT_TRUE(form.Questions(1).Answers[1].isEmpty());
    EXPECT_EQ(form.Questions(1).Answers[2], QByteArray("W"));

    // Only rows up to AnswerCount are mixed: row 1 holds the empty right answer and is
    // hidden, the wrong answer stays in its own row 2 and is the only one shown.
    ASSERT_EQ(ShownPage(form), Page::Test);
    EXPECT_EQ(form.memoQuestion->Text(), QStringLiteral("Q"));
    EXPECT_EQ(RightButton(form), nullptr);
    for (int r = 1; r <= MaxAnswers; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(TFormMainTest::Button(form, r)->Visible(), r == 2);
        EXPECT_EQ(TFormMainTest::Memo(form, r)->Visible(), r == 2);
    }
    EXPECT_EQ(TFormMainTest::Memo(form, 2)->Text(), QStringLiteral("W"));
    EXPECT_EQ(TFormMainTest::Button(form, 2)->Tag, 2);

    // With one question Další brings the same one back and adds 1 to the wrong count each time.
    for (int i = 1; i <= 50; ++i)
        Click(form.btnNext);
    EXPECT_EQ(ShownPage(form), Page::Test);
    ExpectCounters(form, 0, 50);
    // 50 skips have counted as wrong, but nothing is saved before the run ends.
    EXPECT_FALSE(Folder.Exists(FixFile));

    // Its only answer is a wrong one: a pause in which no shown answer turns green.
    Click(TFormMainTest::Button(form, 2));
    ExpectCounters(form, 0, 51);
    EXPECT_TRUE(form.Timer->Enabled());
    EXPECT_FALSE(TFormMainTest::Button(form, 2)->Enabled());
    // ExpectPause cannot be used here, as it needs a right answer on screen.
    EXPECT_EQ(TFormMainTest::Memo(form, 2)->Color(), clWhite);

    // A run command takes over.
    Trigger(LearnItem(form, 2));
    ASSERT_EQ(ShownPage(form), Page::Test);
    ExpectNoPause(form);
    ExpectCounters(form, 0, 0);
    EXPECT_EQ(form.memoQuestion->Text(), QStringLiteral("G1"));
    EXPECT_EQ(AnswerRightToTheEnd(form), 1);
    EXPECT_EQ(ShownPage(form), Page::Status);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// ---- The pause and run commands ------------------------------------------------------------

// A run command chosen in the pause: its menu item, and the run it starts.
struct CommandCase {
    const char* Name;
    // A function and not the item itself, since the window and its menu exist only once the test
    // has opened it.
    TMenuItem* (*Item)(TFormMain&);
    bool Learning;
    int Count;
};

class CommandDuringThePause : public WindowTestWithParam<CommandCase> { };

TEST_P(CommandDuringThePause, EndsIt)
{
    const CommandCase& c = GetParam();
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}, {"Dva", "b.txt", 1}}));
    // Five answers to each question, so that the old and the new page use the same rows.
    Folder.Write("a.txt", MakeQuestions({"A1;R;W1;W2;W3;W4", "A2;R;W1;W2;W3;W4", "A3;R;W1;W2;W3;W4"}));
    Folder.Write("b.txt", MakeQuestions({"B1;R;W1;W2;W3;W4", "B2;R;W1;W2;W3;W4"}));
    Folder.Write(FixFile, MakeQuestions({"F1;R;W1;W2;W3;W4"}));
    TFormMain& form = Open();
    Trigger(LearnItem(form, 1));
    ASSERT_NE(WrongButton(form), nullptr);
    Click(WrongButton(form));
    ExpectPause(form);

    Trigger(c.Item(form));
    ASSERT_EQ(ShownPage(form), Page::Test);
    ExpectNoPause(form);
    // FireTimer returns false here because no pause is running any more.
    EXPECT_FALSE(FireTimer(form));
    EXPECT_EQ(form.Learning(), c.Learning);
    EXPECT_EQ(form.QuestionCount(), c.Count);
    EXPECT_EQ(form.pnlRight->Visible(), c.Learning);
    // A learning run starts its counters at zero. A test run has none on screen but starts at
    // question 1.
    if (c.Learning)
        ExpectCounters(form, 0, 0);
    else
        EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: 1/%1").arg(c.Count));
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// Vše loads 3 + 2 = 5 questions, the second test 2, the first 3, and the correction file 1.
INSTANTIATE_TEST_SUITE_P(
    RunFlow, CommandDuringThePause,
    ::testing::Values(CommandCase{"Učení › Vše", [](TFormMain& f) { return f.miLearnAll; }, true, 5},
                      CommandCase{"Učení › the test", [](TFormMain& f) { return LearnItem(f, 2); }, true, 2},
                      CommandCase{"Test › Vše", [](TFormMain& f) { return f.miTestAll; }, false, 5},
                      CommandCase{"Test › the test", [](TFormMain& f) { return TestItem(f, 1); }, false, 3},
                      CommandCase{"Učení › Opravy", [](TFormMain& f) { return f.miFix; }, true, 1}),
    NameOfCase());

TEST_F(RunFlow, NoTickOfAnEndedPauseReachesTheNextRun)
{
    // The 1 after the list is the length of the pause in seconds, which gives the interval of 1000
    // ms.
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}, 1));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2", "Q3;R3;W3"}));
    TFormMain& form = Open();
    ASSERT_EQ(form.Timer->Interval(), 1000);
    Trigger(LearnItem(form, 1));
    ASSERT_NE(WrongButton(form), nullptr);
    Click(WrongButton(form));
    ASSERT_TRUE(form.Timer->Enabled());

    Trigger(TestItem(form, 1));
    ASSERT_EQ(ShownPage(form), Page::Test);
    // Waits in real time with events being handled, 300 ms longer than the interval, so a tick
    // left over from the pause would have arrived.
    QTest::qWait(1300);
    // A tick would have failed question 1 and moved on to question 2.
    EXPECT_EQ(ShownPage(form), Page::Test);
    EXPECT_EQ(form.Current(), 1);
    EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: 1/3"));
    EXPECT_FALSE(form.Questions(1).Failed);
    ExpectNoPause(form);
}

TEST_F(RunFlow, PauseEndsByItselfWhenTheTimerRunsOut)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}, 1));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2"}));
    TFormMain& form = Open();
    Trigger(LearnItem(form, 1));
    ASSERT_NE(WrongButton(form), nullptr);
    Click(WrongButton(form));
    ExpectPause(form);

    // Handles events until the pause is over and gives up after 3 s, three times the interval,
    // which leaves room for a slow machine.
    const bool ended = QTest::qWaitFor([&] { return form.btnA->Enabled() && !form.Timer->Enabled(); }, 3000);
    ASSERT_TRUE(ended) << "the pause did not end within 3 s";
    EXPECT_EQ(ShownPage(form), Page::Test);
    ExpectCounters(form, 0, 1);
    ExpectNoPause(form);
}

// ---- Opravy -------------------------------------------------------------------------------

// What is on screen when a command comes.
enum class Before { Nothing, TestPage, ScorePage, Pause };

struct BeforeCase {
    const char* Name;
    Before State;
};

class OpravyWithoutACorrectionFile : public WindowTestWithParam<BeforeCase> { };

// Brings the window into the state of the case, makes sure that it got there, and then chooses
// Opravy without a file to load.
TEST_P(OpravyWithoutACorrectionFile, ReportsItAndShowsNoPage)
{
    const Before before = GetParam().State;
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1"}));
    TFormMain& form = Open();
    if (before == Before::TestPage || before == Before::ScorePage)
        Trigger(TestItem(form, 1));
    // The test has one question, so one Další ends it.
    if (before == Before::ScorePage)
        Click(form.btnNext);
    if (before == Before::Pause) {
        Trigger(LearnItem(form, 1));
        ASSERT_NE(WrongButton(form), nullptr);
        Click(WrongButton(form));
    }
    // The pause happens on the test page, so both share Page::Test and the timer check after it
    // tells them apart.
    ASSERT_EQ(ShownPage(form), before == Before::Nothing     ? Page::None
                               : before == Before::ScorePage ? Page::Score
                                                             : Page::Test);
    ASSERT_EQ(form.Timer->Enabled(), before == Before::Pause);
    ASSERT_FALSE(Folder.Exists(FixFile));

    Trigger(form.miFix);
    ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs.Dialogs()[0].Kind, TDialogKind::Error);
    EXPECT_EQ(Dialogs.Dialogs()[0].Text, OpenFailureText("Test.fix"));
    EXPECT_EQ(ShownPage(form), Page::None);
    // The questions of the earlier run are dropped even though nothing replaces them.
    EXPECT_EQ(form.QuestionCount(), 0);
    EXPECT_FALSE(FireTimer(form));
    // Trying to load the file must not create it.
    EXPECT_FALSE(Folder.Exists(FixFile));
}

INSTANTIATE_TEST_SUITE_P(RunFlow, OpravyWithoutACorrectionFile,
                         ::testing::Values(BeforeCase{"fresh window", Before::Nothing},
                                           BeforeCase{"over a test page", Before::TestPage},
                                           BeforeCase{"over a score page", Before::ScorePage},
                                           BeforeCase{"during a pause", Before::Pause}),
                         NameOfCase());

// The correction file written by one run is the question file of the next. The first run leaves
// two questions in it, the second leaves one and the third none.
TEST_F(RunFlow, CorrectionFileRoundTripsThroughOpravy)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}, {"Dva", "b.txt", 4}}));
    Folder.Write("a.txt", MakeQuestions({"X1;R;W"}));
    // Q4 has six answers, one more than a question keeps; "extra" is missing from the saved line.
    Folder.Write("b.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2a", "Q3;R3;W3a;W3b", "Q4;R4;a;b;c;d;extra", "Q5;R5;W5"}));
    TFormMain& form = Open();

    // Fails the listed questions once (a wrong answer, then "Další" or the timer) and
    // answers everything else right until the run ends.
    auto learn = [&form](const QSet<QString>& toFail, bool byTimer) {
        // Local to one call, so a question named in toFail is failed once and answered right when
        // it comes back.
        QSet<QString> failed;
        // 50 steps are more than these runs need and stop the loop if a run does not end.
        for (int step = 0; step < 50 && ShownPage(form) == Page::Test; ++step) {
            const QString text = form.memoQuestion->Text();
            if (toFail.contains(text) && !failed.contains(text)) {
                failed.insert(text);
                ASSERT_NE(WrongButton(form), nullptr);
                Click(WrongButton(form));
                if (byTimer)
                    ASSERT_TRUE(FireTimer(form));
                else
                    Click(form.btnNext);
            } else {
                ASSERT_NE(RightButton(form), nullptr);
                Click(RightButton(form));
            }
        }
    };

    Trigger(LearnItem(form, 2));
    ASSERT_EQ(form.TestIndex(), 2);
    learn({QStringLiteral("Q2"), QStringLiteral("Q4")}, true);
    ASSERT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(ListedQuestions(form), (QStringList{QStringLiteral("Q2"), QStringLiteral("Q4")}));
    EXPECT_EQ(Folder.Read(FixFile), QByteArray("Q2;R2;W2a;\r\nQ4;R4;a;b;c;d;\r\n"));

    Trigger(form.miFix);
    ASSERT_EQ(ShownPage(form), Page::Test);
    EXPECT_TRUE(form.Learning());
    // Opravy keeps the index of the test chosen before, although the questions now come from the
    // correction file.
    EXPECT_EQ(form.TestIndex(), 2);
    ExpectCounters(form, 0, 0);
    ASSERT_EQ(form.QuestionCount(), 2);
    EXPECT_EQ(form.Questions(1).Text, QByteArray("Q2"));
    // The semicolon at the end of the saved line does not add an empty answer: "Q2;R2;W2a;" is
    // read back as two answers.
    EXPECT_EQ(form.Questions(1).AnswerCount, 2);
    EXPECT_EQ(form.Questions(1).Answers[2], QByteArray("W2a"));
    EXPECT_EQ(form.Questions(2).Text, QByteArray("Q4"));
    EXPECT_EQ(form.Questions(2).AnswerCount, 5);
    EXPECT_EQ(form.Questions(2).Answers[5], QByteArray("d"));
    // A question saved as failed starts the new run with clear marks; the file stores text and
    // answers, not results.
    for (int q = 1; q <= 2; ++q) {
        EXPECT_EQ(form.Questions(q).Rating, 0) << q;
        EXPECT_FALSE(form.Questions(q).Failed) << q;
        EXPECT_FALSE(form.Questions(q).Correct) << q;
    }

    // Failing Q4 again leaves only Q4 in the correction file.
    learn({QStringLiteral("Q4")}, false);
    ASSERT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(ListedQuestions(form), QStringList{QStringLiteral("Q4")});
    // Q2 was answered right this time and is gone: a run replaces the whole file with its own
    // failed questions.
    EXPECT_EQ(Folder.Read(FixFile), QByteArray("Q4;R4;a;b;c;d;\r\n"));
    EXPECT_EQ(form.TestIndex(), 2);

    // All right this time: the file empties, and the next Opravy has nothing to run.
    Trigger(form.miFix);
    ASSERT_EQ(form.QuestionCount(), 1);
    EXPECT_EQ(AnswerRightToTheEnd(form), 1);
    EXPECT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(Folder.Read(FixFile).size(), 0);
    Trigger(form.miFix);
    // An empty file is no error: no page and no dialog, whereas a missing file is reported.
    EXPECT_EQ(ShownPage(form), Page::None);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// ---- Commands that load nothing, or fail while loading -----------------------------------

struct ReadErrorCase {
    const char* Name;
    TMenuItem* (*Item)(TFormMain&);
    Before State;
};

class ReadErrorDuringALoad : public WindowTestWithParam<ReadErrorCase> { };

TEST_P(ReadErrorDuringALoad, ShowsTheMessageAndLeavesNoPage)
{
    const ReadErrorCase& c = GetParam();
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}, {"Dva", "b.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"A1;R;W", "A2;R;W", "A3;R;W"}));
    Folder.Write("b.txt", MakeQuestions({"B1;R;W", "B2;R;W"}));
    Folder.Write(FixFile, MakeQuestions({"F1;R;W", "F2;R;W", "F3;R;W"}));
    TFormMain& form = Open();

    // The earlier run, on test 2.
    if (c.State == Before::Pause) {
        Trigger(LearnItem(form, 2));
        ASSERT_NE(WrongButton(form), nullptr);
        Click(WrongButton(form));
        ASSERT_TRUE(form.Timer->Enabled());
    } else {
        Trigger(TestItem(form, 2));
        if (c.State == Before::ScorePage) {
            // b.txt has two questions, so two clicks on Další reach the score page.
            Click(form.btnNext);
            Click(form.btnNext);
            ASSERT_EQ(ShownPage(form), Page::Score);
        }
    }
    ASSERT_NE(ShownPage(form), Page::None);

    {
        InjectedFaults faults;
        // Each command here starts with a file of three question lines, a.txt or the correction
        // file, so the error falls in that file after one question.
        faults.FailReadAtLine(2, EIO);
        Trigger(c.Item(form));
    }
    ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs.Dialogs()[0].Kind, TDialogKind::Exception);
    // The title of the program stands here, where a file that cannot be opened gives "Error".
    EXPECT_EQ(Dialogs.Dialogs()[0].Caption, Application::Title());
    EXPECT_EQ(Dialogs.Dialogs()[0].Text, QStringLiteral("I/O error 5."));
    EXPECT_EQ(ShownPage(form), Page::None);
    EXPECT_EQ(form.QuestionCount(), 1); // the line before the failing one stays loaded
    EXPECT_FALSE(form.Timer->Enabled());

    // Nothing on screen answers any more.
    const QString no = form.pnlNo->Caption();
    // The values are recorded, not assumed: what matters is that the rounds below do not change
    // them.
    const QString right = form.pnlRight->Caption();
    const QString wrong = form.pnlWrong->Caption();
    const int rightCount = form.RightCount();
    const int wrongCount = form.WrongCount();
    for (int round = 0; round < 3; ++round) {
        for (int r = 1; r <= MaxAnswers; ++r) {
            TButton* b = TFormMainTest::Button(form, r);
            Click(b);
            // Click goes through the button, which is on no visible page now. Dispatch hands the
            // event to the handler directly, so the handler itself must ignore it.
            Application::Dispatch(b->OnClick, b);
        }
        Click(form.btnNext);
        Application::Dispatch(form.btnNext->OnClick, form.btnNext);
        EXPECT_FALSE(FireTimer(form));
        Application::Dispatch(form.Timer->OnTimer, form.Timer);
    }
    EXPECT_EQ(ShownPage(form), Page::None);
    EXPECT_EQ(form.pnlNo->Caption(), no);
    EXPECT_EQ(form.pnlRight->Caption(), right);
    EXPECT_EQ(form.pnlWrong->Caption(), wrong);
    EXPECT_EQ(form.RightCount(), rightCount);
    EXPECT_EQ(form.WrongCount(), wrongCount);
    EXPECT_FALSE(form.Timer->Enabled());
    EXPECT_FALSE(form.Questions(1).Correct);
    EXPECT_FALSE(form.Questions(1).Failed);
    EXPECT_EQ(Dialogs.Dialogs().size(), 1u);

    // The next command works again.
    Trigger(TestItem(form, 1));
    ASSERT_EQ(ShownPage(form), Page::Test);
    EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: 1/3"));
    EXPECT_EQ(form.memoQuestion->Text(), QStringLiteral("A1"));
    EXPECT_EQ(Dialogs.Dialogs().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    RunFlow, ReadErrorDuringALoad,
    ::testing::Values(
        ReadErrorCase{"Test › the test over a test page", [](TFormMain& f) { return TestItem(f, 1); },
                      Before::TestPage},
        ReadErrorCase{"Test › Vše over a score page", [](TFormMain& f) { return f.miTestAll; }, Before::ScorePage},
        ReadErrorCase{"Učení › the test during a pause", [](TFormMain& f) { return LearnItem(f, 1); }, Before::Pause},
        ReadErrorCase{"Učení › Vše over a test page", [](TFormMain& f) { return f.miLearnAll; }, Before::TestPage},
        ReadErrorCase{"Učení › Opravy during a pause", [](TFormMain& f) { return f.miFix; }, Before::Pause}),
    NameOfCase());

struct EmptyLoadCase {
    const char* Name;
    TMenuItem* (*Item)(TFormMain&);
};

class CommandThatLoadsNothing : public WindowTestWithParam<EmptyLoadCase> { };

// Each command here reads its file without an error but finds no question, so the page of the
// earlier run must go without a dialog.
TEST_P(CommandThatLoadsNothing, HidesAllPages)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}, {"Prazdny", "empty.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2"}));
    // Blank lines and lines without a question text hold no question.
    Folder.Write("empty.txt", "\r\n;R;W\r\n  ;x\r\n");
    // The file exists and is empty; without it Opravy would report a failure to open.
    Folder.Write(FixFile, QByteArray());
    TFormMain& form = Open();
    for (const bool learning : {false, true}) {
        SCOPED_TRACE(learning ? "over a learning run" : "over a test run");
        Trigger(learning ? LearnItem(form, 1) : TestItem(form, 1));
        ASSERT_EQ(ShownPage(form), Page::Test);
        Trigger(GetParam().Item(form));
        EXPECT_EQ(form.QuestionCount(), 0);
        EXPECT_EQ(ShownPage(form), Page::None);
        EXPECT_FALSE(form.Timer->Enabled());
        // Další does nothing once the page is hidden.
        Click(form.btnNext);
        EXPECT_EQ(ShownPage(form), Page::None);
    }
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

INSTANTIATE_TEST_SUITE_P(
    RunFlow, CommandThatLoadsNothing,
    ::testing::Values(EmptyLoadCase{"Test › the test", [](TFormMain& f) { return TestItem(f, 2); }},
                      EmptyLoadCase{"Učení › the test", [](TFormMain& f) { return LearnItem(f, 2); }},
                      EmptyLoadCase{"Učení › Opravy on an empty correction file",
                                    [](TFormMain& f) { return f.miFix; }}),
    NameOfCase());

// ---- Soubor › Konec --------------------------------------------------------------------------

TEST_F(RunFlow, KonecClosesTheWindow)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1"}));
    TFormMain& form = Open();
    // The window closes in the middle of a learning run, and no dialog comes up.
    Trigger(LearnItem(form, 1));
    ASSERT_TRUE(form.isVisible());
    Trigger(form.miExit);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

} // namespace
