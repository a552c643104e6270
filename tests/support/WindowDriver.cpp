// SPDX-License-Identifier: MIT
#include "WindowDriver.h"

#include "Application.h"

#include <QTest>
#include <cstdio>
#include <utility>

namespace {

// The static is built on the first call, so a handler can be set or a failure reported even while
// other globals are still being initialised. It starts empty, which sends reports to standard
// error.
TDriverFailureHandler& failureHandler()
{
    static TDriverFailureHandler handler;
    return handler;
}

int& failureCount()
{
    static int count = 0;
    return count;
}

// Rows are tried from 1 upwards and the first match wins: with visible tags 3, 1, 2 a search for
// tag >= 2 gives row 1. `wanted` is a plain function pointer, so a lambda passed here cannot
// capture anything.
TButton* visibleAnswerButton(TFormMain& f, bool (*wanted)(int tag))
{
    for (int r = 1; r <= MaxAnswers; ++r) {
        TButton* b = TFormMainTest::Button(f, r);
        if (b->Visible() && wanted(b->Tag))
            return b;
    }
    return nullptr;
}

} // namespace

TDriverFailureHandler SetDriverFailureHandler(TDriverFailureHandler handler)
{
    // The old handler is handed back so that a caller can restore it later.
    return std::exchange(failureHandler(), std::move(handler));
}

void ReportDriverFailure(const std::string& message, const std::source_location& where)
{
    // Counted before the handler runs, so the failure stays in the total even if the handler
    // throws.
    ++failureCount();
    if (failureHandler())
        failureHandler()(where, message);
    else
        std::fprintf(stderr, "%s:%u: %s\n", where.file_name(), static_cast<unsigned>(where.line()), message.c_str());
}

int DriverFailures()
{
    return failureCount();
}

TButton* RightButton(TFormMain& f)
{
    return visibleAnswerButton(f, [](int tag) { return tag == 1; });
}

TButton* WrongButton(TFormMain& f)
{
    // A button with Tag 0 counts as neither right nor wrong.
    return visibleAnswerButton(f, [](int tag) { return tag >= 2; });
}

TButton* ButtonWithTag(TFormMain& f, int tag)
{
    // Handled before the rows, so an answer button whose Tag is 0 is never returned in place of
    // btnNext.
    if (tag == 0)
        return f.btnNext->Visible() ? f.btnNext : nullptr;
    for (int r = 1; r <= MaxAnswers; ++r) {
        TButton* b = TFormMainTest::Button(f, r);
        if (b->Visible() && b->Tag == tag)
            return b;
    }
    return nullptr;
}

int RightRow(TFormMain& f)
{
    for (int r = 1; r <= MaxAnswers; ++r) {
        TButton* b = TFormMainTest::Button(f, r);
        if (b->Visible() && b->Tag == 1)
            return r;
    }
    return 0;
}

TMenuItem* TestItem(const TFormMain& f, int n)
{
    // Test numbers start at 1 and two entries come first, so test 1 is item 2; under miLearn three
    // come first, making it item 3.
    return f.miTest->Items(n + 1);
}

TMenuItem* LearnItem(const TFormMain& f, int n)
{
    return f.miLearn->Items(n + 2);
}

bool Click(TButton* button, const std::source_location& where)
{
    if (!button) {
        ReportDriverFailure("no button to click", where);
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool Trigger(TMenuItem* item, const std::source_location& where)
{
    if (!item) {
        ReportDriverFailure("no menu item to choose", where);
        return false;
    }
    item->trigger();
    return true;
}

bool FireTimer(TFormMain& f)
{
    if (!f.Timer->Enabled())
        return false;
    // Runs the handler directly, without waiting for the interval to pass.
    Application::Dispatch(f.Timer->OnTimer, f.Timer);
    return true;
}

Page ShownPage(const TFormMain& f)
{
    const int shown = int(f.pnlTest->Visible()) + int(f.pnlScore->Visible()) + int(f.pnlStatus->Visible());
    // Must precede the single-page checks, or two visible panels would pass for the first one
    // tested.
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
    case Page::None:
        return "none";
    case Page::Test:
        return "test";
    case Page::Score:
        return "score";
    case Page::Status:
        return "status";
    case Page::Several:
        return "several";
    }
    return "?";
}

QStringList ListedQuestions(const TFormMain& f)
{
    QStringList lines;
    for (int i = 0; i < f.lbQuestions->Count(); ++i)
        lines << f.lbQuestions->Line(i);
    return lines;
}

int AnswerRightToTheEnd(TFormMain& f, int bound, const std::source_location& where)
{
    int answered = 0;
    while (ShownPage(f) == Page::Test) {
        // Checked only while the test page is still shown, so a run of exactly `bound` questions
        // passes: with 2 and 2, the second click ends the loop first.
        if (answered == bound) {
            ReportDriverFailure("the run is still on the test page after " + std::to_string(bound) + " answers", where);
            break;
        }
        TButton* right = RightButton(f);
        if (!right) {
            ReportDriverFailure("no right answer on screen", where);
            break;
        }
        Click(right, where);
        ++answered;
    }
    return answered;
}
