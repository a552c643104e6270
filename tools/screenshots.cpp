// Renders the main window with a program folder's catalogue into PNG pictures, driving it
// as a user would: the Test menu open, a question of a test, the pause after a wrong answer
// in learning, the score page and the problem list. Used for the README's pictures.
//
// Usage: quiz-screenshots PROGRAM_FOLDER OUTPUT_FOLDER

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "uMain.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <cstdio>

namespace {

TButton* buttonWithTag(TFormMain& form, bool right)
{
    for (TButton* b : {form.btnA, form.btnB, form.btnC, form.btnD, form.btnE}) {
        if (b->Visible() && ((b->Tag == 1) == right))
            return b;
    }
    return nullptr;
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    Application::InitFont();
    SetProgramDirectory(QString::fromLocal8Bit(argv[1]));
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/');
    QDir().mkpath(out);
    SetDialogHook([](const TDialog& d) { std::fprintf(stderr, "dialog: %s\n", qPrintable(d.Text)); });

    TFormMain form;
    form.show();
    QApplication::processEvents();

    saveWithMenu(form, form.miTest, out + QStringLiteral("menu.png"));

    form.miTest->Items(2)->trigger(); // the first test
    save(form, out + QStringLiteral("question.png"));
    for (bool right = true; form.pnlTest->Visible(); right = !right)
        QTest::mouseClick(buttonWithTag(form, right), Qt::LeftButton);
    save(form, out + QStringLiteral("score.png"));

    form.miLearn->Items(3)->trigger(); // learning on the first test
    QTest::mouseClick(buttonWithTag(form, false), Qt::LeftButton);
    save(form, out + QStringLiteral("pause.png"));
    QTest::mouseClick(form.btnNext, Qt::LeftButton);
    // A wrong answer on every other question, then the right one after the pause.
    for (bool wrong = false; form.pnlTest->Visible(); wrong = !wrong) {
        if (wrong && buttonWithTag(form, false)) {
            QTest::mouseClick(buttonWithTag(form, false), Qt::LeftButton);
            QTest::mouseClick(form.btnNext, Qt::LeftButton);
        } else {
            QTest::mouseClick(buttonWithTag(form, true), Qt::LeftButton);
        }
    }
    save(form, out + QStringLiteral("problems.png"));
    return 0;
}
