// SPDX-License-Identifier: MIT
// Renders the main window with a program folder's catalogue into PNG pictures, driving it
// as a user would: the Test menu open, a question of a test, the pause after a wrong answer
// in learning, the score page and the problem list. Used for the README's pictures.
//
// Usage: quiz-screenshots PROGRAM_FOLDER OUTPUT_FOLDER

#include "Fixtures.h"
#include "WindowDriver.h"

#include "Application.h"
#include "Dialogs.h"
#include "Paths.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <cstdio>
#include <string>

namespace {

// More clicks than any sample run needs: a run still going after them is a failure.
constexpr int MaxClicks = 1000;

// A picture of the wrong page is worse than none: say so, and fail at the end.
void expectPage(const TFormMain& form, Page page, const std::source_location& where = std::source_location::current())
{
    if (ShownPage(form) != page)
        ReportDriverFailure(std::string("the ") + PageName(page) + " page is not on show", where);
}

void save(QWidget& window, const QString& path)
{
    QApplication::processEvents();
    if (!window.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// The window with a menu open: the menu bar's popup is a separate window, so paint both.
void saveWithMenu(TFormMain& form, TMenuItem* item, const QString& path)
{
    QMenu* menu = item->Submenu();
    const QRect itemRect = form.menuBar()->actionGeometry(item);
    menu->popup(form.menuBar()->mapToGlobal(itemRect.bottomLeft()));
    QApplication::processEvents();
    QPixmap picture = form.grab();
    QPainter painter(&picture);
    const QPoint at = form.menuBar()->mapTo(&form, itemRect.bottomLeft());
    painter.drawPixmap(at, menu->grab());
    painter.end();
    menu->hide();
    if (!picture.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool dark = argc == 4 && QByteArray(argv[3]) == "--dark";
    if (argc != 3 && !dark) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER OUTPUT_FOLDER [--dark]\n", argv[0]);
        return 2;
    }
    Application::InitFont();
    if (dark)
        QApplication::setPalette(DarkPalette());
    SetProgramDirectory(QString::fromLocal8Bit(argv[1]));
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/');
    const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
    QDir().mkpath(out);
    SetDialogHook([](const TDialog& d) { std::fprintf(stderr, "dialog: %s\n", qPrintable(d.Text)); });
    // The same draws on every run, so the pictures change only when the window does.
    FixedRandomClock clock(43'200'000, 7919);

    TFormMain form;
    form.show();
    QApplication::processEvents();

    save(form, out + QStringLiteral("start") + suffix);
    saveWithMenu(form, form.miTest, out + QStringLiteral("menu") + suffix);

    Trigger(TestItem(form, 1));
    expectPage(form, Page::Test);
    save(form, out + QStringLiteral("question") + suffix);
    // Right and wrong answers in turn.
    for (int click = 0; ShownPage(form) == Page::Test && click < MaxClicks; ++click)
        Click(click % 2 == 0 ? RightButton(form) : WrongButton(form));
    expectPage(form, Page::Score);
    save(form, out + QStringLiteral("score") + suffix);

    Trigger(LearnItem(form, 1));
    Click(WrongButton(form));
    if (!form.Timer->Enabled())
        ReportDriverFailure("no pause after a wrong answer", std::source_location::current());
    save(form, out + QStringLiteral("pause") + suffix);
    Click(form.btnNext);
    // A wrong answer on every other question, then the right one after the pause.
    for (int click = 0; ShownPage(form) == Page::Test && click < MaxClicks; ++click) {
        if (click % 2 == 1 && WrongButton(form)) {
            Click(WrongButton(form));
            Click(form.btnNext);
        } else {
            Click(RightButton(form));
        }
    }
    expectPage(form, Page::Status);
    save(form, out + QStringLiteral("problems") + suffix);
    return DriverFailures() == 0 ? 0 : 1;
}
