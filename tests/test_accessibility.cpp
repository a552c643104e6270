// SPDX-License-Identifier: MIT
// What a screen reader learns about the window through Qt's accessibility interfaces: the
// names and descriptions it reads, the text boxes' text as it walks them, and the focus it is
// told of when a new question, the pause or an end page appears.

#include "TestSupport.h"

#include "Memo.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <vector>

namespace {

QString accessibleText(QWidget* w, QAccessible::Text which)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(which) : QStringLiteral("<no interface>");
}

class Accessibility : public WindowTest {
protected:
    void SetUp() override
    {
        Folder.Write("Test.ini", MakeCatalogue({{"Zkouška", "q.txt", 1}}, 1, 0));
        Folder.Write("q.txt", MakeQuestions({"Kolik je 2+2?;4;3;5;22;1", "Hlavní město?;Praha;Brno"}));
        window = &Open();
    }

    // During the pause after a wrong answer the right answer's memo says so (and when the
    // next question comes); the other memos are what they always are.
    void ExpectOnlyTheRightAnswerAnnounced(int rightRow)
    {
        for (int r = 1; r <= 5; ++r) {
            SCOPED_TRACE(r);
            TMemo* memo = TFormMainTest::Memo(*window, r);
            const QString letter(QLatin1Char("ABCDE"[r - 1]));
            if (r == rightRow) {
                EXPECT_EQ(accessibleText(memo, QAccessible::Name),
                          QStringLiteral("Odpověď ") + letter + QStringLiteral(" je správná"));
                EXPECT_EQ(accessibleText(memo, QAccessible::Description),
                          QStringLiteral("Odpověděli jste špatně. Další otázka za 1 sekundu."));
            } else {
                EXPECT_EQ(accessibleText(memo, QAccessible::Name), QStringLiteral("Odpověď ") + letter);
                EXPECT_EQ(accessibleText(memo, QAccessible::Description), QString());
            }
        }
    }

    void ExpectNothingAnnounced()
    {
        for (int r = 1; r <= 5; ++r) {
            SCOPED_TRACE(r);
            TMemo* memo = TFormMainTest::Memo(*window, r);
            EXPECT_EQ(accessibleText(memo, QAccessible::Name),
                      QStringLiteral("Odpověď ") + QLatin1Char("ABCDE"[r - 1]));
            EXPECT_EQ(accessibleText(memo, QAccessible::Description), QString());
        }
    }

    TFormMain* window = nullptr; // made once the folder holds the catalogue
};

// Each answer box is named by its letter and says its text; each answer button says its letter
// and its answer ("Odpověď A: 4"), as a sighted student sees the two side by side, and the key
// that presses it; a hidden row's button says its letter alone. No box is said as a field that
// takes text (a screen reader would say "read-only text" before every question).
TEST_F(Accessibility, ControlsCarryCzechNamesAndDescriptions)
{
    Trigger(window->miTestAll);
    const char letters[] = "ABCDE";
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        const QString expected = QStringLiteral("Odpověď ") + QLatin1Char(letters[r - 1]);
        TMemo* memo = TFormMainTest::Memo(*window, r);
        EXPECT_EQ(accessibleText(memo, QAccessible::Name), expected);
        EXPECT_EQ(accessibleText(memo, QAccessible::Description), QString());
        EXPECT_EQ(accessibleText(TFormMainTest::Button(*window, r), QAccessible::Name),
                  expected + QStringLiteral(": ") + memo->Text());
        EXPECT_EQ(accessibleText(TFormMainTest::Button(*window, r), QAccessible::Description),
                  QStringLiteral("Klávesa ") + QLatin1Char(letters[r - 1]));
    }
    for (QWidget* box : {static_cast<QWidget*>(window->memoQuestion), static_cast<QWidget*>(window->memoA)}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        EXPECT_EQ(iface->role(), QAccessible::Paragraph);
        EXPECT_FALSE(iface->state().editable);
        EXPECT_FALSE(iface->state().readOnly || iface->state().focusable) << "said as read-only text";
        ASSERT_NE(iface->textInterface(), nullptr) << "its text cannot be read by character and word";
    }
    // The second question has two answers: rows C to E are hidden and say their letter alone.
    ASSERT_TRUE(Click(window->btnNext));
    EXPECT_EQ(accessibleText(window->btnC, QAccessible::Name), QStringLiteral("Odpověď C"));
    EXPECT_EQ(accessibleText(window->memoQuestion, QAccessible::Name), QStringLiteral("Otázka 2 z 2"));
    // The memo's value is the question itself.
    EXPECT_EQ(accessibleText(window->memoQuestion, QAccessible::Value), QStringLiteral("Hlavní město?"));
    // The counter above the question shows "Otázka: 2/2" and names the question box, as words.
    EXPECT_EQ(window->pnlNo->Caption(), QStringLiteral("Otázka: 2/2"));
    EXPECT_EQ(accessibleText(window->pnlNo, QAccessible::Name), QStringLiteral("Otázka 2 z 2"));
    // The page itself says nothing before each question: the question's box says it all.
    EXPECT_EQ(accessibleText(window->pnlTest, QAccessible::Name), QString());
    EXPECT_EQ(accessibleText(window->pnlTest, QAccessible::Description), QString());
    EXPECT_EQ(accessibleText(window->pnlScore, QAccessible::Name), QStringLiteral("Výsledek testu"));
    EXPECT_EQ(accessibleText(window->lbQuestions, QAccessible::Name), QStringLiteral("Problematické otázky"));
    EXPECT_EQ(accessibleText(window->btnNext, QAccessible::Name), QStringLiteral("Další"));
}

TEST_F(Accessibility, CountersAreReadWithTheirCurrentValues)
{
    Trigger(window->miLearnAll);
    EXPECT_EQ(accessibleText(window->pnlRight, QAccessible::Name), QStringLiteral("Správně: 0"));
    EXPECT_EQ(accessibleText(window->pnlRight, QAccessible::Description), QStringLiteral("Počet správných odpovědí"));
    ASSERT_TRUE(Click(WrongButton(*window)));
    EXPECT_EQ(accessibleText(window->pnlWrong, QAccessible::Name), QStringLiteral("Špatně: 1"));
}

TEST_F(Accessibility, ThePauseAnnouncesTheRightAnswerAndTheEndOfThePauseTakesItBack)
{
    Trigger(window->miLearnAll);
    ASSERT_TRUE(Click(WrongButton(*window)));
    ASSERT_TRUE(window->Timer->Enabled()) << "no pause began";

    const int rightRow = RightRow(*window);
    ASSERT_NE(rightRow, 0);
    TMemo* right = TFormMainTest::Memo(*window, rightRow);
    // The visible text stays the answer itself.
    EXPECT_EQ(right->Text(), ToDisplay(TFormMainTest::Question(*window, window->Current()).Answers[1]));
    ExpectOnlyTheRightAnswerAnnounced(rightRow);

    ASSERT_TRUE(FireTimer(*window));
    ExpectNothingAnnounced();
}

TEST_F(Accessibility, ARunCommandDuringThePauseClearsTheAnnouncement)
{
    Trigger(window->miLearnAll);
    ASSERT_TRUE(Click(WrongButton(*window)));
    ASSERT_TRUE(window->Timer->Enabled()) << "no pause began";
    const int rightRow = RightRow(*window);
    ASSERT_NE(rightRow, 0);
    ExpectOnlyTheRightAnswerAnnounced(rightRow);

    Trigger(window->miTestAll);
    ASSERT_FALSE(window->Timer->Enabled()) << "the pause did not end";
    ASSERT_EQ(ShownPage(*window), Page::Test);
    EXPECT_FALSE(window->Learning());
    ExpectNothingAnnounced();
}

} // namespace

// The problem list's item view is made only when a learning run ends in the list (a test run
// never needs it), and it carries the list's name for a screen reader.
TEST_F(Accessibility, TheProblemListIsMadeWhenFirstShownAndReadByItsName)
{
    Trigger(window->miTestAll);
    EXPECT_EQ(AnswerRightToTheEnd(*window), 2);
    ASSERT_EQ(ShownPage(*window), Page::Score);
    EXPECT_EQ(window->lbQuestions->findChild<QListView*>(), nullptr);

    Trigger(window->miLearnAll);
    ASSERT_TRUE(Click(WrongButton(*window)));
    ASSERT_TRUE(FireTimer(*window));
    EXPECT_EQ(AnswerRightToTheEnd(*window), 2);
    ASSERT_EQ(ShownPage(*window), Page::Status);
    auto* view = window->lbQuestions->findChild<QListView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), window->lbQuestions->rect());
    EXPECT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(accessibleText(view, QAccessible::Name), QStringLiteral("Problematické otázky"));
}

// ---- The text boxes' text, as a screen reader walks it ---------------------------------------

namespace {

struct MemoTextCase {
    const char* Name;
    const char* Text;
    bool Wrapped = false; // the box shows it on several lines
};

// A memo of an answer row's size on a shown window.
class MemoText : public ::testing::TestWithParam<MemoTextCase> {
protected:
    void SetUp() override
    {
        FWindow.resize(600, 200);
        FMemo = new TMemo(nullptr, &FWindow, QStringLiteral("memo"));
        FMemo->SetBounds(10, 10, 468, 33);
        FWindow.show();
        FMemo->SetText(QString::fromUtf8(GetParam().Text));
        FText = QAccessible::queryAccessibleInterface(FMemo)->textInterface();
        ASSERT_NE(FText, nullptr);
    }

    QWidget FWindow;
    TMemo* FMemo = nullptr;
    QAccessibleTextInterface* FText = nullptr;
};

// What a screen reader speaks of a text is what its runs of attributes cover: it asks for the
// run at an offset and goes on after the run's end. Runs that cover nothing lost the last
// character of every text ("Prah", "1").
TEST_P(MemoText, IsReadWholeRunByRunAndLineByLine)
{
    const QString text = QString::fromUtf8(GetParam().Text);
    EXPECT_EQ(FText->characterCount(), text.size());
    EXPECT_EQ(FText->text(0, -1), text);

    QString walked;
    for (int offset = 0; offset < FText->characterCount();) {
        int start = -1;
        int end = -1;
        FText->attributes(offset, &start, &end);
        ASSERT_LE(start, offset);
        ASSERT_GT(end, offset) << "a run at " << offset << " that covers nothing";
        walked += FText->text(offset, end);
        offset = end;
    }
    EXPECT_EQ(walked, text);

    // The line at the caret is what is read when the memo takes the focus: the text's own
    // line, whole, even where the box wraps it onto several lines.
    int start = -1;
    int end = -1;
    const QString line = FText->textAtOffset(FText->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(line, text.left(text.indexOf(QLatin1Char('\n')) < 0 ? text.size() : text.indexOf(QLatin1Char('\n')) + 1));
    EXPECT_EQ(start, 0);
    if (GetParam().Wrapped)
        EXPECT_GT(FText->characterRect(text.size() - 1).top(), FText->characterRect(0).top());
}

INSTANTIATE_TEST_SUITE_P(Texts, MemoText,
                         ::testing::Values(MemoTextCase{"a word", "Praha"}, MemoTextCase{"a number", "14"},
                                           MemoTextCase{"a last letter beyond ASCII", "Plzeň"},
                                           MemoTextCase{"a question mark", "Jaké je hlavní město České republiky?"},
                                           MemoTextCase{"a text wrapped over several lines",
                                                        "Které pohoří tvoří velkou část hranice s Německem na "
                                                        "severozápadě Čech, od Chebu až po Děčín, a které z nich je "
                                                        "nejvyšší, když počítáme jen vrcholy nad tisíc metrů?",
                                                        true},
                                           MemoTextCase{"two lines of the text", "první řádek\ndruhý řádek"}),
                         NameOfCase());

// Where each character stands, for a screen reader's review and magnifier: the rectangle of a
// character leads back to it, also on a wrapped line, and a scroll brings the last one into view.
TEST(MemoGeometry, CharactersAndPointsLeadToEachOther)
{
    QWidget window;
    window.resize(600, 200);
    auto* memo = new TMemo(nullptr, &window, QStringLiteral("memo"));
    memo->SetBounds(10, 10, 200, 33); // two lines in view
    window.show();
    QString text;
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("slovo%1 ").arg(i);
    text += QStringLiteral("konec");
    memo->SetText(text);
    QAccessibleTextInterface* iface = QAccessible::queryAccessibleInterface(memo)->textInterface();
    ASSERT_NE(iface, nullptr);
    ASSERT_GT(memo->verticalScrollBar()->maximum(), 0) << "the text should need scrolling";

    const QRect shown(memo->mapToGlobal(memo->viewport()->geometry().topLeft()), memo->viewport()->size());
    int secondLine = 1; // the first character on the second line
    while (secondLine < iface->characterCount() &&
           iface->characterRect(secondLine).top() == iface->characterRect(0).top())
        ++secondLine;
    ASSERT_LT(secondLine, iface->characterCount());
    for (const int offset : {0, 9, secondLine}) {
        SCOPED_TRACE(offset);
        const QRect rect = iface->characterRect(offset);
        ASSERT_FALSE(rect.isEmpty());
        EXPECT_TRUE(shown.contains(rect.center()));
        EXPECT_EQ(iface->offsetAtPoint(rect.center()), offset);
    }

    const int last = iface->characterCount() - 1;
    EXPECT_FALSE(shown.contains(iface->characterRect(last).center()));
    iface->scrollToSubstring(last, last + 1);
    EXPECT_TRUE(shown.contains(iface->characterRect(last).center()));

    EXPECT_TRUE(iface->characterRect(-1).isEmpty());
    EXPECT_TRUE(iface->characterRect(last + 1).isEmpty());
    EXPECT_EQ(iface->offsetAtPoint(memo->mapToGlobal(QPoint(-5, -5))), -1);
}

// ---- What is read when a question, the pause or an end page appears --------------------------

// The answers as the question box's description says them: the letters and texts on screen.
QString answersOnScreen(TFormMain& f)
{
    QStringList answers;
    for (int r = 1; r <= 5; ++r) {
        TMemo* memo = TFormMainTest::Memo(f, r);
        if (memo->Visible())
            answers << QStringLiteral("%1: %2").arg(QLatin1Char("ABCDE"[r - 1])).arg(memo->Text());
    }
    return answers.join(QStringLiteral(", ")) + QLatin1Char('.');
}

class Announcements : public WindowTest {
protected:
    // The window over one test of these questions, active, so that the focus moves in it.
    TFormMain& OpenWith(const std::vector<QByteArray>& questions, int timeout = 1)
    {
        Folder.Write("Test.ini", MakeCatalogue({{"Zkouška", "q.txt", 2}}, timeout, 0));
        Folder.Write("q.txt", MakeQuestions(questions));
        TFormMain& form = Open();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }

    static QString Name(QWidget* w) { return accessibleText(w, QAccessible::Name); }
    static QString Description(QWidget* w) { return accessibleText(w, QAccessible::Description); }
    // What a screen reader says first of a control: the name of the label that names it, or
    // else its own name.
    static QString SaidFirst(QWidget* w)
    {
        const auto labels = QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label);
        return labels.isEmpty() ? Name(w) : labels.first().first->text(QAccessible::Name);
    }
};

// A test gives no feedback: each question says its number and its answers as on screen.
TEST_F(Announcements, EachQuestionOfATestSaysItsNumberAndItsAnswersWithTheirLetters)
{
    TFormMain& form =
        OpenWith({"Hlavní město?;Praha;Brno;Ostrava;Plzeň;Olomouc", "Kolik krajů?;14;13", "Bez odpovědí?"});
    Trigger(form.miTestAll);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(ShownPage(form), Page::Test);
        EXPECT_TRUE(form.memoQuestion->hasFocus());
        EXPECT_EQ(Name(form.memoQuestion), QStringLiteral("Otázka %1 z 3").arg(n));
        EXPECT_EQ(SaidFirst(form.memoQuestion), QStringLiteral("Otázka %1 z 3").arg(n));
        EXPECT_EQ(Description(form.memoQuestion), n < 3 ? answersOnScreen(form) : QString());
        if (n == 1)
            EXPECT_TRUE(Description(form.memoQuestion).contains(QStringLiteral("E: ")));
        ASSERT_TRUE(Click(n < 3 ? RightButton(form) : form.btnNext));
    }
    EXPECT_EQ(ShownPage(form), Page::Score);
}

// Learning: the question's number is its place in the test, so the counters shown beside it
// are said with it ("Otázka 2 z 3, Správně: 1, Špatně: 0"), and once, not again after the
// answers. A right answer is followed by "Správně" and the next question; a wrong one by the
// pause, whose right answer says that it is the right one, that the answer given was wrong and
// when the next question comes; the question after the pause says no "Správně". Throughout,
// the question box's name starts with "Otázka" and each answer box's with "Odpověď" and its
// letter: tools that read the window find them by these names.
TEST_F(Announcements, LearningSaysRightAndWrongBeforeTheNextQuestion)
{
    TFormMain& form = OpenWith({"P1;R;W", "P2;R;W", "P3;R;W"});
    Trigger(form.miLearnAll);
    const auto numbered = [&form](int right, int wrong) {
        return QStringLiteral("Otázka %1 z 3, Správně: %2, Špatně: %3").arg(form.Current()).arg(right).arg(wrong);
    };
    EXPECT_EQ(Name(form.memoQuestion), numbered(0, 0));
    EXPECT_EQ(SaidFirst(form.memoQuestion), numbered(0, 0));
    EXPECT_EQ(Description(form.memoQuestion), answersOnScreen(form));

    ASSERT_TRUE(Click(RightButton(form)));
    EXPECT_TRUE(form.memoQuestion->hasFocus());
    EXPECT_EQ(SaidFirst(form.memoQuestion), QStringLiteral("Správně. ") + numbered(1, 0));
    EXPECT_EQ(Name(form.memoQuestion), numbered(1, 0));
    EXPECT_EQ(Description(form.memoQuestion), answersOnScreen(form));

    ASSERT_TRUE(Click(WrongButton(form)));
    const int rightRow = RightRow(form);
    ASSERT_NE(rightRow, 0);
    const QChar letter = QLatin1Char("ABCDE"[rightRow - 1]);
    TMemo* right = TFormMainTest::Memo(form, rightRow);
    EXPECT_TRUE(right->hasFocus());
    EXPECT_EQ(SaidFirst(right), QStringLiteral("Odpověď %1 je správná").arg(letter));
    EXPECT_EQ(accessibleText(right, QAccessible::Value), QStringLiteral("R"));
    EXPECT_EQ(Description(right), QStringLiteral("Odpověděli jste špatně. Další otázka za 1 sekundu."));
    EXPECT_TRUE(Name(form.memoQuestion).startsWith(QStringLiteral("Otázka ")));

    ASSERT_TRUE(FireTimer(form));
    EXPECT_TRUE(form.memoQuestion->hasFocus());
    EXPECT_EQ(SaidFirst(form.memoQuestion), numbered(1, 1));
    EXPECT_EQ(Description(form.memoQuestion), answersOnScreen(form));
    EXPECT_EQ(Name(right), QStringLiteral("Odpověď %1").arg(letter));
}

// The pause says when the next question comes, in Czech numbers: 1 sekundu, 2–4 sekundy, 5 and
// more sekund.
TEST_F(Announcements, ThePauseSaysWhenTheNextQuestionComes)
{
    const struct {
        int Timeout;
        const char* Said;
    } cases[] = {
        {1, "za 1 sekundu."}, {2, "za 2 sekundy."}, {4, "za 4 sekundy."}, {5, "za 5 sekund."}, {10, "za 10 sekund."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Timeout);
        Form.reset();
        TFormMain& form = OpenWith({"P1;R;W"}, c.Timeout);
        Trigger(form.miLearnAll);
        ASSERT_TRUE(Click(WrongButton(form)));
        ASSERT_NE(RightRow(form), 0);
        EXPECT_EQ(Description(TFormMainTest::Memo(form, RightRow(form))),
                  QStringLiteral("Odpověděli jste špatně. Další otázka ") + QString::fromUtf8(c.Said));
    }
}

// A question whose right answer is not on screen: the question keeps the focus in the pause and
// says that the answer was wrong.
TEST_F(Announcements, APauseWithoutARightAnswerOnScreenIsSaidByTheQuestion)
{
    TFormMain& form = OpenWith({"Bez správné;;W"});
    Trigger(form.miLearnAll);
    ASSERT_TRUE(Click(WrongButton(form)));
    ASSERT_TRUE(form.Timer->Enabled()) << "no pause began";
    EXPECT_TRUE(form.memoQuestion->hasFocus());
    EXPECT_EQ(SaidFirst(form.memoQuestion), QStringLiteral("Špatně. Otázka 1 z 1, Správně: 0, Špatně: 1"));
    EXPECT_EQ(Name(form.memoQuestion), QStringLiteral("Otázka 1 z 1, Správně: 0, Špatně: 1"));
}

// The score page takes the focus as a pane whose description holds the results, and its heading
// (a label, "Výsledek testu") carries them too, for tools that find the page by its heading;
// its captions name their values, so that a screen reader reads neither value alone.
TEST_F(Announcements, TheScorePageReadsItsResultsAndItsValuesByTheirCaptions)
{
    TFormMain& form = OpenWith({"P1;R;W", "P2;R;W"});
    Trigger(TestItem(form, 1));
    ASSERT_TRUE(Click(RightButton(form)));
    ASSERT_TRUE(Click(WrongButton(form)));
    ASSERT_EQ(ShownPage(form), Page::Score);
    EXPECT_TRUE(form.pnlScore->hasFocus());
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(form.pnlScore);
    EXPECT_EQ(page->role(), QAccessible::Pane);
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("Výsledek testu"));
    const QString results = QStringLiteral(
        "Název testu: Zkouška. Počet otázek: 2. Správných odpovědí: 1. Špatných odpovědí: 1. Počet bodů: 2 z 4.");
    EXPECT_EQ(page->text(QAccessible::Description), results);
    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(form.Label1);
    EXPECT_EQ(heading->role(), QAccessible::StaticText);
    EXPECT_EQ(heading->text(QAccessible::Name), QStringLiteral("Výsledek testu"));
    EXPECT_EQ(heading->text(QAccessible::Description), results);

    const std::pair<TLabel*, TLabel*> pairs[] = {{form.lbTitleT, form.lbTitle},
                                                 {form.lbCountT, form.lbCount},
                                                 {form.lbRightT, form.lbRight},
                                                 {form.lbWrongT, form.lbWrong},
                                                 {form.lbScoreT, form.lbScore}};
    for (const auto& [caption, value] : pairs) {
        SCOPED_TRACE(Str(caption->Caption()));
        const auto labels = QAccessible::queryAccessibleInterface(value)->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first().first->object(), caption);
    }
    // Tab goes from the page to each value in turn, each said with its caption, and back.
    for (const auto& [caption, value] : pairs) {
        SCOPED_TRACE(Str(caption->Caption()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), value);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.pnlScore);
}

// The problem list's page names the counters, and the list takes the focus on its first line.
TEST_F(Announcements, TheProblemListSaysTheCountersAndStandsOnItsFirstLine)
{
    TFormMain& form = OpenWith({"P1;R;W", "P2;R;W"});
    Trigger(form.miLearnAll);
    ASSERT_TRUE(Click(WrongButton(form)));
    ASSERT_TRUE(FireTimer(form));
    EXPECT_EQ(AnswerRightToTheEnd(form), 2);
    ASSERT_EQ(ShownPage(form), Page::Status);

    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(form.pnlStatus);
    EXPECT_EQ(page->role(), QAccessible::Pane);
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("Konec učení. Správně: 2, Špatně: 1."));
    auto* view = form.lbQuestions->findChild<QListView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(view->currentIndex().row(), 0);
    // Each line is described by its right answer, which only the ear gets.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    ASSERT_EQ(ListedQuestions(form).size(), 1);
    for (int row = 0; row < list->childCount(); ++row) {
        SCOPED_TRACE(row);
        QAccessibleInterface* line = list->child(row);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(QAccessible::Name), ListedQuestions(form).value(row));
        EXPECT_EQ(line->text(QAccessible::Description), QStringLiteral("Správná odpověď: R"));
    }
    // Tab goes from the list to the counters and back to the list.
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.pnlRightS);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.pnlWrongS);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view);
}

} // namespace
