// The run flow and the menu commands, driven through the shown window: the real answer
// buttons, "Další", the menu items and the pause timer, checked against what is on screen
// and what lands in the correction file.

#include "TestSupport.h"

#include "platform/Application.h"
#include "platform/TextFiles.h"

#include <QSet>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Colours in failure messages as their components.
void PrintTo(const QColor& c, std::ostream* os)
{
    *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}

namespace {

const QString FixFile = QStringLiteral("Test.fix");

// Row (1..5) of the visible right answer, or 0.
int RightRow(TFormMain& f)
{
    for (int r = 1; r <= MaxAnswers; ++r) {
        if (TFormMainTest::Button(f, r) == RightButton(f))
            return r;
    }
    return 0;
}

// The test's own item under Test (after "Vše" and the separator) and under Učení (after
// "Vše", "Opravy" and the separator).
TMenuItem* TestItem(TFormMain& f, int n)
{
    return f.miTest->Items(n + 1);
}
TMenuItem* LearnItem(TFormMain& f, int n)
{
    return f.miLearn->Items(n + 2);
}

enum class Page { None, Test, Score, Status, Several };

Page ShownPage(const TFormMain& f)
{
    const int shown = int(f.pnlTest->Visible()) + int(f.pnlScore->Visible()) + int(f.pnlStatus->Visible());
    if (shown > 1)
        return Page::Several;
    if (f.pnlTest->Visible())
        return Page::Test;
    if (f.pnlScore->Visible())
        return Page::Score;
    if (f.pnlStatus->Visible())
        return Page::Status;
    return Page::None;
}

const char* PageName(Page p)
{
    switch (p) {
    case Page::None: return "none";
    case Page::Test: return "test";
    case Page::Score: return "score";
    case Page::Status: return "status";
    case Page::Several: return "several";
    }
    return "?";
}

// The counters of a learning run, as numbers and as the captions on screen.
void ExpectCounters(TFormMain& f, int right, int wrong)
{
    EXPECT_EQ(f.RightCount(), right);
    EXPECT_EQ(f.WrongCount(), wrong);
    EXPECT_EQ(f.pnlRight->Caption(), QStringLiteral("Správně: %1").arg(right));
    EXPECT_EQ(f.pnlWrong->Caption(), QStringLiteral("Špatně: %1").arg(wrong));
    EXPECT_EQ(f.pnlNo->Caption(), QStringLiteral("Otázka: %1/%2").arg(f.Current()).arg(f.QuestionCount()));
}

// No pause on screen: every answer button enabled, every memo white, the timer off.
void ExpectNoPause(TFormMain& f)
{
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
    const int rightRow = RightRow(f);
    ASSERT_NE(rightRow, 0);
    for (int r = 1; r <= MaxAnswers; ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(TFormMainTest::Button(f, r)->Enabled());
        if (r == rightRow)
            EXPECT_EQ(TFormMainTest::Memo(f, r)->Color(), clGreen);
        else
            EXPECT_EQ(TFormMainTest::Memo(f, r)->Color(), clWhite);
    }
    EXPECT_TRUE(f.btnNext->Enabled());
    EXPECT_TRUE(f.Timer->Enabled());
    EXPECT_EQ(ShownPage(f), Page::Test);
}

// Answers the question on screen right until the run leaves the test page; returns the
// number of questions answered (a bound keeps a run that never ends from hanging the test).
int AnswerRightToTheEnd(TFormMain& f, int bound = 100)
{
    int answered = 0;
    while (ShownPage(f) == Page::Test && answered < bound) {
        TButton* right = RightButton(f);
        if (!right) {
            ADD_FAILURE() << "no right answer on screen";
            return answered;
        }
        Click(right);
        ++answered;
    }
    return answered;
}

// The texts of the problem list page.
QStringList ListedQuestions(const TFormMain& f)
{
    QStringList lines;
    for (int i = 0; i < f.lbQuestions->Count(); ++i)
        lines << f.lbQuestions->Line(i);
    return lines;
}

// A program folder with a recorder, and the window made once the files are in place.
class RunFlow : public ::testing::Test {
protected:
    TFormMain& Open()
    {
        Form = std::make_unique<TFormMain>();
        Form->show();
        return *Form;
    }

    ProgramFolder Folder;
    DialogRecorder Dialogs;
    std::unique_ptr<TFormMain> Form;
};

// ---- Test runs ---------------------------------------------------------------------------

TEST_F(RunFlow, TestRunMarksEachQuestionByItsOwnAnswerAndScoresIt)
{
    enum Event { Right, Wrong, Next };
    const Event orders[][3] = {
        {Right, Wrong, Next}, {Wrong, Right, Next}, {Next, Wrong, Right},
        {Right, Next, Wrong}, {Wrong, Next, Right}, {Next, Right, Wrong},
    };
    Folder.Write("Test.ini", MakeCatalogue({{"Zeměpis", "a.txt", 3}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1a;W1b", "Q2;R2;W2", "Q3;R3;W3a;W3b;W3c;W3d"}));
    TFormMain& form = Open();

    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << "events " << order[0] << order[1] << order[2] << " (0 right, 1 wrong, 2 Další)");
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
            case Right: ASSERT_NE(RightButton(form), nullptr); Click(RightButton(form)); break;
            case Wrong: ASSERT_NE(WrongButton(form), nullptr); Click(WrongButton(form)); break;
            case Next: Click(form.btnNext); break;
            }
            // The event marked its own question, and only that one.
            EXPECT_EQ(form.Questions(q).Correct, order[q - 1] == Right);
            for (int later = q + 1; later <= 3; ++later)
                EXPECT_FALSE(form.Questions(later).Correct) << "question " << later;
            EXPECT_FALSE(form.Timer->Enabled()); // a wrong answer in a test has no pause
        }
        ASSERT_EQ(ShownPage(form), Page::Score);
        EXPECT_EQ(form.lbTitle->Caption(), QStringLiteral("Zeměpis"));
        EXPECT_EQ(form.lbCount->Caption(), QStringLiteral("3"));
        EXPECT_EQ(form.lbRight->Caption(), QStringLiteral("1"));
        EXPECT_EQ(form.lbWrong->Caption(), QStringLiteral("2"));
        EXPECT_EQ(form.lbScore->Caption(), QStringLiteral("3 z 9"));
        EXPECT_FALSE(form.pnlRight->Visible());
        EXPECT_FALSE(form.pnlWrong->Visible());
    }
    EXPECT_FALSE(Folder.Exists(FixFile)) << "a test run wrote the correction file";
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

TEST_F(RunFlow, TestAllJoinsTheFilesInOrderAndReportsAMissingOneOnce)
{
    std::vector<QByteArray> ten, five;
    for (int i = 1; i <= 10; ++i)
        ten.push_back("A" + QByteArray::number(i) + ";RA;WA");
    for (int i = 1; i <= 5; ++i)
        five.push_back("C" + QByteArray::number(i) + ";RC;WC1;WC2");
    Folder.Write("Test.ini", MakeCatalogue({{"Prvni", "a.txt", 2}, {"Chybi", "missing.txt", 7}, {"Treti", "c.txt", 3}}));
    Folder.Write("a.txt", MakeQuestions(ten));
    Folder.Write("c.txt", MakeQuestions(five));
    TFormMain& form = Open();

    Trigger(form.miTestAll);
    ASSERT_EQ(Dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs.Dialogs()[0].Kind, TDialogKind::Error);
    EXPECT_EQ(Dialogs.Dialogs()[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(Dialogs.Dialogs()[0].Text, QStringLiteral("Nepodařilo se otevřít soubor missing.txt"));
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
    EXPECT_EQ(form.lbScore->Caption(), QStringLiteral("35 z 35"));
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
        for (int q = 1; q <= 2; ++q) {
            EXPECT_FALSE(form.Questions(q).Correct) << q;
            EXPECT_FALSE(form.Questions(q).Failed) << q;
        }
        // Nothing of the earlier run counts: all wrong now scores nothing.
        Click(form.btnNext);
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

    QSet<int> seen;
    int shown = 0;
    while (ShownPage(form) == Page::Test && shown < 10) {
        SCOPED_TRACE(shown);
        const int q = form.Current();
        EXPECT_FALSE(seen.contains(q)) << "question " << q << " shown again";
        seen.insert(q);
        EXPECT_EQ(form.memoQuestion->Text(), QStringLiteral("Q%1").arg(q));
        ASSERT_NE(RightButton(form), nullptr);
        Click(RightButton(form));
        ++shown;
        EXPECT_TRUE(form.Questions(q).Correct);
        if (ShownPage(form) == Page::Test) {
            ExpectCounters(form, shown, 0);
            ExpectNoPause(form);
        }
    }
    EXPECT_EQ(shown, 3);
    ASSERT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(form.pnlRightS->Caption(), QStringLiteral("Správně: 3"));
    EXPECT_EQ(form.pnlWrongS->Caption(), QStringLiteral("Špatně: 0"));
    EXPECT_EQ(form.lbQuestions->Count(), 0);
    ASSERT_TRUE(Folder.Exists(FixFile));
    EXPECT_EQ(Folder.Read(FixFile).size(), 0);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

TEST_F(RunFlow, WrongAnswerPausesUntilDalsiOrTheTimer)
{
    struct Case {
        const char* name;
        bool byNext;
        int wrongAfter;
    };
    const Case cases[] = {
        {"Další ends the pause and counts once more", true, 2},
        {"the timer ends the pause and counts nothing", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        DialogRecorder dialogs;
        folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
        folder.Write("a.txt", MakeQuestions({"Q1;R1;W1a;W1b", "Q2;R2;W2a;W2b;W2c"}));
        TFormMain form;
        form.show();
        Trigger(LearnItem(form, 1));
        ASSERT_EQ(ShownPage(form), Page::Test);

        const int q = form.Current();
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

        if (c.byNext)
            Click(form.btnNext);
        else
            ASSERT_TRUE(FireTimer(form));
        ASSERT_EQ(ShownPage(form), Page::Test);
        ExpectCounters(form, 0, c.wrongAfter);
        ExpectNoPause(form);
        EXPECT_FALSE(form.Questions(q).Correct);

        // The run goes on to its end; the failed question is listed and saved.
        AnswerRightToTheEnd(form);
        ASSERT_EQ(ShownPage(form), Page::Status);
        EXPECT_EQ(form.pnlRightS->Caption(), QStringLiteral("Správně: 2"));
        EXPECT_EQ(form.pnlWrongS->Caption(), QStringLiteral("Špatně: %1").arg(c.wrongAfter));
        EXPECT_EQ(ListedQuestions(form), QStringList{questionText});
        const QByteArray line = q == 1 ? QByteArray("Q1;R1;W1a;W1b;\r\n") : QByteArray("Q2;R2;W2a;W2b;W2c;\r\n");
        EXPECT_EQ(folder.Read(FixFile), line);
        EXPECT_TRUE(dialogs.Dialogs().empty());
    }
}

TEST_F(RunFlow, DalsiWithoutAnAnswerCountsWrongAndMarksTheQuestionFailed)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2", "Q3;R3;W3"}));
    TFormMain& form = Open();
    Trigger(LearnItem(form, 1));
    ASSERT_EQ(ShownPage(form), Page::Test);

    const int q = form.Current();
    Click(form.btnNext);
    ASSERT_EQ(ShownPage(form), Page::Test);
    ExpectCounters(form, 0, 1);
    ExpectNoPause(form); // no pause after "Další"
    EXPECT_TRUE(form.Questions(q).Failed);
    EXPECT_FALSE(form.Questions(q).Correct);

    // A question skipped twice is still one line in the list.
    if (form.Current() == q) {
        Click(form.btnNext);
        ExpectCounters(form, 0, 2);
    }
    const int wrong = form.WrongCount();
    const int answered = AnswerRightToTheEnd(form);
    EXPECT_EQ(answered, 3);
    ASSERT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(form.pnlRightS->Caption(), QStringLiteral("Správně: 3"));
    EXPECT_EQ(form.pnlWrongS->Caption(), QStringLiteral("Špatně: %1").arg(wrong));
    EXPECT_EQ(ListedQuestions(form), QStringList{QStringLiteral("Q%1").arg(q)});
    EXPECT_EQ(Folder.Read(FixFile), QByteArray("Q") + QByteArray::number(q) + ";R" + QByteArray::number(q) + ";W" +
                                        QByteArray::number(q) + ";\r\n");
}

TEST_F(RunFlow, LimitOfOneEndsAtTheFirstRightAnswerOrAtTheEndOfThePause)
{
    enum How { RightAnswer, WrongThenTimer, WrongThenNext };
    struct Case {
        const char* name;
        How how;
        int right;
        int wrong;
    };
    const Case cases[] = {
        {"right first answer ends the run at once", RightAnswer, 1, 0},
        {"wrong first answer ends when the timer ends the pause", WrongThenTimer, 0, 1},
        {"wrong first answer ends when Další ends the pause", WrongThenNext, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        DialogRecorder dialogs;
        folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}, 1, 1));
        folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2", "Q3;R3;W3"}));
        TFormMain form;
        form.show();
        ASSERT_EQ(form.Limit(), 1);
        Trigger(LearnItem(form, 1));
        ASSERT_EQ(ShownPage(form), Page::Test);
        const int q = form.Current();

        if (c.how == RightAnswer) {
            ASSERT_NE(RightButton(form), nullptr);
            Click(RightButton(form));
        } else {
            ASSERT_NE(WrongButton(form), nullptr);
            Click(WrongButton(form));
            // No end check on a wrong answer: the limit is reached, yet the pause is on.
            EXPECT_EQ(ShownPage(form), Page::Test);
            ExpectCounters(form, 0, 1);
            ExpectPause(form);
            EXPECT_FALSE(folder.Exists(FixFile));
            if (c.how == WrongThenTimer)
                ASSERT_TRUE(FireTimer(form));
            else
                Click(form.btnNext);
        }
        ASSERT_EQ(ShownPage(form), Page::Status) << PageName(ShownPage(form));
        EXPECT_EQ(form.pnlRightS->Caption(), QStringLiteral("Správně: %1").arg(c.right));
        EXPECT_EQ(form.pnlWrongS->Caption(), QStringLiteral("Špatně: %1").arg(c.wrong));
        EXPECT_FALSE(form.Timer->Enabled());
        ASSERT_TRUE(folder.Exists(FixFile));
        if (c.how == RightAnswer) {
            EXPECT_EQ(form.lbQuestions->Count(), 0);
            EXPECT_EQ(folder.Read(FixFile).size(), 0);
        } else {
            EXPECT_EQ(ListedQuestions(form), QStringList{QStringLiteral("Q%1").arg(q)});
            EXPECT_EQ(folder.Read(FixFile), "Q" + QByteArray::number(q) + ";R" + QByteArray::number(q) + ";W" +
                                                QByteArray::number(q) + ";\r\n");
        }
        EXPECT_TRUE(dialogs.Dialogs().empty());
    }
}

TEST_F(RunFlow, QuestionWithoutARightAnswerNeverEndsALearningRunByItself)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Bez", "bad.txt", 1}, {"Dobry", "good.txt", 1}}));
    Folder.Write("bad.txt", MakeQuestions({"Q;;W"}));
    Folder.Write("good.txt", MakeQuestions({"G1;R1;W1"}));
    TFormMain& form = Open();

    Trigger(LearnItem(form, 1));
    ASSERT_EQ(form.QuestionCount(), 1);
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

    for (int i = 1; i <= 50; ++i)
        Click(form.btnNext);
    EXPECT_EQ(ShownPage(form), Page::Test);
    ExpectCounters(form, 0, 50);
    EXPECT_FALSE(Folder.Exists(FixFile));

    // Its only answer is a wrong one: a pause in which no shown answer turns green.
    Click(TFormMainTest::Button(form, 2));
    ExpectCounters(form, 0, 51);
    EXPECT_TRUE(form.Timer->Enabled());
    EXPECT_FALSE(TFormMainTest::Button(form, 2)->Enabled());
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

TEST_F(RunFlow, RunCommandDuringThePauseEndsIt)
{
    struct Case {
        const char* name;
        TMenuItem* (*item)(TFormMain&);
        bool learning;
        int count;
    };
    const Case cases[] = {
        {"Učení › Vše", [](TFormMain& f) { return f.miLearnAll; }, true, 5},
        {"Učení › the test", [](TFormMain& f) { return LearnItem(f, 2); }, true, 2},
        {"Test › Vše", [](TFormMain& f) { return f.miTestAll; }, false, 5},
        {"Test › the test", [](TFormMain& f) { return TestItem(f, 1); }, false, 3},
        {"Učení › Opravy", [](TFormMain& f) { return f.miFix; }, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        DialogRecorder dialogs;
        folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}, {"Dva", "b.txt", 1}}));
        folder.Write("a.txt", MakeQuestions({"A1;R;W1;W2;W3;W4", "A2;R;W1;W2;W3;W4", "A3;R;W1;W2;W3;W4"}));
        folder.Write("b.txt", MakeQuestions({"B1;R;W1;W2;W3;W4", "B2;R;W1;W2;W3;W4"}));
        folder.Write(FixFile, MakeQuestions({"F1;R;W1;W2;W3;W4"}));
        TFormMain form;
        form.show();
        Trigger(LearnItem(form, 1));
        ASSERT_NE(WrongButton(form), nullptr);
        Click(WrongButton(form));
        ExpectPause(form);

        Trigger(c.item(form));
        ASSERT_EQ(ShownPage(form), Page::Test);
        ExpectNoPause(form);
        EXPECT_FALSE(FireTimer(form));
        EXPECT_EQ(form.Learning(), c.learning);
        EXPECT_EQ(form.QuestionCount(), c.count);
        EXPECT_EQ(form.pnlRight->Visible(), c.learning);
        if (c.learning)
            ExpectCounters(form, 0, 0);
        else
            EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: 1/%1").arg(c.count));
        EXPECT_TRUE(dialogs.Dialogs().empty());
    }
}

TEST_F(RunFlow, NoTickOfAnEndedPauseReachesTheNextRun)
{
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

    const bool ended = QTest::qWaitFor([&] { return form.btnA->Enabled() && !form.Timer->Enabled(); }, 3000);
    ASSERT_TRUE(ended) << "the pause did not end within 3 s";
    EXPECT_EQ(ShownPage(form), Page::Test);
    ExpectCounters(form, 0, 1);
    ExpectNoPause(form);
}

// ---- Opravy -------------------------------------------------------------------------------

TEST_F(RunFlow, OpravyWithoutACorrectionFileReportsItAndShowsNoPage)
{
    enum Before { Nothing, TestPage, ScorePage, Pause };
    const std::pair<const char*, Before> cases[] = {
        {"fresh window", Nothing},
        {"over a test page", TestPage},
        {"over a score page", ScorePage},
        {"during a pause", Pause},
    };
    for (const auto& [name, before] : cases) {
        SCOPED_TRACE(name);
        ProgramFolder folder;
        DialogRecorder dialogs;
        folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
        folder.Write("a.txt", MakeQuestions({"Q1;R1;W1"}));
        TFormMain form;
        form.show();
        if (before == TestPage || before == ScorePage)
            Trigger(TestItem(form, 1));
        if (before == ScorePage)
            Click(form.btnNext);
        if (before == Pause) {
            Trigger(LearnItem(form, 1));
            ASSERT_NE(WrongButton(form), nullptr);
            Click(WrongButton(form));
        }
        ASSERT_FALSE(folder.Exists(FixFile));

        Trigger(form.miFix);
        ASSERT_EQ(dialogs.Dialogs().size(), 1u);
        EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::Error);
        EXPECT_EQ(dialogs.Dialogs()[0].Text, QStringLiteral("Nepodařilo se otevřít soubor Test.fix"));
        EXPECT_EQ(ShownPage(form), Page::None) << PageName(ShownPage(form));
        EXPECT_EQ(form.QuestionCount(), 0);
        EXPECT_FALSE(FireTimer(form));
        EXPECT_FALSE(folder.Exists(FixFile));
    }
}

TEST_F(RunFlow, CorrectionFileRoundTripsThroughOpravy)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}, {"Dva", "b.txt", 4}}));
    Folder.Write("a.txt", MakeQuestions({"X1;R;W"}));
    Folder.Write("b.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2a", "Q3;R3;W3a;W3b", "Q4;R4;a;b;c;d;extra", "Q5;R5;W5"}));
    TFormMain& form = Open();

    // Fails the listed questions once (a wrong answer, then "Další" or the timer) and
    // answers everything else right until the run ends.
    auto learn = [&form](const QSet<QString>& toFail, bool byTimer) {
        QSet<QString> failed;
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
    EXPECT_EQ(form.TestIndex(), 2);
    ExpectCounters(form, 0, 0);
    ASSERT_EQ(form.QuestionCount(), 2);
    EXPECT_EQ(form.Questions(1).Text, QByteArray("Q2"));
    EXPECT_EQ(form.Questions(1).AnswerCount, 2);
    EXPECT_EQ(form.Questions(1).Answers[2], QByteArray("W2a"));
    EXPECT_EQ(form.Questions(2).Text, QByteArray("Q4"));
    EXPECT_EQ(form.Questions(2).AnswerCount, 5);
    EXPECT_EQ(form.Questions(2).Answers[5], QByteArray("d"));
    for (int q = 1; q <= 2; ++q) {
        EXPECT_EQ(form.Questions(q).Rating, 0) << q;
        EXPECT_FALSE(form.Questions(q).Failed) << q;
        EXPECT_FALSE(form.Questions(q).Correct) << q;
    }

    // Failing Q4 again leaves only Q4 in the correction file.
    learn({QStringLiteral("Q4")}, false);
    ASSERT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(ListedQuestions(form), QStringList{QStringLiteral("Q4")});
    EXPECT_EQ(Folder.Read(FixFile), QByteArray("Q4;R4;a;b;c;d;\r\n"));
    EXPECT_EQ(form.TestIndex(), 2);

    // All right this time: the file empties, and the next Opravy has nothing to run.
    Trigger(form.miFix);
    ASSERT_EQ(form.QuestionCount(), 1);
    EXPECT_EQ(AnswerRightToTheEnd(form), 1);
    EXPECT_EQ(ShownPage(form), Page::Status);
    EXPECT_EQ(Folder.Read(FixFile).size(), 0);
    Trigger(form.miFix);
    EXPECT_EQ(ShownPage(form), Page::None) << PageName(ShownPage(form));
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// ---- Commands that load nothing, or fail while loading -----------------------------------

TEST_F(RunFlow, ReadErrorDuringALoadShowsTheMessageAndLeavesNoPage)
{
    enum Before { TestPage, ScorePage, Pause };
    struct Case {
        const char* name;
        TMenuItem* (*item)(TFormMain&);
        Before before;
    };
    const Case cases[] = {
        {"Test › the test over a test page", [](TFormMain& f) { return TestItem(f, 1); }, TestPage},
        {"Test › Vše over a score page", [](TFormMain& f) { return f.miTestAll; }, ScorePage},
        {"Učení › the test during a pause", [](TFormMain& f) { return LearnItem(f, 1); }, Pause},
        {"Učení › Vše over a test page", [](TFormMain& f) { return f.miLearnAll; }, TestPage},
        {"Učení › Opravy during a pause", [](TFormMain& f) { return f.miFix; }, Pause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        DialogRecorder dialogs;
        folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}, {"Dva", "b.txt", 1}}));
        folder.Write("a.txt", MakeQuestions({"A1;R;W", "A2;R;W", "A3;R;W"}));
        folder.Write("b.txt", MakeQuestions({"B1;R;W", "B2;R;W"}));
        folder.Write(FixFile, MakeQuestions({"F1;R;W", "F2;R;W", "F3;R;W"}));
        TFormMain form;
        form.show();

        // The earlier run, on test 2.
        if (c.before == Pause) {
            Trigger(LearnItem(form, 2));
            ASSERT_NE(WrongButton(form), nullptr);
            Click(WrongButton(form));
            ASSERT_TRUE(form.Timer->Enabled());
        } else {
            Trigger(TestItem(form, 2));
            if (c.before == ScorePage) {
                Click(form.btnNext);
                Click(form.btnNext);
                ASSERT_EQ(ShownPage(form), Page::Score);
            }
        }
        ASSERT_NE(ShownPage(form), Page::None);

        TextFileFaults::FailReadAtLine(2, EIO);
        Trigger(c.item(form));
        TextFileFaults::Reset();
        ASSERT_EQ(dialogs.Dialogs().size(), 1u);
        EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::Exception);
        EXPECT_EQ(dialogs.Dialogs()[0].Caption, Application::Title());
        EXPECT_EQ(dialogs.Dialogs()[0].Text, QStringLiteral("I/O error 5."));
        EXPECT_EQ(ShownPage(form), Page::None) << PageName(ShownPage(form));
        EXPECT_EQ(form.QuestionCount(), 1); // the line before the failing one stays loaded
        EXPECT_FALSE(form.Timer->Enabled());

        // Nothing on screen answers any more.
        const QString no = form.pnlNo->Caption();
        const QString right = form.pnlRight->Caption();
        const QString wrong = form.pnlWrong->Caption();
        const int rightCount = form.RightCount();
        const int wrongCount = form.WrongCount();
        for (int round = 0; round < 3; ++round) {
            for (int r = 1; r <= MaxAnswers; ++r) {
                TButton* b = TFormMainTest::Button(form, r);
                Click(b);
                Application::Dispatch(b->OnClick, b);
            }
            Click(form.btnNext);
            Application::Dispatch(form.btnNext->OnClick, form.btnNext);
            EXPECT_FALSE(FireTimer(form));
            Application::Dispatch(form.Timer->OnTimer, form.Timer);
        }
        EXPECT_EQ(ShownPage(form), Page::None) << PageName(ShownPage(form));
        EXPECT_EQ(form.pnlNo->Caption(), no);
        EXPECT_EQ(form.pnlRight->Caption(), right);
        EXPECT_EQ(form.pnlWrong->Caption(), wrong);
        EXPECT_EQ(form.RightCount(), rightCount);
        EXPECT_EQ(form.WrongCount(), wrongCount);
        EXPECT_FALSE(form.Timer->Enabled());
        EXPECT_FALSE(form.Questions(1).Correct);
        EXPECT_FALSE(form.Questions(1).Failed);
        EXPECT_EQ(dialogs.Dialogs().size(), 1u);

        // The next command works again.
        Trigger(TestItem(form, 1));
        ASSERT_EQ(ShownPage(form), Page::Test);
        EXPECT_EQ(form.pnlNo->Caption(), QStringLiteral("Otázka: 1/3"));
        EXPECT_EQ(form.memoQuestion->Text(), QStringLiteral("A1"));
        EXPECT_EQ(dialogs.Dialogs().size(), 1u);
    }
}

TEST_F(RunFlow, CommandThatLoadsNothingHidesAllPages)
{
    const std::pair<const char*, TMenuItem* (*)(TFormMain&)> commands[] = {
        {"Test › the test", [](TFormMain& f) { return TestItem(f, 2); }},
        {"Učení › the test", [](TFormMain& f) { return LearnItem(f, 2); }},
        {"Učení › Opravy on an empty correction file", [](TFormMain& f) { return f.miFix; }},
    };
    for (const auto& [name, item] : commands) {
        SCOPED_TRACE(name);
        ProgramFolder folder;
        DialogRecorder dialogs;
        folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}, {"Prazdny", "empty.txt", 1}}));
        folder.Write("a.txt", MakeQuestions({"Q1;R1;W1", "Q2;R2;W2"}));
        // Blank lines and lines without a question text hold no question.
        folder.Write("empty.txt", "\r\n;R;W\r\n  ;x\r\n");
        folder.Write(FixFile, QByteArray());
        TFormMain form;
        form.show();
        for (const bool learning : {false, true}) {
            Trigger(learning ? LearnItem(form, 1) : TestItem(form, 1));
            ASSERT_EQ(ShownPage(form), Page::Test);
            Trigger(item(form));
            EXPECT_EQ(form.QuestionCount(), 0);
            EXPECT_EQ(ShownPage(form), Page::None) << PageName(ShownPage(form));
            EXPECT_FALSE(form.Timer->Enabled());
            Click(form.btnNext);
            EXPECT_EQ(ShownPage(form), Page::None);
        }
        EXPECT_TRUE(dialogs.Dialogs().empty());
    }
}

// ---- Soubor › Konec --------------------------------------------------------------------------

TEST_F(RunFlow, KonecClosesTheWindow)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt", 1}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1"}));
    TFormMain& form = Open();
    Trigger(LearnItem(form, 1));
    ASSERT_TRUE(form.isVisible());
    Trigger(form.miExit);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

} // namespace
