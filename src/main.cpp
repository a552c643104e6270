// SPDX-License-Identifier: MIT
#include "Application.h"
#include "CommandLine.h"
#include "Trace.h"
#include "uMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTimer>
#include <memory>

namespace {

// The program's icon at the sizes a window manager draws a window's icon, resources of the
// executable (rendered from packaging/quiz-trainer.svg, as src/CMakeLists.txt lists them); the
// same icon the desktop's menu shows from the icon theme.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/quiz-trainer-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    // --help, --version and --new-folder answer without a display: no QApplication, no window.
    const CommandLine::TRequest request = CommandLine::TrainerRequest(argc, argv);
    if (request == CommandLine::TRequest::NewFolder) {
        QCoreApplication app(argc, argv);
        Application::LoadTranslations();
        return CommandLine::MakeNewFolder(CommandLine::NewFolderRequest(argc, argv), stdout, stderr);
    }
    if (request != CommandLine::TRequest::Run) {
        QCoreApplication app(argc, argv);
        Application::LoadTranslations();
        CommandLine::Print(stdout, request == CommandLine::TRequest::Help
                                       ? CommandLine::TrainerHelp(CommandLine::ProgramName(argv[0]))
                                       : CommandLine::VersionText(QStringLiteral("Test")));
        return 0;
    }

    QApplication app(argc, argv);
    // The window's class (WM_CLASS) and the Wayland application id name the desktop entry,
    // quiz-trainer.desktop, whether the program was started as Test or as quiz-trainer.
    QCoreApplication::setApplicationName(QStringLiteral("quiz-trainer"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quiz-trainer"));
    Application::InitFont();
    Application::LoadTranslations();
    // On the heap: the question store is too big for a small stack.
    const auto FormMain = std::make_unique<TFormMain>();
    Trace::WatchWindow(FormMain.get()); // only under QUIZ_TRACE, for the tests on a real display
    FormMain->show();
    // The icon is decoded once the window is on its way to the screen: decoding its pictures
    // would otherwise hold the window back by a fifth of the start-up.
    QTimer::singleShot(0, &app, [] { QApplication::setWindowIcon(programIcon()); });
    return app.exec();
}
