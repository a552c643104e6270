// SPDX-License-Identifier: MIT
// The shipped program (build/app/Test) on real displays, as users meet it: on an X server with
// key codes sent through XTest, under a desktop's platform theme with a larger font and a dark
// colour scheme, and as a native Wayland client of a headless compositor with a virtual
// keyboard. What a key did is read from the program's QUIZ_TRACE lines; what the screen
// shows, from screenshots kept in build/desktop-shots/.

#include "Desktop.h"

#include "Controls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto Wait = 15s; // for anything the program does after a key

// A catalogue of two tests: "Pět", questions with five answers, and "Dvě", two questions with
// two answers each; `timeout` is the pause after a wrong answer.
void WriteSamples(const ProgramCopy& program, int timeout = 1)
{
    program.Write(QStringLiteral("Test.ini"), Catalogue({{"Pět", "pet.txt"}, {"Dvě", "dve.txt"}}, timeout));
    program.Write(QStringLiteral("pet.txt"), FiveAnswerQuestions(60));
    program.Write(QStringLiteral("dve.txt"), "Otázka 1;Správně;Špatně\r\nOtázka 2;Správně;Špatně\r\n");
}

class OnX11 : public ::testing::Test {
protected:
    explicit OnX11(QSize screen = {1280, 1024}) : FX(screen) { }

    // The program on a fresh X server, its window given the keyboard focus; with `samples`,
    // over the two sample tests (else over the files the test wrote).
    void Launch(const QStringList& environment = {}, int timeout = 1, bool samples = true)
    {
        ASSERT_TRUE(FX.Ok()) << "Xvfb did not start";
        ASSERT_TRUE(FProgram.Ok()) << "no copy of " << QUIZ_APP_EXE;
        if (samples)
            WriteSamples(FProgram, timeout);
        QStringList env = FProgram.BaseEnvironment();
        env << QStringLiteral("DISPLAY=") + FX.Name() << QStringLiteral("QT_QPA_PLATFORM=xcb") << environment;
        ASSERT_TRUE(FApp.Start({FProgram.Executable()}, env));
        ASSERT_TRUE(FApp.WaitForLine(QStringLiteral("show lbHint"), Wait)) << Log();
        const auto deadline = Clock::now() + Wait;
        while (!FX.FocusWindow(QStringLiteral("quiz-trainer")) && Clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(FApp.WaitForLine(QStringLiteral("quiz-trace: active"), Wait)) << Log();
    }

    void Key(const char* keysym, const QStringList& modifiers = {})
    {
        FApp.Mark();
        FMark = static_cast<int>(FApp.Log().size());
        ASSERT_TRUE(FX.Key(keysym, modifiers)) << "no key code for " << keysym;
    }
    // The first line of the trace since the last key that holds `text`, within the time.
    // (A button's handler runs before the trace names the button: the lines it caused come
    // first.)
    QString Expect(const QString& text)
    {
        FApp.Mark();
        for (int i = FMark; i < FApp.Log().size(); ++i) {
            if (FApp.Log()[i].contains(text))
                return FApp.Log()[i];
        }
        const std::optional<QString> line = FApp.WaitForLine(text, Wait);
        EXPECT_TRUE(line) << "no \"" << text.toStdString() << "\" in the trace:\n" << Log();
        return line.value_or(QString());
    }
    // The next button pressed.
    QString NextClick() { return Expect(QStringLiteral("quiz-trace: click ")).section(QLatin1Char(' '), 2, 2); }

    // Test › <item> from the keyboard: Alt+T opens the menu on "Vše", Down moves on (over the
    // separator) to the catalogue's tests.
    void StartTest(int downs)
    {
        Key("t", {QStringLiteral("Alt_L")});
        Expect(QStringLiteral("show miTestMenu"));
        for (int i = 0; i < downs; ++i)
            Key("Down");
        Key("Return");
        Expect(QStringLiteral("show pnlTest"));
    }

    std::string Log() const { return FApp.Log().join(QLatin1Char('\n')).toStdString(); }

    XServer FX;
    ProgramCopy FProgram;
    Child FApp;
    int FMark = 0; // the first line of the trace after the last key
};

// ---- Keys ------------------------------------------------------------------------------------

struct KeyCase {
    const char* Keysym;
    bool NumLock;
    const char* Button; // the button it presses
};

TEST_F(OnX11, AnswerKeysPressTheirRowWithNumLockOnAndOff)
{
    Launch();
    StartTest(0); // Vše
    const KeyCase cases[] = {
        {"a", true, "btnA"},
        {"b", true, "btnB"},
        {"c", true, "btnC"},
        {"d", true, "btnD"},
        {"e", true, "btnE"},
        {"A", true, "btnA"},
        {"KP_1", true, "btnA"},
        {"KP_2", true, "btnB"},
        {"KP_3", true, "btnC"},
        {"KP_4", true, "btnD"},
        {"KP_5", true, "btnE"},
        // Num Lock off: the keys under the digits (End, Down, Page Down, Left, Begin).
        {"KP_End", false, "btnA"},
        {"KP_Down", false, "btnB"},
        {"KP_Next", false, "btnC"},
        {"KP_Left", false, "btnD"},
        {"KP_Begin", false, "btnE"},
        {"Return", true, "btnNext"},
        {"KP_Enter", true, "btnNext"},
        {"KP_Enter", false, "btnNext"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.Keysym) + (c.NumLock ? " with Num Lock on" : " with Num Lock off"));
        ASSERT_TRUE(FX.SetNumLock(c.NumLock));
        // "A" is Shift with the key of "a": a capital letter answers as well.
        Key(c.Keysym, c.Keysym == std::string("A") ? QStringList{QStringLiteral("Shift_L")} : QStringList{});
        ASSERT_EQ(NextClick().toStdString(), c.Button);
    }
    EXPECT_TRUE(FApp.Running());
}

// The number row types digits on the US layout and "+ěščř" on the Czech one; neither answers.
// The key after them shows that they pressed nothing: the next button pressed is its own.
TEST_F(OnX11, LettersAnswerOnTheCzechLayoutAndTheNumberRowStaysSilent)
{
    Launch();
    StartTest(0);
    ASSERT_TRUE(FX.SetNumLock(true));
    for (const char* layout : {"us", "cz"}) {
        SCOPED_TRACE(layout);
        ASSERT_TRUE(FX.SetLayout(QString::fromLatin1(layout)));
        std::this_thread::sleep_for(300ms);          // Qt reloads the keymap when X says it changed
        for (unsigned code = 10; code <= 14; ++code) // the number row's keys 1..5, by key code
            ASSERT_TRUE(FX.KeyCode(code));
        Key("c");
        EXPECT_EQ(NextClick(), QStringLiteral("btnC")) << "a key of the number row pressed an answer";
        Key("KP_4");
        EXPECT_EQ(NextClick(), QStringLiteral("btnD"));
    }
}

// The test menu from the keyboard with the arrows, Tab through the window, and Enter on a
// focused answer button pressing that button rather than "Další".
TEST_F(OnX11, MenuArrowsTabAndEnterOnTheFocusedButton)
{
    Launch();
    StartTest(2); // Vše, then over the separator to "Pět", then "Dvě"
    Expect(QStringLiteral("focus memoQuestion"));
    Key("c"); // "Dvě" has two answers: row C is hidden and its key does nothing
    Key("b");
    EXPECT_EQ(NextClick(), QStringLiteral("btnB"));
    Key("Tab");
    Expect(QStringLiteral("focus btnNext"));
    Key("Tab");
    Expect(QStringLiteral("focus btnA"));
    Key("Return");
    EXPECT_EQ(NextClick(), QStringLiteral("btnA")) << "Enter on a focused answer button";
    Expect(QStringLiteral("focus pnlScore")); // the second and last question was answered
}

TEST_F(OnX11, CtrlQEndsTheProgramAsKonecDoes)
{
    Launch();
    StartTest(0);
    Key("q", {QStringLiteral("Control_L")});
    const std::optional<int> status = FApp.WaitForExit(Wait);
    ASSERT_TRUE(status) << "still running after Ctrl+Q";
    EXPECT_EQ(*status, 0);
}

// ---- What the screen shows ----------------------------------------------------------------

struct SchemeCase {
    const char* Name;        // in the screenshots' names
    const char* Qt6ctScheme; // nullptr: no platform theme
    const char* TestName;
};

class Schemes : public OnX11, public ::testing::WithParamInterface<SchemeCase> {
protected:
    QStringList ThemeEnvironment(int points)
    {
        if (!GetParam().Qt6ctScheme)
            return {};
        FProgram.WriteQt6ctConfig(points, QString::fromLatin1(GetParam().Qt6ctScheme));
        return {QStringLiteral("QT_QPA_PLATFORMTHEME=qt6ct")};
    }
    // A screenshot once the window has painted what the trace told: after at least 300 ms,
    // when `ready` holds for it (nothing to wait for: when two screenshots 150 ms apart are
    // the same), within 5 s. The caller asserts what it needs of the picture.
    const QImage& Shot(const QString& what, const std::function<bool(const QImage&)>& ready = {})
    {
        std::this_thread::sleep_for(300ms);
        QImage image = FX.Screenshot();
        const auto deadline = Clock::now() + 5s;
        for (;;) {
            if (ready && ready(image))
                break;
            std::this_thread::sleep_for(150ms);
            QImage next = FX.Screenshot();
            const bool settled = !ready && next == image;
            image = std::move(next);
            if (settled || Clock::now() >= deadline)
                break;
        }
        EXPECT_FALSE(image.isNull());
        SaveShot(image, QStringLiteral("%1-%2").arg(what, QString::fromLatin1(GetParam().Name)));
        FShots.push_back(image);
        return FShots.back();
    }
    static bool Differs(const QImage& a, const QImage& b, const QRect& box)
    {
        return DifferingPixels(a, b, box) >= box.width() + box.height();
    }
    static bool BoxIs(const QImage& image, const QRect& box, QRgb colour)
    {
        return (CommonColour(image, box.adjusted(4, 4, -4, -4)) & 0xffffff) == colour;
    }
    // The box looks different with the focus than without: the pixels that change draw a line
    // of one colour that stands out from the box's background by 3:1 at least.
    void ExpectFocusShows(const QImage& focused, const QImage& unfocused, const QRect& box, const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_TRUE(Differs(focused, unfocused, box)) << "the focus shows no line around the box";
        std::map<QRgb, int> colours;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (focused.pixel(x, y) != unfocused.pixel(x, y))
                    ++colours[focused.pixel(x, y)];
        ASSERT_FALSE(colours.empty());
        const QRgb line = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
        const QRgb background = CommonColour(unfocused, box.adjusted(4, 4, -4, -4));
        EXPECT_GE(ContrastRatio(QColor(line), QColor(background)), 3.0)
            << "focus line " << std::hex << line << " on " << background;
    }
    std::vector<QImage> FShots;
};

TEST_P(Schemes, TheFocusIsVisibleOnTheQuestionAndOnTheGreenAnswer)
{
    Launch(ThemeEnvironment(9), 10); // a pause of 10 s, time enough to look
    Key("u", {QStringLiteral("Alt_L")});
    Expect(QStringLiteral("show miLearnMenu"));
    Key("Return"); // Učení › Vše
    const std::optional<QRect> question = TracedGeometry(Expect(QStringLiteral("focus memoQuestion")));
    ASSERT_TRUE(question);
    Shot(QStringLiteral("question-focused"));
    Key("Tab");
    Expect(QStringLiteral("focus btnNext"));
    Shot(QStringLiteral("question-unfocused"), [&](const QImage& i) { return Differs(FShots[0], i, *question); });
    ExpectFocusShows(FShots[0], FShots[1], *question, "question box");
    Key("Tab", {QStringLiteral("Shift_L")});
    Expect(QStringLiteral("focus memoQuestion"));

    // A wrong answer starts the pause and puts the focus on the green right answer; a right
    // one (one in five) shows the next question, and "a" is tried again.
    std::optional<QString> green;
    for (int attempt = 0; attempt < 30 && !green; ++attempt) {
        Key("a");
        Expect(QStringLiteral("click btnA"));
        std::this_thread::sleep_for(300ms);
        FApp.Mark();
        for (int i = FMark; i < FApp.Log().size() && !green; ++i) {
            if (FApp.Log()[i].contains(QStringLiteral("focus memo")))
                green = FApp.Log()[i];
        }
    }
    ASSERT_TRUE(green) << "no wrong answer in 30 tries:\n" << Log();
    const std::optional<QRect> box = TracedGeometry(*green);
    ASSERT_TRUE(box);
    Shot(QStringLiteral("pause-focused"), [&](const QImage& i) { return BoxIs(i, *box, 0x008000); });
    Key("Tab"); // to the next box, or from row E to the question
    const QString moved = Expect(QStringLiteral("quiz-trace: focus "));
    ASSERT_NE(moved.section(QLatin1Char(' '), 2, 2), green->section(QLatin1Char(' '), 2, 2));
    Shot(QStringLiteral("pause-unfocused"), [&](const QImage& i) { return Differs(FShots[2], i, *box); });
    ExpectFocusShows(FShots[2], FShots[3], *box, "green answer box");
    EXPECT_TRUE(BoxIs(FShots[2], *box, 0x008000)) << "the right answer is not on green";
    EXPECT_TRUE(BoxIs(FShots[3], *box, 0x008000)) << "the pause ended before the second picture";

    // "Další" in the pause: the box is white again, or, where the next question has fewer
    // answers, its row is hidden and the window's own colour shows there.
    Key("Return");
    Expect(QStringLiteral("click btnNext"));
    // The window between the counters, above the question.
    const QRgb window =
        CommonColour(FShots[0], QRect(question->left() + 130, question->top() - 25, 120, 20)) & 0xffffff;
    const auto afterPause = [&](const QImage& i) { return BoxIs(i, *box, 0xffffff) || BoxIs(i, *box, window); };
    Shot(QStringLiteral("after-pause"), afterPause);
    EXPECT_TRUE(afterPause(FShots[4])) << "the box is neither white nor hidden after the pause";
}

// A desktop font of 12 points (as set for low vision) reaches neither the captions nor the
// values of the score page: each caption keeps a clear gap to its value.
TEST_P(Schemes, NoScoreCaptionTouchesItsValueUnderA12PointDesktopFont)
{
    Launch(ThemeEnvironment(12));
    StartTest(2); // "Dvě"
    Key("a");
    Expect(QStringLiteral("click btnA"));
    Key("a");
    const std::optional<QRect> page = TracedGeometry(Expect(QStringLiteral("focus pnlScore")));
    ASSERT_TRUE(page);
    Shot(QStringLiteral("score-12pt"));
    // Inside the group box's frame (104, 48, 313 × 153 on the page).
    const QRect inside(page->x() + 104 + 6, page->y() + 48 + 12, 313 - 12, 153 - 18);
    const std::vector<TextRow> rows = TextRows(FShots[0], inside, 5);
    ASSERT_EQ(rows.size(), 5u) << "the score page does not show five rows of text";
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.Top);
        EXPECT_GE(row.WidestGap, 12) << "a caption runs into its value at x " << row.WidestGapAt;
        EXPECT_LT(row.InkRight, inside.right() - 2) << "a value is cut at the frame";
        EXPECT_LE(row.Bottom - row.Top, 16) << "the text is taller than its row";
    }
}

INSTANTIATE_TEST_SUITE_P(OnX11, Schemes,
                         ::testing::Values(SchemeCase{"light", nullptr, "NoTheme"},
                                           SchemeCase{"qt6ct-light", "airy", "Qt6ctLight"},
                                           SchemeCase{"qt6ct-dark", "darker", "Qt6ctDark"}),
                         [](const auto& info) { return std::string(info.param.TestName); });

// ---- Small screens at large scales ---------------------------------------------------------

struct ScreenCase {
    const char* Name;
    QSize Screen;
    double Scale;    // QT_SCALE_FACTOR
    bool WindowFits; // the screen holds the whole window at this scale
};

// Where everything stood once a key's events were done: the part of the window where its
// controls show, and each visible control of the page on show (and the focused one).
struct Placement {
    QRect View;
    std::map<QString, QRect> Places;
    QString Focus;
    QRect FocusAt;
    bool Shows(const QString& control) const
    {
        const auto at = Places.find(control);
        return at != Places.end() && Holds(at->second);
    }
    // Whole in the view; at a fractional scale an edge may round to the next pixel.
    bool Holds(const QRect& r) const { return View.adjusted(-1, -1, 1, 1).contains(r); }
};

// The window on a screen of the case's size at the case's scale, driven by keys through every
// page: what has the focus is whole in view; the question stays whole in view while the focus
// is on it or on an answer; after a pause the question and the counters show; a new page shows
// its heading; and where the screen holds the window, nothing is scrolled away at all.
class SmallScreens : public OnX11, public ::testing::WithParamInterface<ScreenCase> {
protected:
    SmallScreens() : OnX11(GetParam().Screen) { }

    void SetUp() override
    {
        FProgram.Write(QStringLiteral("Test.ini"),
                       Catalogue({{"Pět", "pet.txt"}, {"Čeština – pravopis", "dve.txt"}}, 10));
        FProgram.Write(QStringLiteral("pet.txt"), FiveAnswerQuestions(60));
        FProgram.Write(QStringLiteral("dve.txt"), "Otázka 1;Správně;Špatně\r\nOtázka 2;Správně;Špatně\r\n");
        Launch({QStringLiteral("QT_SCALE_FACTOR=") + QString::number(GetParam().Scale)}, 10, false);
    }

    // The placement after the focus came to `focus`: the last block of place lines once the
    // program has been quiet for a moment.
    Placement Settled(const QString& focus)
    {
        const auto deadline = Clock::now() + Wait;
        for (;;) {
            FApp.Mark();
            std::this_thread::sleep_for(250ms);
            FApp.Mark();
            const QStringList& log = FApp.Log();
            const qsizetype end = log.lastIndexOf(QStringLiteral("quiz-trace: placed"));
            Placement p;
            for (qsizetype i = end - 1; end > FMark && i >= FMark; --i) {
                const QString& line = log[i];
                if (line.startsWith(QStringLiteral("quiz-trace: view "))) {
                    p.View = TracedGeometry(line).value_or(QRect());
                    break;
                }
                const QString name = line.section(QLatin1Char(' '), 2, 2);
                if (line.startsWith(QStringLiteral("quiz-trace: focused "))) {
                    p.Focus = name;
                    p.FocusAt = TracedGeometry(line).value_or(QRect());
                } else if (line.startsWith(QStringLiteral("quiz-trace: place "))) {
                    p.Places.emplace(name, TracedGeometry(line).value_or(QRect()));
                }
            }
            if (p.Focus == focus && !p.View.isNull())
                return p;
            if (Clock::now() >= deadline) {
                ADD_FAILURE() << "the focus did not settle on " << focus.toStdString() << ":\n" << Log();
                return p;
            }
        }
    }

    // What holds at every step; `page` names the page on show.
    void ExpectInView(const Placement& p, const QString& page, const QString& what)
    {
        SCOPED_TRACE(what.toStdString());
        const auto rect = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        };
        const QRect pageAt = p.Places.count(page) ? p.Places.at(page) : QRect();
        if (p.FocusAt.height() <= p.View.height() || p.Focus != page) {
            EXPECT_TRUE(p.Holds(p.FocusAt))
                << p.Focus.toStdString() << " at " << rect(p.FocusAt) << " is not whole in the view " << rect(p.View);
        }
        static const QStringList questionNear = {
            QStringLiteral("memoQuestion"), QStringLiteral("btnA"),  QStringLiteral("btnB"),  QStringLiteral("btnC"),
            QStringLiteral("btnD"),         QStringLiteral("btnE"),  QStringLiteral("memoA"), QStringLiteral("memoB"),
            QStringLiteral("memoC"),        QStringLiteral("memoD"), QStringLiteral("memoE")};
        if (questionNear.contains(p.Focus)) {
            EXPECT_TRUE(p.Shows(QStringLiteral("memoQuestion"))) << "the question is out of view";
        }
        if (GetParam().WindowFits) {
            for (const auto& [name, at] : p.Places)
                EXPECT_TRUE(p.Holds(at)) << name.toStdString() << " at " << rect(at)
                                         << " is scrolled away from the view " << rect(p.View);
            EXPECT_NEAR(pageAt.top() - p.View.top(), 5 * GetParam().Scale, 1) << "the page is scrolled";
        }
    }

    void Shot(const QString& what)
    {
        SaveShot(FX.Screenshot(), QStringLiteral("screen-%1-%2").arg(QString::fromLatin1(GetParam().Name), what));
    }

    // A run chosen by keys, whatever page is on show: Alt and the menu's letter, Down to the
    // item, Enter; the run's first question takes the focus.
    void Choose(const char* menuLetter, int downs)
    {
        Key(menuLetter, {QStringLiteral("Alt_L")});
        Expect(QStringLiteral("show mi%1Menu").arg(menuLetter == std::string("t") ? "Test" : "Learn"));
        for (int i = 0; i < downs; ++i)
            Key("Down");
        Key("Return");
        Settled(QStringLiteral("memoQuestion"));
    }
};

TEST_P(SmallScreens, FocusQuestionCountersAndHeadingsStayInView)
{
    const double scale = GetParam().Scale;
    // Test › Pět: the question, then Tab round the page, "Další" first.
    StartTest(1);
    Placement p = Settled(QStringLiteral("memoQuestion"));
    ExpectInView(p, QStringLiteral("pnlTest"), QStringLiteral("a test's first question"));
    EXPECT_TRUE(p.Shows(QStringLiteral("pnlNo"))) << "the counter is out of view";
    if (!GetParam().WindowFits) { // this screen is the one where the page must scroll
        EXPECT_GT(p.Places.at(QStringLiteral("pnlTest")).height(), p.View.height());
    }
    Shot(QStringLiteral("question"));
    const QStringList round = {QStringLiteral("btnNext"), QStringLiteral("btnA"),  QStringLiteral("btnB"),
                               QStringLiteral("btnC"),    QStringLiteral("btnD"),  QStringLiteral("btnE"),
                               QStringLiteral("memoA"),   QStringLiteral("memoB"), QStringLiteral("memoC"),
                               QStringLiteral("memoD"),   QStringLiteral("memoE"), QStringLiteral("memoQuestion")};
    for (const QString& next : round) {
        Key("Tab");
        p = Settled(next);
        ExpectInView(p, QStringLiteral("pnlTest"), QStringLiteral("Tab to ") + next);
        if (next == QStringLiteral("btnNext"))
            Shot(QStringLiteral("next"));
        if (next == QStringLiteral("btnA"))
            Shot(QStringLiteral("tab-back-to-A"));
    }
    // Back from the answers by Shift+Tab, to "Další" and up again to the question.
    Key("Tab", {QStringLiteral("Shift_L")});
    ExpectInView(Settled(QStringLiteral("memoE")), QStringLiteral("pnlTest"), QStringLiteral("Shift+Tab to memoE"));

    // A test of two questions ended by keys: the score page shows its heading and its values,
    // its box as wide as on a large screen, so the title is cut no sooner.
    Choose("t", 2); // Vše, Pět, Čeština – pravopis
    Key("a");
    Expect(QStringLiteral("click btnA"));
    Key("a");
    p = Settled(QStringLiteral("pnlScore"));
    ExpectInView(p, QStringLiteral("pnlScore"), QStringLiteral("the score page"));
    EXPECT_TRUE(p.Shows(QStringLiteral("Label1"))) << "the heading is out of view";
    EXPECT_TRUE(p.Shows(QStringLiteral("GroupBox1"))) << "the results are out of view";
    EXPECT_NEAR(p.Places[QStringLiteral("GroupBox1")].width(), 313 * scale, 1) << "the results' box is narrowed";
    Shot(QStringLiteral("score"));
    Key("Tab");
    ExpectInView(Settled(QStringLiteral("lbTitle")), QStringLiteral("pnlScore"), QStringLiteral("Tab to the title"));
    Shot(QStringLiteral("score-tab"));

    // Learning (Učení › Pět): a wrong answer's pause, then "Další": the question and the
    // counters show.
    Choose("u", 2); // Vše, Opravy, Pět
    QString green;
    for (int attempt = 0; attempt < 40 && green.isEmpty(); ++attempt) {
        Key("a");
        Expect(QStringLiteral("click btnA"));
        std::this_thread::sleep_for(300ms);
        FApp.Mark();
        for (int i = FMark; i < FApp.Log().size() && green.isEmpty(); ++i) {
            if (FApp.Log()[i].startsWith(QStringLiteral("quiz-trace: focus memo")) &&
                !FApp.Log()[i].startsWith(QStringLiteral("quiz-trace: focus memoQuestion")))
                green = FApp.Log()[i].section(QLatin1Char(' '), 2, 2);
        }
    }
    ASSERT_FALSE(green.isEmpty()) << "no wrong answer in 40 tries:\n" << Log();
    ExpectInView(Settled(green), QStringLiteral("pnlTest"), QStringLiteral("the pause"));
    Shot(QStringLiteral("pause"));
    Key("Return");
    p = Settled(QStringLiteral("memoQuestion"));
    ExpectInView(p, QStringLiteral("pnlTest"), QStringLiteral("after the pause"));
    for (const char* counter : {"pnlNo", "pnlRight", "pnlWrong"})
        EXPECT_TRUE(p.Shows(QString::fromLatin1(counter))) << counter << " is out of view after the pause";
    Shot(QStringLiteral("after-pause"));

    // Učení › Čeština – pravopis to its end: the problem list shows its heading, its counters
    // and the list.
    Choose("u", 3);
    bool ended = false;
    for (int press = 0; press < 60 && !ended; ++press) {
        Key("a");
        Expect(QStringLiteral("click btnA"));
        std::this_thread::sleep_for(200ms);
        FApp.Mark();
        for (int i = FMark; i < FApp.Log().size(); ++i) {
            ended = ended || FApp.Log()[i].startsWith(QStringLiteral("quiz-trace: show pnlStatus"));
            if (!ended && FApp.Log()[i].startsWith(QStringLiteral("quiz-trace: focus memo")) &&
                !FApp.Log()[i].startsWith(QStringLiteral("quiz-trace: focus memoQuestion"))) {
                Key("Return"); // the pause of a wrong answer: go on
                break;
            }
        }
    }
    ASSERT_TRUE(ended) << "the learning run did not end:\n" << Log();
    p = Settled(QStringLiteral("lbQuestionsView"));
    ExpectInView(p, QStringLiteral("pnlStatus"), QStringLiteral("the problem list"));
    for (const char* shown : {"lbWrongAns", "pnlRightS", "pnlWrongS", "lbQuestions"})
        EXPECT_TRUE(p.Shows(QString::fromLatin1(shown))) << shown << " is out of view on the problem list";
    Shot(QStringLiteral("problems"));
}

INSTANTIATE_TEST_SUITE_P(OnX11, SmallScreens,
                         ::testing::Values(ScreenCase{"1024x600-scale2", {1024, 600}, 2.0, false},
                                           ScreenCase{"1024x600-scale1.5", {1024, 600}, 1.5, true},
                                           ScreenCase{"1366x768-scale2", {1366, 768}, 2.0, true},
                                           ScreenCase{"1280x720-scale1.5", {1280, 720}, 1.5, true}),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.Name);
                             return name.replace(QLatin1Char('.'), QLatin1Char('_'))
                                 .replace(QLatin1Char('-'), QLatin1Char('_'))
                                 .toStdString();
                         });

// ---- A native Wayland client -----------------------------------------------------------------

// Qt's Wayland client delivers keypad digits without the keypad modifier; they answer all the
// same, by their key symbols, as do the letters and Enter. The number row stays silent.
TEST(OnWayland, KeypadLettersAndEnterAnswer)
{
    ProgramCopy program;
    ASSERT_TRUE(program.Ok());
    WriteSamples(program);
    WaylandSession session(program);
    ASSERT_TRUE(session.Ok()) << "sway did not start:\n"
                              << session.CompositorLog().join(QLatin1Char('\n')).toStdString();
    Child app;
    ASSERT_TRUE(session.StartProgram(app));
    const auto log = [&app] { return app.Log().join(QLatin1Char('\n')).toStdString(); };
    ASSERT_TRUE(app.WaitForLine(QStringLiteral("quiz-trace: active"), Wait)) << log();

    // Test › Vše in one go: a new virtual keyboard would close the open menu.
    ASSERT_TRUE(session.Type({QStringLiteral("-M"), QStringLiteral("alt"), QStringLiteral("-k"), QStringLiteral("t"),
                              QStringLiteral("-m"), QStringLiteral("alt"), QStringLiteral("-s"), QStringLiteral("300"),
                              QStringLiteral("-k"), QStringLiteral("Return")}));
    ASSERT_TRUE(app.WaitForLine(QStringLiteral("show pnlTest"), Wait)) << log();

    const struct {
        QStringList Keys;
        const char* Button;
    } cases[] = {
        {{QStringLiteral("-k"), QStringLiteral("a")}, "btnA"},
        {{QStringLiteral("-k"), QStringLiteral("KP_1")}, "btnA"},
        {{QStringLiteral("-k"), QStringLiteral("KP_4")}, "btnD"},
        {{QStringLiteral("-k"), QStringLiteral("KP_End")}, "btnA"}, // keypad 1 with Num Lock off
        {{QStringLiteral("-k"), QStringLiteral("KP_Down")}, "btnB"},
        // The number row's "1", then "c": the next button pressed is C.
        {{QStringLiteral("-k"), QStringLiteral("1"), QStringLiteral("-k"), QStringLiteral("c")}, "btnC"},
        {{QStringLiteral("-k"), QStringLiteral("Return")}, "btnNext"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys.join(QLatin1Char(' ')).toStdString());
        ASSERT_TRUE(session.Type(c.Keys));
        const std::optional<QString> click = app.WaitForLine(QStringLiteral("quiz-trace: click "), Wait);
        ASSERT_TRUE(click) << log();
        EXPECT_EQ(click->section(QLatin1Char(' '), 2, 2).toStdString(), c.Button);
    }

    const QImage screen = session.Screenshot();
    ASSERT_FALSE(screen.isNull()) << "grim took no screenshot";
    SaveShot(screen, QStringLiteral("wayland-question"));
    // The window is on the screen: the compositor's empty background is of one colour, and
    // the window (531 × 356 of 1280 × 1024) covers more than a tenth of it.
    const QRgb background = CommonColour(screen, screen.rect());
    QImage empty(screen.size(), QImage::Format_RGB32);
    empty.fill(background);
    EXPECT_GT(DifferingPixels(screen.convertToFormat(QImage::Format_RGB32), empty, screen.rect()),
              screen.width() * screen.height() / 10);
    app.Stop();
}

} // namespace
