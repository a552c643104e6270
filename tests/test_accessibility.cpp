// SPDX-License-Identifier: MIT
// What a screen reader learns about the window through Qt's accessibility interfaces.

#include "TestSupport.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QListView>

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

    // The right answer's memo and the others during the pause after a wrong answer.
    void ExpectOnlyTheRightAnswerAnnounced(int rightRow)
    {
        for (int r = 1; r <= 5; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(accessibleText(TFormMainTest::Memo(*window, r), QAccessible::Description),
                      r == rightRow ? QStringLiteral("Správná odpověď") : QStringLiteral("Text odpovědi"));
        }
    }

    void ExpectNothingAnnounced()
    {
        for (int r = 1; r <= 5; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(accessibleText(TFormMainTest::Memo(*window, r), QAccessible::Description),
                      QStringLiteral("Text odpovědi"));
        }
    }

    TFormMain* window = nullptr; // made once the folder holds the catalogue
};

TEST_F(Accessibility, ControlsCarryCzechNamesAndDescriptions)
{
    Trigger(window->miTestAll);
    const char letters[] = "ABCDE";
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        const QString expected = QStringLiteral("Odpověď ") + QLatin1Char(letters[r - 1]);
        EXPECT_EQ(accessibleText(TFormMainTest::Memo(*window, r), QAccessible::Name), expected);
        EXPECT_EQ(accessibleText(TFormMainTest::Memo(*window, r), QAccessible::Description), QStringLiteral("Text odpovědi"));
        EXPECT_EQ(accessibleText(TFormMainTest::Button(*window, r), QAccessible::Name), expected);
    }
    EXPECT_EQ(accessibleText(window->memoQuestion, QAccessible::Name), QStringLiteral("Otázka"));
    // The memo's value is the question itself.
    EXPECT_EQ(accessibleText(window->memoQuestion, QAccessible::Value), QStringLiteral("Kolik je 2+2?"));
    EXPECT_EQ(accessibleText(window->pnlNo, QAccessible::Name), QStringLiteral("Otázka: 1/2"));
    EXPECT_EQ(accessibleText(window->pnlTest, QAccessible::Name), QStringLiteral("Otázka testu"));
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
