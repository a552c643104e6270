// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "Paths.h"
#include "ProgramFolders.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdlib>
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
        if (std::strcmp(argument, "--new-folder") == 0)
            return TRequest::NewFolder;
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
                              "  --new-folder FOLDER [--menu | --menu-for-everyone]\n"
                              "                  make FOLDER a program folder of your own, with a copy of this\n"
                              "                  trainer and a new catalogue (files already there are kept), and\n"
                              "                  with --menu an entry for it in your menu; --menu-for-everyone\n"
                              "                  (as root) puts the entry into the menu of every user instead\n"
                              "\n"
                              "Qt's options work too, for example -style NAME, -platform NAME or -reverse.\n"
                              "Other arguments are ignored.\n"
                              "\n"
                              "Authors check a program folder with quiz-check. See also quiz-trainer(1).")
        .arg(program, folder);
}

TNewFolderRequest NewFolderRequest(int argc, const char* const* argv)
{
    TNewFolderRequest request;
    QByteArray folder;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--new-folder") == 0 && i + 1 < argc && folder.isEmpty() && argv[i + 1][0])
            folder = argv[++i];
        else if (std::strcmp(argument, "--menu") == 0 && request.Menu == TMenuEntry::None)
            request.Menu = TMenuEntry::Own;
        else if (std::strcmp(argument, "--menu-for-everyone") == 0 && request.Menu == TMenuEntry::None)
            request.Menu = TMenuEntry::Everyone;
        else
            return {};
    }
    if (folder.isEmpty())
        return {};
    if (!folder.startsWith('/'))
        folder = QFile::encodeName(QDir::currentPath()) + '/' + folder;
    request.Folder = folder.endsWith('/') ? folder : folder + '/';
    return request;
}

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

// The running trainer itself, links followed: what the new folder gets a copy of.
QByteArray runningTrainer()
{
    char* real = ::realpath("/proc/self/exe", nullptr);
    const QByteArray path = real ? QByteArray(real) : QFile::encodeName(QCoreApplication::applicationFilePath());
    std::free(real);
    return path;
}

} // namespace

int MakeNewFolder(const TNewFolderRequest& request, FILE* out, FILE* err)
{
    if (request.Folder.isEmpty()) {
        Print(err, tr("Usage: quiz-trainer --new-folder FOLDER [--menu | --menu-for-everyone]"));
        return 2;
    }
    const QByteArray menuFolder = request.Menu == TMenuEntry::Everyone ? EveryonesMenuFolder()
                                  : request.Menu == TMenuEntry::Own    ? OwnMenuFolder()
                                                                       : QByteArray();
    QString error;
    if (!menuFolder.isEmpty() && !PrepareMenuFolder(menuFolder, error)) {
        Print(err, QStringLiteral("quiz-trainer: ") + error);
        if (request.Menu == TMenuEntry::Everyone)
            Print(err, tr("A menu entry for every user of the computer is for an administrator to make: run the "
                          "command as root. Nothing was made."));
        return 1;
    }
    if (!MakeProgramFolder(request.Folder, runningTrainer(), error)) {
        Print(err, QStringLiteral("quiz-trainer: %1: %2").arg(QFile::decodeName(request.Folder), error));
        return 1;
    }
    char* real = ::realpath(request.Folder.constData(), nullptr);
    const QByteArray folder = real ? QByteArray(real) + '/' : request.Folder;
    std::free(real);
    Print(out, tr("Program folder: %1").arg(QFile::decodeName(folder)));
    if (!menuFolder.isEmpty()) {
        QByteArray entry;
        if (!WriteMenuEntry(menuFolder, folder, entry, error)) {
            Print(err, QStringLiteral("quiz-trainer: ") + error);
            return 1;
        }
        Print(out, tr("Menu entry: %1").arg(QFile::decodeName(entry)));
    }
    const QString shown = QFile::decodeName(folder.chopped(1));
    Print(out, tr("Add tests with quiz-convert -o \"%1\" FILE..., or write them into Test.ini there; check the "
                  "folder with quiz-check \"%1\"; start it with \"%1/Test\".")
                   .arg(shown));
    return 0;
}

QString VersionText(const QString& program)
{
    return program + QStringLiteral(" (quiz-trainer) ") + QStringLiteral(QUIZ_VERSION);
}

QString ProgramName(const char* argv0)
{
    return QFileInfo(QString::fromLocal8Bit(argv0 ? argv0 : "")).fileName();
}

std::pair<QByteArray, std::optional<QByteArray>> SplitOption(const QByteArray& argument)
{
    if (argument.startsWith("--") && argument.contains('='))
        return {argument.left(argument.indexOf('=')), argument.mid(argument.indexOf('=') + 1)};
    if (argument.startsWith("-o") && argument.size() > 2)
        return {"-o", argument.mid(2)};
    return {argument, std::nullopt};
}

void Print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace CommandLine
