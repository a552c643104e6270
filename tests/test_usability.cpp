// SPDX-License-Identifier: MIT
// A window everyone can use: answers from the keyboard on any layout, the focus where a
// keyboard user goes on, texts that read on a light and a dark palette, texts that do not fit
// their box, the empty window's hint, and a window and message boxes that stay on the screen.

#include "TestSupport.h"

#include "Dialogs.h"
#include "Keys.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

// A window over a test of one question with five answers (and one of two answers), shown
// and active, so that its keys act as they do for a user.
class Keyboard : public WindowTest {
protected:
    void SetUp() override
    {
        Folder.Write("Test.ini", MakeCatalogue({{"Pět", "five.txt"}, {"Dvě", "two.txt"}}, 1, 0));
        Folder.Write("five.txt", MakeQuestions({"Q1;R;W2;W3;W4;W5", "Q2;R;W2;W3;W4;W5"}));
        Folder.Write("two.txt", MakeQuestions({"P1;R;W", "P2;R;W"}));
        TFormMain& form = Open();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    TFormMain& form() const { return *Form; }

    // A key as the user types it: to whatever has the focus.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Form.get();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
};

struct KeyCase {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    int Row; // 1..5: the answer row it presses; 0: "Další"
};

class AnswerKeys : public Keyboard, public ::testing::WithParamInterface<KeyCase> { };

TEST_P(AnswerKeys, PressTheirRowOrDalsi)
{
    const KeyCase& c = GetParam();
    ASSERT_TRUE(Trigger(TestItem(form(), 1)));
    ASSERT_EQ(form().Current(), 1);
    const int tag = c.Row == 0 ? 0 : TFormMainTest::Button(form(), c.Row)->Tag;
    Press(c.Key, c.Modifiers);
    EXPECT_EQ(form().Current(), 2) << "the key pressed nothing";
    EXPECT_EQ(form().Questions(1).Correct, tag == 1);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, AnswerKeys,
                         ::testing::ValuesIn(std::vector<KeyCase>{
                             {"letter A", Qt::Key_A, Qt::NoModifier, 1},
                             {"letter B", Qt::Key_B, Qt::NoModifier, 2},
                             {"letter C", Qt::Key_C, Qt::NoModifier, 3},
                             {"letter D", Qt::Key_D, Qt::NoModifier, 4},
                             {"letter E", Qt::Key_E, Qt::NoModifier, 5},
                             {"keypad 1", Qt::Key_1, Qt::KeypadModifier, 1},
                             {"keypad 2", Qt::Key_2, Qt::KeypadModifier, 2},
                             {"keypad 3", Qt::Key_3, Qt::KeypadModifier, 3},
                             {"keypad 4", Qt::Key_4, Qt::KeypadModifier, 4},
                             {"keypad 5", Qt::Key_5, Qt::KeypadModifier, 5},
                             {"keypad 1 with Num Lock off (End)", Qt::Key_End, Qt::KeypadModifier, 1},
                             {"keypad 2 with Num Lock off (Down)", Qt::Key_Down, Qt::KeypadModifier, 2},
                             {"keypad 3 with Num Lock off (Page Down)", Qt::Key_PageDown, Qt::KeypadModifier, 3},
                             {"keypad 4 with Num Lock off (Left)", Qt::Key_Left, Qt::KeypadModifier, 4},
                             {"keypad 5 with Num Lock off (Begin)", Qt::Key_Clear, Qt::KeypadModifier, 5},
                             {"Enter", Qt::Key_Return, Qt::NoModifier, 0},
                             {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0},
                         }),
                         NameOfCase());

// What X11 and Wayland deliver for keys of the keypad, of the number row and of the arrow
// block, with the native key symbol (0 where a test or tool synthesised the event).
struct KeypadCase {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    quint32 NativeSymbol;
    int Digit; // -1: no keypad digit
};

class KeypadDigits : public ::testing::TestWithParam<KeypadCase> { };

TEST_P(KeypadDigits, AreToldApartByModifierOrNativeSymbol)
{
    const KeypadCase& c = GetParam();
    const QKeyEvent event(QEvent::KeyPress, c.Key, c.Modifiers, 0, c.NativeSymbol, 0);
    EXPECT_EQ(KeypadDigitOf(event), c.Digit);
    if (c.Digit >= 0)
        EXPECT_TRUE(TKey::KeypadDigit(c.Digit).Matches(event));
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeypadDigits,
                         ::testing::ValuesIn(std::vector<KeypadCase>{
                             {"X11 keypad 1, Num Lock on", Qt::Key_1, Qt::KeypadModifier, 0xffb1, 1},
                             {"X11 keypad 1, Num Lock off", Qt::Key_End, Qt::KeypadModifier, 0xff9c, 1},
                             {"X11 keypad 5, Num Lock off", Qt::Key_Clear, Qt::KeypadModifier, 0xff9d, 5},
                             {"Wayland keypad 4 without the modifier", Qt::Key_4, Qt::NoModifier, 0xffb4, 4},
                             {"Wayland keypad 2 with Num Lock off, without the modifier", Qt::Key_Down, Qt::NoModifier,
                              0xff99, 2},
                             {"number row 1", Qt::Key_1, Qt::NoModifier, 0x31, -1},
                             {"number row plus of the Czech layout", Qt::Key_Plus, Qt::NoModifier, 0x2b, -1},
                             {"arrow block Down", Qt::Key_Down, Qt::NoModifier, 0xff54, -1},
                             {"arrow block End", Qt::Key_End, Qt::NoModifier, 0xff57, -1},
                             {"letter a", Qt::Key_A, Qt::NoModifier, 0x61, -1},
                         }),
                         NameOfCase());

TEST(Keys, LettersAnswerWithShiftButNotWithCtrlOrAlt)
{
    const auto event = [](Qt::KeyboardModifiers m) { return QKeyEvent(QEvent::KeyPress, Qt::Key_C, m, 0, 0x63, 0); };
    EXPECT_TRUE(TKey::Letter('C').Matches(event(Qt::NoModifier)));
    EXPECT_TRUE(TKey::Letter('C').Matches(event(Qt::ShiftModifier)));
    EXPECT_FALSE(TKey::Letter('C').Matches(event(Qt::ControlModifier))) << "Ctrl+C copies the text";
    EXPECT_FALSE(TKey::Letter('C').Matches(event(Qt::AltModifier)));
    EXPECT_FALSE(TKey::Letter('D').Matches(event(Qt::NoModifier)));
}

TEST_F(Keyboard, TheNumberRowAndOtherLettersPressNothing)
{
    ASSERT_TRUE(Trigger(TestItem(form(), 1)));
    // On the Czech layout the number row types "+ěščř"; without the keypad no digit counts.
    for (const int key : {Qt::Key_1, Qt::Key_2, Qt::Key_Plus, Qt::Key_F, Qt::Key_N, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(form().Current(), 1);
    }
}

// A native Wayland client gets keypad digits without the keypad modifier; the key symbol
// still names the keypad. The key travels from the focused box up to the window.
TEST_F(Keyboard, AKeypadDigitFromWaylandAnswersAndAHeldKeyAnswersOnce)
{
    ASSERT_TRUE(Trigger(TestItem(form(), 1)));
    ASSERT_TRUE(form().memoQuestion->hasFocus());
    const int tag = TFormMainTest::Button(form(), 4)->Tag;
    QKeyEvent keypad4(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, 0, 0xffb4, 0, QStringLiteral("4"));
    QApplication::sendEvent(form().memoQuestion, &keypad4);
    EXPECT_EQ(form().Current(), 2);
    EXPECT_EQ(form().Questions(1).Correct, tag == 1);

    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    QApplication::sendEvent(form().memoQuestion, &repeated);
    EXPECT_EQ(form().Current(), 2) << "a key held down answered again";
}

// A screen reader's bridge watches the application's key events: an answer key must come as an
// ordinary key press (as a shortcut it would be used up before any key press is made) and
// still press its answer.
TEST_F(Keyboard, AnswerKeysComeAsKeyPressesThatTheApplicationSees)
{
    struct Watcher : QObject {
        std::vector<int> Pressed;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                Pressed.push_back(static_cast<QKeyEvent*>(e)->key());
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    ASSERT_TRUE(Trigger(TestItem(form(), 1)));
    Press(Qt::Key_B);
    EXPECT_EQ(form().Current(), 2) << "B did not answer";
    Press(Qt::Key_Return);
    EXPECT_EQ(ShownPage(form()), Page::Score) << "Enter did not press Další on the last question";
    Press(Qt::Key_2, Qt::KeypadModifier);
    qApp->removeEventFilter(&watcher);
    for (const int key : {int(Qt::Key_B), int(Qt::Key_2), int(Qt::Key_Return)}) {
        EXPECT_NE(std::find(watcher.Pressed.begin(), watcher.Pressed.end(), key), watcher.Pressed.end())
            << "no key press of " << key << " reached the application";
    }
}

// The desktop's key to quit does what Soubor › Konec does; the menu item's caption stays.
TEST_F(Keyboard, CtrlQClosesTheWindowAsKonecDoes)
{
    ASSERT_TRUE(Trigger(TestItem(form(), 1)));
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form().isVisible()) << "Ctrl+Q left the window open";
    EXPECT_EQ(form().miExit->text(), QStringLiteral("&Konec"));
    EXPECT_TRUE(form().miExit->shortcut().isEmpty()) << "the menu would show the key beside the caption";
}

TEST_F(Keyboard, KeysOfHiddenRowsDoNothing)
{
    ASSERT_TRUE(Trigger(TestItem(form(), 2)));
    ASSERT_FALSE(form().btnC->Visible());
    for (const int key : {Qt::Key_C, Qt::Key_D, Qt::Key_E}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(form().Current(), 1);
    }
    Press(Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(form().Current(), 1);
    Press(Qt::Key_B);
    EXPECT_EQ(form().Current(), 2) << "a visible row's key does press it";
}

TEST_F(Keyboard, AnswerKeysDoNothingInThePauseButEnterEndsIt)
{
    ASSERT_TRUE(Trigger(LearnItem(form(), 1)));
    const int wrongRow = RightRow(form()) == 1 ? 2 : 1;
    Press(Qt::Key_A + wrongRow - 1);
    ASSERT_TRUE(form().Timer->Enabled()) << "the wrong answer began no pause";
    const int shown = form().Current();
    for (const int key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(form().RightCount(), 0);
        EXPECT_EQ(form().WrongCount(), 1);
        EXPECT_TRUE(form().Timer->Enabled());
    }
    Press(Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(form().WrongCount(), 1);
    EXPECT_EQ(form().Current(), shown);

    Press(Qt::Key_Return); // "Další" during the pause: it ends and counts one more wrong answer
    EXPECT_FALSE(form().Timer->Enabled());
    EXPECT_EQ(form().WrongCount(), 2);
}

TEST_F(Keyboard, EnterPressesTheAnswerButtonThatHasTheFocus)
{
    ASSERT_TRUE(Trigger(TestItem(form(), 1)));
    TButton* right = RightButton(form());
    ASSERT_NE(right, nullptr);
    right->setFocus();
    ASSERT_TRUE(right->hasFocus());
    Press(Qt::Key_Return);
    EXPECT_EQ(form().Current(), 2);
    EXPECT_TRUE(form().Questions(1).Correct) << "Enter passed the question instead of pressing the focused answer";
}

TEST_F(Keyboard, CaptionsShowNoUnderlineAndTooltipsNameTheKeys)
{
    const char letters[] = "ABCDE";
    for (int r = 1; r <= MaxAnswers; ++r) {
        SCOPED_TRACE(r);
        TButton* button = TFormMainTest::Button(form(), r);
        EXPECT_EQ(button->Caption(), QString(QLatin1Char(letters[r - 1])));
        EXPECT_TRUE(button->shortcut().isEmpty());
        EXPECT_EQ(button->toolTip(),
                  QStringLiteral("Klávesa %1 nebo %2 na numerické klávesnici").arg(QLatin1Char(letters[r - 1])).arg(r));
    }
    EXPECT_EQ(form().btnNext->Caption(), QStringLiteral("Další"));
    EXPECT_EQ(form().btnNext->toolTip(), QStringLiteral("Klávesa Enter"));
}

// ---- The focus and what a screen reader hears --------------------------------------------

class Focus : public Keyboard { };

TEST_F(Focus, LandsOnTheQuestionAndInThePauseOnTheRightAnswer)
{
    ASSERT_TRUE(Trigger(LearnItem(form(), 1)));
    EXPECT_TRUE(form().memoQuestion->hasFocus());
    ASSERT_TRUE(Click(WrongButton(form())));
    ASSERT_TRUE(form().Timer->Enabled());
    const int right = RightRow(form());
    ASSERT_NE(right, 0);
    EXPECT_TRUE(TFormMainTest::Memo(form(), right)->hasFocus()) << "the right answer is not where the focus is";
    ASSERT_TRUE(FireTimer(form()));
    ASSERT_EQ(ShownPage(form()), Page::Test);
    EXPECT_TRUE(form().memoQuestion->hasFocus());
    form().btnNext->setFocus();
    ASSERT_TRUE(Click(RightButton(form())));
    if (ShownPage(form()) == Page::Test) // the run may end with this answer
        EXPECT_TRUE(form().memoQuestion->hasFocus());
}

TEST_F(Focus, EachPageTakesItWhereTheUserGoesOn)
{
    ASSERT_TRUE(Trigger(TestItem(form(), 2)));
    EXPECT_EQ(AnswerRightToTheEnd(form()), 2);
    ASSERT_EQ(ShownPage(form()), Page::Score);
    EXPECT_TRUE(form().pnlScore->hasFocus());
    EXPECT_EQ(
        form().pnlScore->accessibleDescription(),
        QStringLiteral(
            "Název testu: Dvě. Počet otázek: 2. Správných odpovědí: 2. Špatných odpovědí: 0. Počet bodů: 2 z 2."));

    ASSERT_TRUE(Trigger(LearnItem(form(), 2)));
    EXPECT_EQ(AnswerRightToTheEnd(form()), 2);
    ASSERT_EQ(ShownPage(form()), Page::Status);
    auto* list = form().lbQuestions->findChild<QListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->hasFocus());

    ASSERT_TRUE(Trigger(form().miFix)); // no correction file: no page
    ASSERT_EQ(ShownPage(form()), Page::None);
    EXPECT_TRUE(form().lbHint->hasFocus());
}

// A screen reader reads what has the focus: after each answer that is the new question.
TEST_F(Focus, AScreenReaderFindsEachNewQuestionWhereTheFocusIs)
{
    ASSERT_TRUE(Trigger(TestItem(form(), 1)));
    for (const char* expected : {"Q1", "Q2"}) {
        SCOPED_TRACE(expected);
        QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Otázka %1 z 2").arg(QLatin1Char(expected[1])));
        EXPECT_EQ(focused->text(QAccessible::Value), QString::fromLatin1(expected));
        Press(Qt::Key_A);
    }
}

// ---- Any desktop theme ---------------------------------------------------------------------

struct ThemeCase {
    const char* Name;
    bool Dark;
};

class Themes : public WindowTestWithParam<ThemeCase> {
protected:
    void SetUp() override
    {
        FPrevious = QApplication::palette();
        QApplication::setPalette(GetParam().Dark ? DarkPalette() : QApplication::style()->standardPalette());
        Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}}, 1, 0));
        Folder.Write("a.txt", MakeQuestions({"Otázka;Správně;Špatně 1;Špatně 2", "Další;R;W"}));
    }
    void TearDown() override { QApplication::setPalette(FPrevious); }

    // Every visible text of the window, against its background, in the palette it is drawn with.
    void ExpectEveryTextReads(QWidget* top)
    {
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled())
                continue;
            const QPalette& p = w->palette();
            double ratio = 0;
            if (auto* memo = dynamic_cast<TMemo*>(w))
                ratio = ContrastRatio(memo->palette().color(QPalette::Text), memo->palette().color(QPalette::Base));
            else if (qobject_cast<QAbstractButton*>(w))
                ratio = ContrastRatio(p.color(QPalette::ButtonText), p.color(QPalette::Button));
            else if (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty())
                ratio = ContrastRatio(p.color(QPalette::WindowText), p.color(QPalette::Window));
            else
                continue;
            EXPECT_GE(ratio, 4.5) << w->objectName().toStdString() << " " << w->metaObject()->className();
        }
    }

    QPalette FPrevious;
};

TEST_P(Themes, EveryTextReadsOnItsBackground)
{
    TFormMain& form = Open();
    ExpectEveryTextReads(&form); // the empty window with its hint
    ASSERT_TRUE(Trigger(LearnItem(form, 1)));
    ExpectEveryTextReads(&form);
    ASSERT_TRUE(Click(WrongButton(form)));
    ASSERT_TRUE(form.Timer->Enabled());
    const int right = RightRow(form);
    ASSERT_NE(right, 0);
    EXPECT_EQ(TFormMainTest::Memo(form, right)->Color(), clGreen);
    ExpectEveryTextReads(&form); // the pause: white on green
    ASSERT_TRUE(FireTimer(form));
    EXPECT_EQ(TFormMainTest::Memo(form, 1)->Color(), clWhite);
    ExpectEveryTextReads(&form); // after the pause: black on white, also on a dark palette
    EXPECT_EQ(AnswerRightToTheEnd(form), 2);
    ExpectEveryTextReads(&form);
}

INSTANTIATE_TEST_SUITE_P(Window, Themes, ::testing::ValuesIn(std::vector<ThemeCase>{{"light", false}, {"dark", true}}),
                         NameOfCase());

// The line that shows the focus on a text box stands out from the box on a light and a dark
// palette, on the white boxes and on the green right answer.
TEST_P(Themes, TheFocusLineOfATextBoxStandsOutFromItsBackground)
{
    TFormMain& form = Open();
    for (const QColor& background : {QColor(), clWhite, clGreen}) {
        SCOPED_TRACE(background.name().toStdString());
        if (background.isValid())
            form.memoA->SetColor(background);
        EXPECT_GE(ContrastRatio(form.memoA->FocusColor(), form.memoA->Color()), 3.0);
    }
}

TEST(Colours, TheRightAnswerAndTheWhiteBoxesReadWell)
{
    EXPECT_EQ(ReadableTextOn(clGreen), QColor(255, 255, 255));
    EXPECT_EQ(ReadableTextOn(clWhite), QColor(0, 0, 0));
    EXPECT_NEAR(ContrastRatio(QColor(255, 255, 255), clGreen), 5.14, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0, 0, 0), clGreen), 4.09, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0, 0, 0), QColor(255, 255, 255)), 21.0, 0.001);
}

// ---- Texts that do not fit ---------------------------------------------------------------

TEST(LongTexts, ShowAScrollBarOnlyWhenTheyDoNotFit)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    const QByteArray longText = QByteArray("slovo ").repeated(60); // 360 characters: four lines or more
    folder.Write("q.txt", MakeQuestions({"Krátká otázka;krátká odpověď;jiná", longText + ";" + longText + ";krátká"}));
    TFormMain form;
    form.show();
    TFormMainTest::LoadQuestions(form, "q.txt", 1);
    TFormMainTest::StartTest(form);
    QApplication::processEvents();
    const QSize questionSize = form.memoQuestion->size();
    EXPECT_FALSE(form.memoQuestion->verticalScrollBar()->isVisible());
    for (int r = 1; r <= 2; ++r)
        EXPECT_FALSE(TFormMainTest::Memo(form, r)->verticalScrollBar()->isVisible()) << r;

    ASSERT_TRUE(Click(form.btnNext));
    QApplication::processEvents();
    EXPECT_TRUE(form.memoQuestion->verticalScrollBar()->isVisible());
    EXPECT_EQ(form.memoQuestion->size(), questionSize) << "the box keeps its size";
    int scrolling = 0;
    for (int r = 1; r <= 2; ++r)
        scrolling += TFormMainTest::Memo(form, r)->verticalScrollBar()->isVisible();
    EXPECT_EQ(scrolling, 1) << "only the long answer scrolls";
}

TEST(LongTexts, ALongTitleOnTheScorePageEndsInAnEllipsisAndShowsWholeInItsTooltip)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    const QString title = QStringLiteral("Velmi dlouhý název testu, který se do skupiny výsledků nevejde celý");
    folder.Write("Test.ini", MakeCatalogue({{title.toUtf8(), "a.txt"}, {"Krátký", "a.txt"}}));
    folder.Write("a.txt", MakeQuestions({"Q;R;W"}));
    TFormMain form;
    form.show();
    ASSERT_TRUE(Trigger(TestItem(form, 1)));
    ASSERT_TRUE(Click(form.btnNext));
    ASSERT_EQ(ShownPage(form), Page::Score);
    EXPECT_TRUE(form.lbTitle->text().endsWith(QChar(0x2026))) << Str(form.lbTitle->text());
    EXPECT_EQ(form.lbTitle->toolTip(), title);
    EXPECT_LE(form.lbTitle->geometry().right(), form.GroupBox1->width());

    // Wider, the window shows more of it; a short title needs no tooltip.
    const int shownBefore = form.lbTitle->text().size();
    form.resize(form.width() + 200, form.height());
    QApplication::processEvents();
    EXPECT_GT(form.lbTitle->text().size(), shownBefore);
    ASSERT_TRUE(Trigger(TestItem(form, 2)));
    ASSERT_TRUE(Click(form.btnNext));
    EXPECT_EQ(form.lbTitle->text(), QStringLiteral("Krátký"));
    EXPECT_TRUE(form.lbTitle->toolTip().isEmpty());
}

// ---- The empty window --------------------------------------------------------------------

struct HintCase {
    const char* Name;
    std::function<void(const ProgramFolder&)> Make;
    QString Hint;
};

class EmptyWindow : public WindowTestWithParam<HintCase> { };

TEST_P(EmptyWindow, SaysWhereToStartOrWhyThereAreNoTests)
{
    GetParam().Make(Folder);
    TFormMain& form = Open();
    ASSERT_EQ(ShownPage(form), Page::None);
    EXPECT_TRUE(form.lbHint->Visible());
    EXPECT_EQ(form.lbHint->Caption(), GetParam().Hint);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

const QString NoTests = QStringLiteral(", proto nabídky Test a Učení neobsahují žádné testy.");

INSTANTIATE_TEST_SUITE_P(
    Window, EmptyWindow,
    ::testing::ValuesIn(std::vector<HintCase>{
        {"a catalogue with tests",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}}));
         },
         QStringLiteral("Vyberte test v nabídce Test nebo Učení.")},
        {"no catalogue", [](const ProgramFolder&) {},
         QStringLiteral("Ve složce programu není katalog testů Test.ini") + NoTests},
        {"a catalogue that cannot be read", [](const ProgramFolder& f) { QDir(f.Path()).mkdir("Test.ini"); },
         QStringLiteral("Katalog testů Test.ini nejde přečíst") + NoTests},
        {"no Count", [](const ProgramFolder& f) { f.Write("Test.ini", "[Tests]\r\nTimeout=3\r\n"); },
         QStringLiteral("V katalogu testů Test.ini chybí v sekci [Tests] počet testů Count, nebo to není číslo") +
             NoTests},
        {"a Count that is no number", [](const ProgramFolder& f) { f.Write("Test.ini", "[Tests]\r\nCount=dva\r\n"); },
         QStringLiteral("V katalogu testů Test.ini chybí v sekci [Tests] počet testů Count, nebo to není číslo") +
             NoTests},
        {"a Count of 0", [](const ProgramFolder& f) { f.Write("Test.ini", "[Tests]\r\nCount=0\r\n"); },
         QStringLiteral("Katalog testů Test.ini uvádí počet testů Count=0") + NoTests},
        {"a catalogue longer than 16 MiB",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}}) + QByteArray(17 * 1024 * 1024, ';') + "\r\n");
         },
         QStringLiteral("Katalog testů Test.ini je delší než 16 MiB, víc program nenačte. Řádky od 9 dál nebyly "
                        "přečteny. Vyberte test v nabídce Test nebo Učení.")},
        {"a catalogue longer than 16 MiB with its Count beyond",
         [](const ProgramFolder& f) {
             f.Write("Test.ini", "[Tests]\r\n" + QByteArray(17 * 1024 * 1024, ';') + "\r\nCount=1\r\n");
         },
         QStringLiteral("Katalog testů Test.ini je delší než 16 MiB, víc program nenačte. Řádky od 2 dál nebyly "
                        "přečteny. V katalogu testů Test.ini chybí v sekci [Tests] počet testů Count, nebo to není "
                        "číslo") +
             NoTests},
    }),
    NameOfCase());

TEST_F(WindowTest, TheHintAfterACommandThatFoundNothingSaysWhy)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Chybí", "missing.txt"}, {"Prázdný", "empty.txt"}}));
    Folder.Write("empty.txt", "");
    TFormMain& form = Open();

    ASSERT_TRUE(Trigger(form.miFix)); // before any learning run
    EXPECT_EQ(Dialogs.Texts(), std::vector<QString>{OpenFailureText("Test.fix")}) << "the error box stays";
    ASSERT_EQ(ShownPage(form), Page::None);
    EXPECT_EQ(form.lbHint->Caption(),
              QStringLiteral("Soubor oprav Test.fix zatím neexistuje. Vznikne na konci prvního učení, které dojde do "
                             "konce, a Opravy pak nabídnou otázky, ve kterých se chybovalo."));

    Folder.Write("Test.fix", "");
    ASSERT_TRUE(Trigger(form.miFix));
    EXPECT_EQ(form.lbHint->Caption(),
              QStringLiteral("V souboru oprav Test.fix nejsou žádné otázky: v posledním učení nebyla žádná chyba."));

    ASSERT_TRUE(Trigger(TestItem(form, 1)));
    EXPECT_EQ(form.lbHint->Caption(),
              QStringLiteral("Soubor s otázkami se nepodařilo otevřít. Vyberte jiný test v nabídce Test nebo Učení."));
    ASSERT_TRUE(Trigger(LearnItem(form, 2)));
    EXPECT_EQ(form.lbHint->Caption(),
              QStringLiteral("Vybraný test neobsahuje žádné otázky. Vyberte jiný test v nabídce Test nebo Učení."));

    // Out of the way of the pages.
    Folder.Write("empty.txt", MakeQuestions({"Q;R;W"}));
    ASSERT_TRUE(Trigger(TestItem(form, 2)));
    ASSERT_EQ(ShownPage(form), Page::Test);
    EXPECT_FALSE(form.lbHint->Visible());
}

// ---- Everything on the screen ------------------------------------------------------------

TEST_F(WindowTest, TheWindowKeepsItsSizeWhereItFitsAndScrollsWhereItDoesNot)
{
    TFormMain& form = Open();
    const QSize designSize = form.size();
    form.FitOnScreen(QRect(100, 50, 1200, 800));
    EXPECT_FALSE(form.Scrolls());
    EXPECT_EQ(form.size(), designSize);
    EXPECT_TRUE(QRect(100, 50, 1200, 800).contains(form.frameGeometry())) << "not on the screen";

    // A small screen, as at scale factor 3 on 1366 × 768: the window fits it and scrolls.
    const QRect small(0, 0, 455, 240);
    form.FitOnScreen(small);
    EXPECT_TRUE(form.Scrolls());
    EXPECT_LE(form.frameGeometry().width(), small.width());
    EXPECT_LE(form.frameGeometry().height(), small.height());
    EXPECT_GE(form.frameGeometry().left(), small.left());
    EXPECT_GE(form.frameGeometry().top(), small.top());
    // Every control can still be reached: the client area is whole inside the scroll area.
    EXPECT_EQ(form.Client()->height(), designSize.height() - form.menuBar()->height());
}

// The window at scale factor 2 on a screen of 1024 × 440: only the height does not fit. The
// content scrolls up and down only, the scroll area is no stop of the tab order, and the
// focus, given by the program or by Tab, brings its control into view whole, as near the top
// of the content as that allows.
TEST_F(WindowTest, OnAScreenTooLowTheContentScrollsOnlyUpAndDownAndFollowsTheFocus)
{
    Folder.Write("Test.ini", MakeCatalogue({{"A", "a.txt"}}, 10));
    Folder.Write("a.txt", MakeQuestions({"Q1;R;W2;W3;W4;W5", "Q2;R;W2;W3;W4;W5"}));
    TFormMain& form = Open();
    form.FitOnScreen(QRect(0, 0, 512, 220));
    ASSERT_TRUE(form.Scrolls());
    auto* scroller = form.findChild<QScrollArea*>(QStringLiteral("clientScroller"));
    ASSERT_NE(scroller, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << "the content scrolls sideways";
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroller->focusPolicy(), Qt::NoFocus);

    const auto inView = [scroller](QWidget* w) {
        const QRect r(w->mapTo(scroller->viewport(), QPoint(0, 0)), w->size());
        return scroller->viewport()->rect().contains(r);
    };
    ASSERT_TRUE(Trigger(LearnItem(form, 1)));
    QApplication::processEvents();
    EXPECT_TRUE(inView(form.memoQuestion));
    // The focus that the program gives (as to the green answer in the pause) brings its
    // control into view, here the bottom row's box from the top of the page.
    ASSERT_FALSE(inView(form.memoE));
    form.memoE->SetFocus();
    QApplication::processEvents();
    EXPECT_TRUE(inView(form.memoE)) << "the focused box is out of view";
    form.memoQuestion->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(inView(form.memoQuestion));
    const int bottomRow = 5;
    const int right = RightRow(form);
    const int wrong = right == bottomRow ? 1 : bottomRow;
    ASSERT_TRUE(Click(TFormMainTest::Button(form, wrong)));
    ASSERT_TRUE(form.Timer->Enabled());
    QApplication::processEvents();
    EXPECT_TRUE(inView(TFormMainTest::Memo(form, right))) << "the green answer has the focus out of view";

    // After each Tab the content stands as near its top as shows the control whole (with its
    // focus line): what is above it stays in view as far as the height allows, and Tab back to
    // a control high on the page brings back what was above it (the question above A).
    for (int step = 0; step < 14; ++step) {
        SCOPED_TRACE(step);
        QWidget* from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        QTest::keyClick(from, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), next);
        EXPECT_TRUE(inView(next)) << Str(next->objectName());
        const QRect r(next->mapTo(form.Client(), QPoint(0, 0)), next->size());
        const int nearestTop = std::max(0, std::min(r.bottom() + 1 + 2 - scroller->viewport()->height(), r.top() - 2));
        EXPECT_EQ(scroller->verticalScrollBar()->value(), nearestTop) << Str(next->objectName());
    }
}

TEST(Dialogs, ABoxForAVeryLongFileNameFitsTheScreen)
{
    const QString name = QString(2000, QLatin1Char('x')) + QStringLiteral(".txt");
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QRect shown;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->frameGeometry();
        text = box->text();
        box->reject();
    });
    ShowErrorDialog(QStringLiteral("Nepodařilo se otevřít soubor ") + name);
    ASSERT_FALSE(shown.isNull()) << "no box was shown";
    EXPECT_TRUE(available.contains(shown))
        << shown.width() << "x" << shown.height() << " on " << available.width() << "x" << available.height();
    // The name loses its middle, and both ends stay.
    const QString plain = QString(text).remove(QChar(0x200B));
    EXPECT_TRUE(plain.startsWith(QStringLiteral("Nepodařilo se otevřít soubor xxxx"))) << Str(plain);
    EXPECT_TRUE(plain.endsWith(QStringLiteral("xxxx.txt"))) << Str(plain);
    EXPECT_TRUE(plain.contains(QChar(0x2026)));
}

} // namespace
