// SPDX-License-Identifier: MIT
// quiz-editor: the authors' editor of a program folder's tests.
//
// Usage: quiz-editor [FOLDER]   (opens the folder); --help, --version
// It speaks Czech under a Czech locale (LC_ALL, LC_MESSAGES or LANG), English otherwise, and
// follows the desktop's font, theme and scale.

#include "EditorTexts.h"
#include "EditorWindow.h"

#include "CommandLine.h"
#include "Translations.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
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
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("quiz-editor"), QIcon(QStringLiteral(":/quiz-editor.svg"))));
    Application::LoadTranslations();

    QuizEditor::EditorWindow window;
    const QRect screen = window.screen()->availableGeometry();
    window.resize(std::min(1100, screen.width()), std::min(760, screen.height()));
    if (screen.width() < 1100 || screen.height() < 760)
        window.setWindowState(Qt::WindowMaximized);
    window.show();
    // Qt took its own options out of the arguments; the folder is the first one left, as the
    // file system names it.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            continue;
        window.OpenFolder(QByteArray(argv[i]));
        break;
    }
    return app.exec();
}
