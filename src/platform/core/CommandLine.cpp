// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "Paths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <array>
#include <cstring>

#ifndef QUIZ_VERSION
#error "QUIZ_VERSION comes from the project's version (src/platform/core/CMakeLists.txt)"
#endif

namespace CommandLine {

namespace {

// The options of QGuiApplication, QApplication and the xcb platform that take a value in the
// next argument (Qt 6.4); the others (-reverse, -widgetcount, -visual, -cmap, …) take none
// and are passed over like any unknown argument.
constexpr std::array<const char*, 19> qtValueOptions = {"platform",
                                                        "platformpluginpath",
                                                        "platformtheme",
                                                        "plugin",
                                                        "qmljsdebugger",
                                                        "qwindowgeometry",
                                                        "qwindowicon",
                                                        "qwindowtitle",
                                                        "session",
                                                        "style",
                                                        "stylesheet",
                                                        "display",
                                                        "geometry",
                                                        "name",
                                                        "title",
                                                        "ncols",
                                                        "im",
                                                        "inputstyle",
                                                        "dialogs"};

bool takesValue(const char* argument)
{
    if (argument[0] != '-' || std::strchr(argument, '=') != nullptr)
        return false;
    // Qt reads "--style" as "-style".
    const char* name = argument + (argument[1] == '-' ? 2 : 1);
    for (const char* option : qtValueOptions) {
        if (std::strcmp(name, option) == 0)
            return true;
    }
    return false;
}

} // namespace

TRequest TrainerRequest(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0 ||
            std::strcmp(argument, "-?") == 0)
            return TRequest::Help;
        if (std::strcmp(argument, "-v") == 0 || std::strcmp(argument, "--version") == 0)
            return TRequest::Version;
        if (takesValue(argument))
            ++i;
    }
    return TRequest::Run;
}

QString TrainerHelp(const QString& program)
{
    const QString folder = QString::fromLocal8Bit(ProgramDirectory());
    return QCoreApplication::translate(
               "CommandLine", "Usage: %1 [OPTION]...\n"
                              "\n"
                              "Practise multiple-choice questions: tests with a score, and learning runs that\n"
                              "ask each question until it is answered right. The window is in Czech.\n"
                              "\n"
                              "The catalogue Test.ini and the question files it names are read from the program\n"
                              "folder, the folder of the executable Test:\n"
                              "  %2\n"
                              "The correction file Test.fix of the learning runs is kept there as well, or, when\n"
                              "the folder is not yours to write, in your own data folder\n"
                              "(~/.local/share/quiz-trainer/, or $XDG_DATA_HOME/quiz-trainer/).\n"
                              "\n"
                              "Options:\n"
                              "  -h, --help      show this help and exit\n"
                              "  -v, --version   show the version and exit\n"
                              "\n"
                              "Qt's options work too, for example -style NAME, -platform NAME or -reverse.\n"
                              "Other arguments are ignored.\n"
                              "\n"
                              "Authors check a program folder with quiz-check. See also quiz-trainer(1).")
        .arg(program, folder);
}

QString VersionText(const QString& program)
{
    return program + QStringLiteral(" (quiz-trainer) ") + QStringLiteral(QUIZ_VERSION);
}

QString ProgramName(const char* argv0)
{
    return QFileInfo(QString::fromLocal8Bit(argv0 ? argv0 : "")).fileName();
}

void Print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace CommandLine
