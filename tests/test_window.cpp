// SPDX-License-Identifier: MIT
// The window at start-up: menus built from the catalogue, the layout and how it follows the
// window's width, the exception handler at the event boundary, dialogs and label captions.

#include "TestSupport.h"

#include "Application.h"
#include "Exceptions.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---- Menus --------------------------------------------------------------------------------

std::vector<CatalogueEntry> NumberedTests(int count)
{
    // NumberedTests(2) gives "Téma 1" with t1.txt and "Téma 2" with t2.txt, and 0 gives an empty
    // list. The question files are never written, so the menus have to be built from the catalogue
    // alone.
    std::vector<CatalogueEntry> tests;
    // Counting from 1 matches the numbers that MenusBuilt expects in the titles, the item names
    // and the tags.
    for (int n = 1; n <= count; ++n)
        tests.push_back({"Téma " + QByteArray::number(n), "t" + QByteArray::number(n) + ".txt", 1});
    return tests;
}

// Checks a plain item twice over: its name must agree with the Qt object name, and its caption
// with the action's text. It rejects separators, so the dividing lines and a "-" title have to be
// checked by hand.
void ExpectItem(const TMenuItem* item, const QString& name, const QString& caption, int tag)
{
    // A fatal failure returns from this helper only. A null item is therefore not dereferenced
    // below, but the calling test carries on with its next check.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Str(item->Name()), Str(name));
    EXPECT_EQ(Str(item->objectName()), Str(name));
    EXPECT_EQ(Str(item->Caption()), Str(caption));
    EXPECT_EQ(Str(item->text()), Str(caption));
    EXPECT_EQ(item->Tag, tag);
    EXPECT_FALSE(item->isSeparator());
}

// One state of the catalogue and the menus it must lead to. WriteCatalogue separates a missing
// Test.ini from one that was written, and Shown is lower than Written only where the list is cut.
struct MenuCase {
    const char* Name;
    bool WriteCatalogue;
    int Written; // tests listed in the catalogue
    int Shown;   // items per menu
};

class MenusBuilt : public WindowTestWithParam<MenuCase> { };

// For the case of 45 tests the Test menu must hold 2 + 30 = 32 items and the Učení menu 3 + 30 =
// 33, so nothing beyond the thirtieth test appears in either.
TEST_P(MenusBuilt, FromTheCatalogue)
{
    const MenuCase& c = GetParam();
    // The catalogue must be on disk before the form is constructed: the menus are inspected
    // straight after the constructor, without showing the window or running events.
    if (c.WriteCatalogue)
        Folder.Write("Test.ini", MakeCatalogue(NumberedTests(c.Written)));
    TFormMain form;

    // Soubor › Konec.
    ASSERT_EQ(form.miFile->Count(), 1);
    ExpectItem(form.miFile->Items(0), "miExit", "&Konec", 0);

    // Test › Vše, separator, the tests.
    ASSERT_EQ(form.miTest->Count(), 2 + c.Shown);
    ExpectItem(form.miTest->Items(0), "miTestAll", "&Vše", 0);
    EXPECT_EQ(form.miTest->Items(0), form.miTestAll);
    ASSERT_NE(form.miTest->Items(1), nullptr);
    // ExpectItem refuses separators, so this one is checked directly, after a null check that ends
    // the test.
    EXPECT_TRUE(form.miTest->Items(1)->isSeparator());
    EXPECT_EQ(form.miTest->Items(1), form.miN1);

    // Učení › Vše, Opravy, separator, the tests.
    ASSERT_EQ(form.miLearn->Count(), 3 + c.Shown);
    ExpectItem(form.miLearn->Items(0), "miLearnAll", "&Vše", 0);
    EXPECT_EQ(form.miLearn->Items(0), form.miLearnAll);
    ExpectItem(form.miLearn->Items(1), "miFix", "&Opravy", 0);
    EXPECT_EQ(form.miLearn->Items(1), form.miFix);
    ASSERT_NE(form.miLearn->Items(2), nullptr);
    EXPECT_TRUE(form.miLearn->Items(2)->isSeparator());

    // The indexes start after the fixed items while n starts at 1. Test 1 is therefore item 2 of
    // the Test menu and item 3 of Učení, and test 30 is item 31 and item 32, the last ones.
    for (int n = 1; n <= c.Shown; ++n) {
        SCOPED_TRACE("test " + std::to_string(n));
        const QString title = QStringLiteral("Téma %1").arg(n);
        ExpectItem(form.miTest->Items(1 + n), QStringLiteral("miTest%1").arg(n), title, n);
        ExpectItem(form.miLearn->Items(2 + n), QStringLiteral("miLearn%1").arg(n), title, n);
    }

    // The menu bar holds Soubor, Test, Učení in that order.
    const QList<QAction*> bar = form.MainMenu->Bar()->actions();
    // A fatal check, because the three lines after it index the list.
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0], form.miFile);
    EXPECT_EQ(bar[1], form.miTest);
    EXPECT_EQ(bar[2], form.miLearn);
    // Holds for the case without Test.ini too: a missing catalogue gives menus without tests, but
    // no message.
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// 30 and 45 stand on either side of the limit: 30 tests fit exactly, while 45 must be cut to the
// first 30.
INSTANTIATE_TEST_SUITE_P(Menus, MenusBuilt,
                         ::testing::Values(MenuCase{"no Test.ini", false, 0, 0}, MenuCase{"3 tests", true, 3, 3},
                                           MenuCase{"30 tests", true, 30, 30}, MenuCase{"45 tests", true, 45, 30}),
                         NameOfCase());

using Menus = WindowTest;

TEST_F(Menus, UnusualTitles)
{
    // An entry's position decides its tag and the number in its name, so the order here must match
    // the checks below. The fifth title is given as raw Windows-1250 bytes. A hex escape swallows
    // every hex digit after it, so a letter from a to f placed directly behind one would change
    // the byte.
    Folder.Write("Test.ini", MakeCatalogue({{"Stejný", "a.txt"},
                                            {"Stejný", "b.txt"},
                                            {"-", "c.txt"},
                                            {"A&B", "d.txt"},
                                            {"\x9Elu\x9Dou\xE8k\xFD k\xF9\xF2", "e.txt"},
                                            {"", "f.txt"}}));
    TFormMain form;
    ASSERT_EQ(form.miTest->Count(), 2 + 6);
    ASSERT_EQ(form.miLearn->Count(), 3 + 6);
    // Both menus list the same tests, so one set of checks serves both. Only the index of the
    // first test and the prefix of the names differ.
    for (TMenuItem* menu : {form.miTest, form.miLearn}) {
        SCOPED_TRACE(menu->Name().toStdString());
        // Vše and a separator come before the tests in the Test menu, and Vše, Opravy and a
        // separator in Učení. The "-" title, third in the catalogue, is thus item 4 of the first
        // menu and item 5 of the second.
        const int first = menu == form.miTest ? 2 : 3;
        const QString prefix = menu == form.miTest ? QStringLiteral("miTest") : QStringLiteral("miLearn");

        // Duplicate titles give two items, each with its own tag.
        ExpectItem(menu->Items(first), prefix + "1", QStringLiteral("Stejný"), 1);
        ExpectItem(menu->Items(first + 1), prefix + "2", QStringLiteral("Stejný"), 2);

        // "-" makes a separator, which still carries its name and tag.
        TMenuItem* dash = menu->Items(first + 2);
        // In the test body itself a fatal failure ends the whole test, so the other menu is not
        // checked after it.
        ASSERT_NE(dash, nullptr);
        EXPECT_TRUE(dash->isSeparator());
        EXPECT_EQ(dash->Name(), prefix + "3");
        EXPECT_EQ(dash->Tag, 3);

        // "&" stays the accelerator marker of the action's text.
        ExpectItem(menu->Items(first + 3), prefix + "4", QStringLiteral("A&B"), 4);

        // A Windows-1250 title is decoded for display.
        ExpectItem(menu->Items(first + 4), prefix + "5", QStringLiteral("žluťoučký kůň"), 5);

        // An empty title gives an empty item, not a separator.
        ExpectItem(menu->Items(first + 5), prefix + "6", QString(), 6);
    }
}

// A drop-down frees its window when it closes; it must open again and still run its commands,
// whether it was closed by Escape or by choosing an item.
TEST_F(Menus, ADropDownOpensAgainAfterItsWindowWasFreed)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt"}, {"Dva", "b.txt"}}));
    // The files differ in length so that the number of questions tells which command ran: 2 for
    // Jedna, 3 for Dva and 2 + 3 = 5 for Vše.
    Folder.Write("a.txt", MakeQuestions({"A1;R", "A2;R"}));
    Folder.Write("b.txt", MakeQuestions({"B1;R", "B2;R", "B3;R"}));
    TFormMain& form = Open();
    QMenu* menu = form.miTest->Submenu();
    ASSERT_NE(menu, nullptr);
    // popup() does not wait for the menu to be closed, so the helper waits up to two seconds for
    // it to appear. Callers assert the result, as keys sent to a menu that is not open would prove
    // nothing.
    auto open = [&] {
        menu->popup(form.mapToGlobal(QPoint(10, 10)));
        return QTest::qWaitFor([&] { return menu->isVisible(); }, 2000);
    };

    ASSERT_TRUE(open());
    // The window must exist while the menu is open. Without this check the null handle expected
    // after Escape could also mean that there never was one.
    EXPECT_NE(menu->windowHandle(), nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->windowHandle(), nullptr) << "the closed drop-down keeps its window";

    // Items in menu order: Vše, the separator, Jedna, Dva.
    const struct {
        // Down steps over the separator, so one press reaches Vše, two reach Jedna and three reach
        // Dva. The expected question counts follow from that: 5, 2 and 3.
        int downPresses;
        int questions;
    } choices[] = {{1, 5}, {3, 3}, {2, 2}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.downPresses);
        // The first round opens the menu after Escape closed it, and the later rounds after an
        // item was chosen, which covers both ways of closing.
        ASSERT_TRUE(open());
        for (int i = 0; i < choice.downPresses; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        // No events are processed between this key and the checks, so the menu must be closed and
        // the command finished by the time keyClick returns.
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(menu->windowHandle(), nullptr);
        EXPECT_EQ(form.QuestionCount(), choice.questions);
        EXPECT_TRUE(form.pnlTest->Visible());
    }
}

// ---- The window's layout ------------------------------------------------------------------

using Window = WindowTest;

TEST_F(Window, LayoutAtStartUp)
{
    // The 4 is the interval written to the catalogue, in seconds. It comes back at the end of the
    // test as a timer interval of 4000 ms.
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt"}}, 4));
    TFormMain& form = Open();
    // Lets the events still pending from showing the window run before any geometry is read.
    QApplication::processEvents();

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Test"));

    // All three pages hidden at start.
    EXPECT_FALSE(form.pnlTest->Visible());
    EXPECT_FALSE(form.pnlScore->Visible());
    EXPECT_FALSE(form.pnlStatus->Visible());

    // Design geometry at the default width.
    struct Box {
        // geometry() is relative to the parent widget, so a control's rectangle leaves out its
        // parent's own offset. Only the first and last answer rows are listed. Their tops, 74 and
        // 234, lie 160 apart, which is 40 for each of the four steps between five rows.
        const char* name;
        QWidget* widget;
        QRect rect;
    } boxes[] = {
        {"btnA", form.btnA, {7, 74, 33, 33}},
        {"btnE", form.btnE, {7, 234, 33, 33}},
        {"memoA", form.memoA, {51, 74, 468, 33}},
        {"memoE", form.memoE, {51, 234, 468, 33}},
        {"memoQuestion", form.memoQuestion, {7, 34, 512, 33}},
        {"btnNext", form.btnNext, {446, 274, 75, 25}},
        {"pnlNo", form.pnlNo, {7, 6, 113, 21}},
        {"pnlRight", form.pnlRight, {287, 6, 113, 21}},
        {"pnlWrong", form.pnlWrong, {407, 6, 113, 21}},
        {"lbQuestions", form.lbQuestions, {7, 34, 512, 263}},
        {"Label1", form.Label1, {104, 16, 313, 24}},
        {"GroupBox1", form.GroupBox1, {104, 48, 313, 153}},
        {"pnlTest", form.pnlTest, {2, 5, 528, 305}},
    };
    // The check is not fatal, so one run reports every control that is out of place, each under
    // its name.
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.widget->geometry(), b.rect);
    }

    // Answer buttons carry their rows' numbers until a question mixes them; "Další" is 0.
    TButton* buttons[] = {form.btnA, form.btnB, form.btnC, form.btnD, form.btnE};
    const char* letters[] = {"A", "B", "C", "D", "E"};
    // r counts from 0 and tags from 1, so btnA has tag 1 and btnE has tag 5. The Button helper
    // must find the same button by that number.
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(letters[r]);
        EXPECT_EQ(buttons[r]->Tag, r + 1);
        EXPECT_EQ(buttons[r]->Caption(), QString::fromLatin1(letters[r]));
        EXPECT_EQ(TFormMainTest::Button(form, r + 1), buttons[r]);
    }
    EXPECT_EQ(form.btnNext->Tag, 0);
    EXPECT_EQ(form.btnNext->Caption(), QStringLiteral("Další"));

    // Captions of the fixed labels and the initial ones of the value labels.
    struct Caption {
        // The labels that show values start with their own names as captions. None of the captions
        // contains "&", which is why the accessible name can be compared with the same text; the
        // Mnemonics tests cover the case where the two differ.
        TLabel* label;
        const char* text;
    } captions[] = {
        {form.Label1, "Výsledek testu"},
        {form.lbTitleT, "Název testu"},
        {form.lbCountT, "Počet otázek"},
        {form.lbRightT, "Správných odpovědí"},
        {form.lbWrongT, "Špatných odpovědí"},
        {form.lbScoreT, "Počet bodů"},
        {form.lbWrongAns, "Problematické otázky"},
        {form.lbTitle, "lbTitle"},
        {form.lbCount, "lbCount"},
        {form.lbRight, "lbRight"},
        {form.lbWrong, "lbWrong"},
        {form.lbScore, "lbScore"},
    };
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Str(c.label->Caption()), c.text);
        EXPECT_EQ(Str(c.label->accessibleName()), c.text);
    }

    // The timer is off, with the catalogue's interval.
    EXPECT_FALSE(form.Timer->Enabled());
    // Has the interval although the timer is off: the setting is applied at start-up, before any
    // page needs it.
    EXPECT_EQ(form.Timer->Interval(), 4000);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

TEST_F(Window, HeightIsFixedAndWidthHasALowerBound)
{
    TFormMain& form = Open();
    QApplication::processEvents();

    // Equal bounds are what make the height fixed. The resizes below confirm that they take
    // effect.
    EXPECT_EQ(form.minimumHeight(), form.maximumHeight());
    // The limit of 500 includes the window frame, but Qt's width() and minimumWidth() do not, so
    // the frame's share is taken off.
    EXPECT_EQ(form.minimumWidth(), 500 - TForm::FrameWidth);

    const int height = form.height();
    // Both directions are tried, since a lower bound alone would still let the window grow and an
    // upper one alone would let it shrink.
    form.resize(form.width(), height + 120);
    QApplication::processEvents();
    EXPECT_EQ(form.height(), height);
    form.resize(form.width(), height - 120);
    QApplication::processEvents();
    EXPECT_EQ(form.height(), height);

    // A request below the bound must end exactly on it, not be ignored: the width becomes 500 less
    // the frame.
    form.resize(300, height);
    QApplication::processEvents();
    EXPECT_EQ(form.width(), 500 - TForm::FrameWidth);
}

// The controls that follow the window's width, with their geometry before a resize.
struct Tracked {
    // More than a label for traces: ExpectFollowedWidth looks this name up to decide how the
    // control should react. An entry renamed here must be renamed in its lists as well.
    const char* name;
    QWidget* widget;
    QRect before;
};

// Call this before the resize, because it records the geometry at the moment of the call. The
// pointers still belong to the form, so the result must not be used after the form is gone.
std::vector<Tracked> TrackedControls(TFormMain& form)
{
    std::vector<Tracked> t = {
        {"pnlTest", form.pnlTest, {}},
        {"pnlScore", form.pnlScore, {}},
        {"pnlStatus", form.pnlStatus, {}},
        {"memoA", form.memoA, {}},
        {"memoE", form.memoE, {}},
        {"memoQuestion", form.memoQuestion, {}},
        {"lbQuestions", form.lbQuestions, {}},
        {"GroupBox1", form.GroupBox1, {}},
        {"Label1", form.Label1, {}},
        {"btnNext", form.btnNext, {}},
        {"pnlRight", form.pnlRight, {}},
        {"pnlWrong", form.pnlWrong, {}},
        {"pnlRightS", form.pnlRightS, {}},
        {"pnlWrongS", form.pnlWrongS, {}},
        {"btnA", form.btnA, {}},
        {"pnlNo", form.pnlNo, {}},
    };
    // Fills in the rectangles in one pass, so the table above only has to pair names with widgets.
    for (Tracked& c : t)
        c.before = c.widget->geometry();
    return t;
}

// Works out where each control should be from its recorded rectangle. With a delta of 100, memoA
// grows from 468 to 568, btnNext moves from 446 to 546 at the same size, and btnA, which is in
// neither list, must stay where it was.
void ExpectFollowedWidth(const std::vector<Tracked>& controls, int delta)
{
    const QStringList widened = {"pnlTest",      "pnlScore",    "pnlStatus", "memoA", "memoE",
                                 "memoQuestion", "lbQuestions", "GroupBox1", "Label1"};
    const QStringList moved = {"btnNext", "pnlRight", "pnlWrong", "pnlRightS", "pnlWrongS"};
    for (const Tracked& c : controls) {
        SCOPED_TRACE(c.name);
        const QRect now = c.widget->geometry();
        QRect expected = c.before;
        // setWidth keeps the left edge and moveLeft keeps the size. setLeft would be wrong for the
        // second group, as it holds the right edge still and changes the width.
        if (widened.contains(QLatin1String(c.name)))
            expected.setWidth(c.before.width() + delta);
        else if (moved.contains(QLatin1String(c.name)))
            expected.moveLeft(c.before.left() + delta);
        EXPECT_EQ(now, expected);
    }
}

TEST_F(Window, ControlsFollowTheWidthOfAVisiblePage)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt"}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1;W2;W3;W4"}));
    TFormMain& form = Open();
    QApplication::processEvents();
    Trigger(form.miLearnAll);
    ASSERT_TRUE(form.pnlTest->Visible());
    QApplication::processEvents();

    // Taken while the test page is visible and the other two are hidden, so hidden controls must
    // already have their design geometry.
    const std::vector<Tracked> controls = TrackedControls(form);
    const int before = form.width();
    form.resize(before + 100, form.height());
    QApplication::processEvents();
    // The growth is measured, not assumed, and then checked, so a window that refused the new size
    // fails here and not in each control.
    const int delta = form.width() - before;
    ASSERT_EQ(delta, 100);

    // The test page is on screen now; the other pages follow when they are shown.
    Click(RightButton(form)); // the only question right: the problem list
    ASSERT_TRUE(form.pnlStatus->Visible());
    // Run as a test, the same single question leads to the score page, so by now each of the three
    // pages has been on screen at the new width.
    Trigger(form.miTestAll);
    Click(RightButton(form));
    ASSERT_TRUE(form.pnlScore->Visible());
    QApplication::processEvents();
    ExpectFollowedWidth(controls, delta);

    // Back to the design width: every control returns to where it was.
    form.resize(before, form.height());
    QApplication::processEvents();
    Trigger(form.miLearnAll);
    ASSERT_TRUE(form.pnlTest->Visible());
    QApplication::processEvents();
    ExpectFollowedWidth(TrackedControls(form), 0);
    // Fixed numbers from the design geometry, one for each kind of control: one that widens, one
    // that moves and one that stays.
    EXPECT_EQ(form.memoA->width(), 468);
    EXPECT_EQ(form.btnNext->x(), 446);
    EXPECT_EQ(form.btnA->geometry(), QRect(7, 74, 33, 33));
}

TEST_F(Window, PagesShownAfterAResizeHaveTheNewWidth)
{
    Folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt"}}));
    Folder.Write("a.txt", MakeQuestions({"Q1;R1;W1"}));
    TFormMain& form = Open();
    QApplication::processEvents();

    // Widen while every page is hidden, then show each page as a user reaches it.
    const std::vector<Tracked> controls = TrackedControls(form);
    const int before = form.width();
    form.resize(before + 57, form.height());
    QApplication::processEvents();
    const int delta = form.width() - before;
    ASSERT_EQ(delta, 57);

    // One question per file keeps the path short: a single right answer ends the test on the score
    // page, and in learning it leads to the problem list.
    Trigger(form.miTestAll);
    ASSERT_TRUE(form.pnlTest->Visible());
    Click(RightButton(form));
    ASSERT_TRUE(form.pnlScore->Visible());
    Trigger(form.miLearnAll);
    Click(RightButton(form));
    ASSERT_TRUE(form.pnlStatus->Visible());
    Trigger(form.miTestAll); // and the test page once more, last
    ASSERT_TRUE(form.pnlTest->Visible());
    QApplication::processEvents();
    ExpectFollowedWidth(controls, delta);
    EXPECT_TRUE(Dialogs.Dialogs().empty());
}

// ---- The exception handler ------------------------------------------------------------------

TEST(ExceptionHandler, ShowsTheMessageAndTheProgramGoesOn)
{
    struct Case {
        const char* name;
        // A std::function lets one table throw unrelated types, down to a plain int that carries
        // no message at all.
        std::function<void()> raise;
        // The dialog text is the message closed by a full stop, which is added only if the message
        // does not end with one. "a.b" becomes "a.b." because inner stops do not count, while
        // "Soubor je poškozen." stays as it is.
        QString text;
    } cases[] = {
        {"EInOutError 5", [] { throw EInOutError(5); }, QStringLiteral("I/O error 5.")},
        {"EInOutError EACCES", [] { throw EInOutError(EACCES); }, QStringLiteral("File access denied.")},
        {"message with a full stop", [] { throw Exception(QStringLiteral("Soubor je poškozen.")); },
         QStringLiteral("Soubor je poškozen.")},
        {"message with inner stops", [] { throw Exception(QStringLiteral("a.b")); }, QStringLiteral("a.b.")},
        {"std::runtime_error", [] { throw std::runtime_error("boom"); }, QStringLiteral("boom.")},
        {"std::bad_alloc", [] { throw std::bad_alloc(); }, QString::fromLocal8Bit(std::bad_alloc().what()) + "."},
        {"not an exception object", [] { throw 42; }, QStringLiteral("Unknown error.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the count of one dialog below belongs to this exception
        // alone.
        DialogRecorder dialogs;
        TObject sender;
        TObject* seen = nullptr;
        bool before = false;
        // The handler notes its sender before it throws. This shows that Dispatch really called it
        // with the object given and that the dialog came from the exception raised inside.
        Application::Dispatch(
            [&](TObject* s) {
                seen = s;
                before = true;
                c.raise();
            },
            &sender);
        // Dispatch returned normally: the program goes on.
        EXPECT_TRUE(before);
        EXPECT_EQ(seen, &sender);
        ASSERT_EQ(dialogs.Dialogs().size(), 1u);
        // Exceptions have a dialog kind of their own and the program's title as caption, unlike
        // ShowErrorDialog, whose caption is "Error".
        EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::Exception);
        EXPECT_EQ(dialogs.Dialogs()[0].Caption, Application::Title());
        EXPECT_EQ(Str(dialogs.Dialogs()[0].Text), Str(c.text));
    }
}

TEST(ExceptionHandler, NothingIsShownWhenTheHandlerSucceeds)
{
    DialogRecorder dialogs;
    int calls = 0;
    Application::Dispatch([&](TObject*) { ++calls; }, nullptr);
    // An event with no handler must be passed over quietly: calls stays at 1 and no dialog reports
    // an empty call.
    Application::Dispatch(TNotifyEvent(), nullptr); // no handler at all
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

TEST(ExceptionHandler, ARaisingMenuHandlerLeavesTheWindowUsable)
{
    // Declared before the form so that they are destroyed after it: the folder and the recorder
    // last for the form's whole life.
    ProgramFolder folder;
    DialogRecorder dialogs;
    folder.Write("Test.ini", MakeCatalogue({{"Jedna", "a.txt"}}));
    folder.Write("a.txt", MakeQuestions({"Q1;R1;W1"}));
    TFormMain form;
    form.show();
    // Replaces the form's own handler, so the exception travels the real way from a menu command
    // to the dialog. ENOSPC has no wording of its own and is shown by its number, 28.
    form.miTestAll->OnClick = [](TObject*) { throw EInOutError(ENOSPC); };
    Trigger(form.miTestAll);
    ASSERT_EQ(dialogs.Texts(), std::vector<QString>{QStringLiteral("I/O error 28.")});

    // Another command still works.
    Trigger(form.miLearnAll);
    EXPECT_TRUE(form.pnlTest->Visible());
    EXPECT_EQ(form.QuestionCount(), 1);
    // Still the one dialog from the raising command, so the second command ran without a message.
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);
}

TEST(Application, TitleFromExecutable)
{
    struct Case {
        // The directory is dropped before the first full stop is looked for: "/x.d/Prog" gives
        // "Prog", and "/x/my.prog.bin" gives "my". "tEsT_2" becomes "test_2" because its first
        // letter is kept, not raised to a capital.
        const char* path;
        const char* title;
    } cases[] = {
        // Up to the first full stop; the first letter as it is, the rest in lower case.
        {"/x/Test", "Test"},   {"/x/TEST.EXE", "Test"}, {"/x/my.prog.bin", "my"},
        {"/x/quiz", "quiz"},   {"/x/Quiz", "Quiz"},     {"/x/y/tEsT_2", "test_2"},
        {"/x/Q", "Q"},         {"/x.d/Prog", "Prog"}, // a full stop in a directory name does not count
        {"/x/ČTENÍ", "Čtení"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Str(Application::TitleFromExecutable(QString::fromUtf8(c.path))), c.title);
    }
}

TEST(EInOutError, MessagesForSystemErrors)
{
    struct Case {
        const char* name;
        // Several codes share one message, and a code without a wording falls back to "I/O error"
        // and its number. The texts have no full stop here; it is added only when Dispatch shows
        // them.
        int code;
        const char* message;
    } cases[] = {
        {"ENOENT", ENOENT, "File not found"},
        {"ENAMETOOLONG", ENAMETOOLONG, "Invalid filename"},
        {"EINVAL", EINVAL, "Invalid filename"},
        {"EMFILE", EMFILE, "Too many open files"},
        {"ENFILE", ENFILE, "Too many open files"},
        {"EACCES", EACCES, "File access denied"},
        {"EPERM", EPERM, "File access denied"},
        {"EROFS", EROFS, "File access denied"},
        {"EIO", EIO, "I/O error 5"},
        {"ENOSPC", ENOSPC, "I/O error 28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EInOutError::MessageFor(c.code), QString::fromLatin1(c.message));
        const EInOutError e(c.code);
        EXPECT_EQ(e.ErrorCode(), c.code);
        EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        // what() must give the same text as Message(), for code that catches the error as a
        // std::exception.
        EXPECT_STREQ(e.what(), c.message);
    }
}

// ---- Dialogs and captions -------------------------------------------------------------------

TEST(Dialogs, ErrorDialogHasCaptionError)
{
    DialogRecorder dialogs;
    // The text must reach the dialog unchanged, with nothing added to its end.
    ShowErrorDialog(OpenFailureText("x.txt"));
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::Error);
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.Dialogs()[0].Text, OpenFailureText("x.txt"));
}

TEST(Dialogs, AMissingQuestionFileFromTheMenuShowsTheErrorDialog)
{
    ProgramFolder folder;
    DialogRecorder dialogs;
    // The catalogue names a file that is never written. Building and showing the form must not
    // complain about it; the single dialog comes from choosing the item.
    folder.Write("Test.ini", MakeCatalogue({{"Jedna", "Chybí.txt"}}));
    TFormMain form;
    form.show();
    Trigger(TestItem(form, 1));
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::Error);
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.Dialogs()[0].Text, OpenFailureText("Chybí.txt"));
    // The page stays hidden after the failure, so no empty test is left on screen.
    EXPECT_FALSE(form.pnlTest->Visible());
}

TEST(Mnemonics, MarkersBecomeUnderlinesOrDisappear)
{
    struct Case {
        // Pairs are read from the left: in "&&&x" the first two make a literal "&" and the third
        // marks the x, which gives "&x" as plain text. The HTML form also escapes "<", ">" and
        // "&", so a caption cannot bring in tags of its own.
        const char* caption;
        const char* html;
        const char* plain;
    } cases[] = {
        {"&Vše", "<u>V</u>še", "Vše"},
        {"a&&b", "a&amp;b", "a&b"},
        {"Konec", "Konec", "Konec"},
        {"&&&x", "&amp;<u>x</u>", "&x"},
        {"a&", "a&amp;", "a&"}, // a marker with nothing after it is shown as it is
        {"<&b>", "&lt;<u>b</u>&gt;", "<b>"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(Str(MnemonicToHtml(caption)), c.html);
        EXPECT_EQ(Str(StripMnemonic(caption)), c.plain);
    }
}

TEST(Mnemonics, LabelShowsTheUnderlinedLetter)
{
    ProgramFolder folder;
    TFormMain form;
    form.lbTitle->SetCaption(QStringLiteral("&Vše a&&b"));
    // Caption() gives back exactly what was set, markers included. Only the displayed text and the
    // accessible name are converted.
    EXPECT_EQ(form.lbTitle->Caption(), QStringLiteral("&Vše a&&b"));
    // Looks for the converted caption inside the label's text, which leaves room for other markup
    // around it.
    EXPECT_TRUE(form.lbTitle->text().contains(QStringLiteral("<u>V</u>še a&amp;b")))
        << form.lbTitle->text().toStdString();
    EXPECT_EQ(form.lbTitle->accessibleName(), QStringLiteral("Vše a&b"));
}

} // namespace
