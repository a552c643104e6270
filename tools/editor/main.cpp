// SPDX-License-Identifier: MIT
// quiz-editor: the authors' editor of a program folder's tests.
//
// Usage: quiz-editor [FOLDER]   (opens the folder); --help, --version
// It speaks Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), English otherwise, and
// follows the desktop's font, theme and scale.

#include "EditorTexts.h"
#include "EditorTrace.h"
#include "EditorWindow.h"

#include "CommandLine.h"
#include "Translations.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <cstring>

namespace {

using QuizEditor::Tr;

QString usage()
{
    return Tr::tr("Usage: quiz-editor [OPTION]... [FOLDER]\n"
                  "\n"
                  "Edits the tests of a program folder of the trainer: the catalogue Test.ini and the\n"
                  "question files it names, in a window. Every change is checked as it is made by the\n"
                  "checks of quiz-check, and a file saved without a change keeps every byte. Without\n"
                  "FOLDER the window opens empty: choose a folder with File > Open folder.\n"
                  "\n"
                  "Options:\n"
                  "  -h, --help      show this help and exit\n"
                  "  -v, --version   show the version and exit\n"
                  "\n"
                  "Qt's options work too, for example -style NAME or -platform NAME.\n"
                  "The window is in Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), in English\n"
                  "otherwise. See also quiz-editor(1), quiz-check(1), quiz-trainer(1).");
}

} // namespace

int main(int argc, char** argv)
{
    // --help and --version need no display.
    const CommandLine::TRequest request = CommandLine::TrainerRequest(argc, argv);
    if (request != CommandLine::TRequest::Run) {
        QCoreApplication app(argc, argv);
        Application::LoadTranslations();
        CommandLine::Print(stdout, request == CommandLine::TRequest::Help
                                       ? usage()
                                       : CommandLine::VersionText(QStringLiteral("quiz-editor")));
        return 0;
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("quiz-trainer"));
    QCoreApplication::setApplicationName(QStringLiteral("quiz-editor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quiz-editor"));
    QIcon builtIn;
    for (const int size : {16, 32, 48})
        builtIn.addFile(QStringLiteral(":/icons/quiz-editor-%1.png").arg(size), QSize(size, size));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quiz-editor"), builtIn));
    Application::LoadTranslations();

    QuizEditor::EditorWindow window;
    const QRect screen = window.screen()->availableGeometry();
    window.resize(std::min(1100, screen.width()), std::min(760, screen.height()));
    if (screen.width() < 1100 || screen.height() < 760)
        window.setWindowState(Qt::WindowMaximized);
    window.show();
    // Qt took its own options out of the arguments; the folder is the first one left, as the
    // file system names it. It is opened once the event loop runs, so that its questions (kept
    // changes to restore, a folder that is read only) come over the shown window.
    QByteArray folder;
    for (int i = 1; i < argc && folder.isEmpty(); ++i) {
        if (std::strcmp(argv[i], "--") != 0)
            folder = argv[i];
    }
    QTimer::singleShot(0, &window, [&window, folder] {
        // The window is up: the font it follows and where it stands, for the desktop tests.
        QuizEditor::EditorTrace::Line(QStringLiteral("ready font %1 %2 window %3")
                                          .arg(QApplication::font().family())
                                          .arg(QApplication::font().pointSizeF())
                                          .arg(QuizEditor::EditorTrace::GeometryOf(&window)));
        if (!folder.isEmpty())
            window.OpenFolder(folder);
    });
    return app.exec();
}
